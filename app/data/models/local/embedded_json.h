#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

// Embedded objects and lists live in a collection's row as JSON text. Their readers never fail: text that
// is not the expected JSON reads as an empty list. An embedded record describes its map with the fields
// of app/core/json/json_fields.h.
namespace korvel::data::embedded {

using Json = core::json::Json;

// The JSON object held in a stored text; nullopt when the text is absent, empty, not JSON or not an object.
std::optional<Json> objectIn(const std::optional<QString>& text);

// The elements of a stored JSON array that are objects; anything unreadable gives none.
std::vector<Json> objects(const QString& arrayText);
QString dump(const Json& value);

QString integerList(const std::vector<std::int64_t>& values);
std::vector<std::int64_t> readIntegerList(const QString& arrayText);
QString textList(const std::vector<QString>& values);
std::vector<QString> readTextList(const QString& arrayText);

// A stored 64-bit position or count as the entity's int; a missing value (the smallest 64-bit integer)
// reads as the smallest int.
int comoEntero(std::int64_t value);

// A list of embedded objects (each with toJson() and a static fromJson()) as one JSON array text.
template <class T>
QString encodeList(const std::vector<T>& items) {
    Json array = Json::array();
    for (const T& item : items) {
        array.push_back(item.toJson());
    }
    return dump(array);
}

template <class T>
std::vector<T> decodeList(const QString& arrayText) {
    std::vector<T> items;
    for (const Json& object : objects(arrayText)) {
        items.push_back(T::fromJson(object));
    }
    return items;
}

} // namespace korvel::data::embedded
