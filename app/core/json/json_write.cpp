#include "app/core/json/json_write.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_fast_parse.h"

namespace korvel::core::json {

Json realOrNull(const std::optional<double>& value) {
    return value ? real(*value) : Json(nullptr);
}

Json textOrNull(const std::optional<QString>& value) {
    return value ? text(*value) : Json(nullptr);
}

Json nonEmptyTextOrNull(const std::optional<QString>& value) {
    return value && !value->isEmpty() ? text(*value) : Json(nullptr);
}

Json trimmedOrNull(const std::optional<QString>& value) {
    if (!value) {
        return nullptr;
    }
    const QString trimmed = value->trimmed();
    return trimmed.isEmpty() ? Json(nullptr) : text(trimmed);
}

Json textList(const QStringList& values) {
    Json list = Json::array();
    for (const QString& value : values) {
        list.push_back(toStd(value));
    }
    return list;
}

Json arrayOf(const std::vector<Json>& values) {
    Json list = Json::array();
    for (const Json& value : values) {
        list.push_back(value);
    }
    return list;
}

QString utcIso(const QDateTime& instant) {
    return instant.toUTC().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")) + QLatin1Char('Z');
}

Json utcOrNull(const std::optional<QDateTime>& instant) {
    return instant && instant->isValid() ? text(utcIso(*instant)) : Json(nullptr);
}

QString localIso(const QDateTime& dateTime) {
    return dateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

Json localOrNull(const std::optional<QDateTime>& dateTime) {
    return dateTime && dateTime->isValid() ? text(localIso(*dateTime)) : Json(nullptr);
}

QString dateOnly(const QDate& date) {
    return date.toString(QStringLiteral("yyyy-MM-dd"));
}

std::string dump(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

Json parse(std::string_view text) {
    if (auto common = parseCommonForm(text)) {
        return std::move(*common);
    }
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        throw core::FormatError(QStringLiteral("JSON inválido: ") + QString::fromUtf8(error.what()));
    }
}

} // namespace korvel::core::json
