/*
 * Reads and writes the JSON text that rows keep for nested objects and lists. The readers go
 * through one non-throwing parse and then test the JSON type, so bad text turns into an empty
 * result; the writers end in dump, which gives compact text.
 */
#include "app/data/models/local/embedded_json.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace korvel::data::embedded {

namespace {

// Gives null for empty text and a discarded value for text that does not parse. Neither counts as
// an object or an array, so callers need just one type check.
Json parsed(const QString& text) {
    if (text.isEmpty()) {
        return nullptr;
    }
    return Json::parse(text.toStdString(), nullptr, false);
}

} // namespace

std::optional<Json> objectIn(const std::optional<QString>& text) {
    Json value = parsed(text.value_or(QString()));
    if (!value.is_object()) {
        return std::nullopt;
    }
    return value;
}

std::vector<Json> objects(const QString& arrayText) {
    std::vector<Json> result;
    const Json array = parsed(arrayText);
    if (!array.is_array()) {
        return result;
    }
    for (const Json& element : array) {
        if (element.is_object()) {
            result.push_back(element);
        }
    }
    return result;
}

// Bytes that are not valid UTF-8 are replaced instead of making the library's dump throw.
QString dump(const Json& value) {
    return QString::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Clamps rather than truncates: 3000000000 becomes 2147483647, where a plain cast could turn
// negative.
int comoEntero(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

QString integerList(const std::vector<std::int64_t>& values) {
    return dump(Json(values));
}

std::vector<std::int64_t> readIntegerList(const QString& arrayText) {
    std::vector<std::int64_t> result;
    const Json array = parsed(arrayText);
    if (array.is_array()) {
        for (const Json& element : array) {
            // Skips what is not stored as an integer: [1,"2",3.0,4] reads as 1 and 4.
            if (element.is_number_integer()) {
                result.push_back(element.get<std::int64_t>());
            }
        }
    }
    return result;
}

QString textList(const std::vector<QString>& values) {
    Json array = Json::array();
    for (const QString& value : values) {
        array.push_back(value.toStdString());
    }
    return dump(array);
}

std::vector<QString> readTextList(const QString& arrayText) {
    std::vector<QString> result;
    const Json array = parsed(arrayText);
    if (array.is_array()) {
        for (const Json& element : array) {
            if (element.is_string()) {
                result.push_back(QString::fromStdString(element.get<std::string>()));
            }
        }
    }
    return result;
}

} // namespace korvel::data::embedded
