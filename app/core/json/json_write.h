#pragma once

#include "app/core/json/json.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

// Writers for the wire forms: reals that stay reals (10 pesos is 10.0), texts or null, instants in UTC
// ending in "Z", date-only values as year-month-day.
namespace korvel::core::json {

// A JSON real, even for whole amounts.
inline Json real(double value) {
    return Json(value);
}
Json realOrNull(const std::optional<double>& value);

inline Json text(const QString& value) {
    return Json(toStd(value));
}
Json textOrNull(const std::optional<QString>& value);
// The text unchanged, or null when absent or empty (an emptied field clears its column).
Json nonEmptyTextOrNull(const std::optional<QString>& value);
// The text trimmed, or null when absent or blank (ids of backend records).
Json trimmedOrNull(const std::optional<QString>& value);
Json textList(const QStringList& values);
// A JSON list of the given values, in order.
Json arrayOf(const std::vector<Json>& values);

// "2025-03-01T18:00:00.000Z": the instant in UTC with milliseconds.
QString utcIso(const QDateTime& instant);
Json utcOrNull(const std::optional<QDateTime>& instant);
// Local wall time without a zone, with milliseconds: "2025-03-01T12:00:00.000".
QString localIso(const QDateTime& dateTime);
Json localOrNull(const std::optional<QDateTime>& dateTime);
// "2025-03-01".
QString dateOnly(const QDate& date);

// Compact JSON text; invalid UTF-8 is replaced instead of throwing.
std::string dump(const Json& value);
// Parses JSON text; throws core::FormatError when it is not JSON.
Json parse(std::string_view text);

} // namespace korvel::core::json
