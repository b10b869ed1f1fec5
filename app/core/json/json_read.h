#pragma once

#include "app/core/json/json.h"

#include <QDate>
#include <QDateTime>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

// Readers for one key of a JSON map (a row). "Absent" means the key is missing or holds null, unless a
// reader says otherwise. Strict readers throw core::TypeError on a value of another JSON type and
// core::FormatError on a text that does not parse; tolerant readers never throw.
namespace korvel::core::json {

// The value under `key`, or nullptr when `row` is not a map or has no such key (null is returned as is).
const Json* find(const Json& row, std::string_view key);
inline bool isAbsent(const Json* value) {
    return value == nullptr || value->is_null();
}
inline bool has(const Json& row, std::string_view key) {
    return !isAbsent(find(row, key));
}

// --- texts
// A text, unchanged; absent fails too.
QString requiredText(const Json& row, std::string_view key);
// A text, unchanged, or nullopt when absent.
std::optional<QString> optText(const Json& row, std::string_view key);
QString textOr(const Json& row, std::string_view key, const QString& fallback = {});
// The text form of any value: a text as is, 12 -> "12", 2.0 -> "2.0", true -> "true", maps and lists as JSON.
QString textForm(const Json& value);
// textForm of the value, or nullopt when absent.
std::optional<QString> optTextForm(const Json& row, std::string_view key);
// A list whose elements are turned into their text form; absent gives an empty list, a non-list fails.
QStringList textFormList(const Json& row, std::string_view key);

// --- numbers
// An integer or a real, as a real; nullopt when absent; any other type fails.
std::optional<double> optNumber(const Json& row, std::string_view key);
double numberOr(const Json& row, std::string_view key, double fallback = 0.0);
// A number that must be there: absent, null or any other type fails.
double requiredNumber(const Json& row, std::string_view key);
// A list of numbers, each truncated toward zero; absent gives nullopt; a non-list or an element that is not
// a number fails.
std::optional<std::vector<int>> optTruncatedIntList(const Json& row, std::string_view key);
// Tolerant: a real, an integer, or a text holding a decimal number (blanks around allowed); anything else
// (an unreadable or non-finite text, a boolean, a map) counts as absent.
std::optional<double> tolerantNumber(const Json* value);
std::optional<double> optTolerantNumber(const Json& row, std::string_view key);
double tolerantNumberOr(const Json& row, std::string_view key, double fallback = 0.0);
// A decimal number written as text, or nullopt.
std::optional<double> parseDecimal(const QString& text);
// An integer; a real (also 2.0), a text or any other type fails. Absent gives nullopt / the fallback.
std::optional<qint64> optInteger(const Json& row, std::string_view key);
qint64 integerOr(const Json& row, std::string_view key, qint64 fallback);
int intOr(const Json& row, std::string_view key, int fallback);
// Tolerant whole number: an integer, a real truncated toward zero, a text holding a whole number;
// anything else (also "2.5") gives the fallback.
qint64 wholeOr(const Json& row, std::string_view key, qint64 fallback = 0);
// Strict whole number: an integer, or a real truncated toward zero (2.9 -> 2, -2.9 -> -2); absent gives
// nullopt / the fallback; a text or any other type fails.
std::optional<qint64> optTruncated(const Json& row, std::string_view key);
qint64 truncatedOr(const Json& row, std::string_view key, qint64 fallback);

// --- flags
// True only for the boolean true; anything else (also "true" or 1) is false.
bool trueOnly(const Json& row, std::string_view key);
// A boolean; absent gives the fallback (use true for "on unless switched off"); any other type fails.
bool flagOr(const Json& row, std::string_view key, bool fallback = false);
// Absent gives true; otherwise true only for the boolean true (the text "true" is false).
bool trueOnlyUnlessAbsent(const Json& row, std::string_view key);
// A boolean, or nullopt when absent; any other type fails.
std::optional<bool> optFlag(const Json& row, std::string_view key);
// True unless the value is exactly the boolean false (absent, null or any other value give true).
bool notFalse(const Json& row, std::string_view key);

// --- date-times
// Parses ISO-8601 (date, or date and time with optional fraction and zone "Z"/"+hh:mm"). Without a
// designator the value is local wall time. With one it stays a UTC instant, or becomes local time when
// `toLocal`. Throws FormatError when the text does not parse.
QDateTime parseIsoDateTime(const QString& text, bool toLocal);
// Same, but nullopt instead of throwing (rows that fall back to "now" on a bad date).
std::optional<QDateTime> tryParseIsoDateTime(const QString& text, bool toLocal);
// The instants this app and the backend write, "2025-03-01T18:00:00.000Z" (this app) and
// "2025-03-01T18:00:00.123456+00:00" (the backend's, up to six decimals or none, an offset or Z), as a UTC instant
// read without the general parser; nothing for any other text (or an out-of-range field), which parseIsoDateTime
// reads.
std::optional<QDateTime> parseUsualInstant(std::string_view text);
// Absent gives nullopt; a non-text fails with TypeError; zoned values converted to local time.
std::optional<QDateTime> optLocalDateTime(const Json& row, std::string_view key);
// Same, but a zoned value stays in UTC.
std::optional<QDateTime> optDateTime(const Json& row, std::string_view key);
// A required ISO-8601 text: absent or a non-text fails with TypeError, an unreadable text with FormatError.
QDateTime requiredDateTime(const Json& row, std::string_view key, bool toLocal);
// Lenient: the text form of the value read as ISO-8601 (zoned values to local time when `toLocal`);
// absent or unreadable gives nullopt. Never throws.
std::optional<QDateTime> lenientDateTime(const Json& row, std::string_view key, bool toLocal);
// A date-only text "yyyy-MM-dd" (a date-time text gives its date part); FormatError when it does not parse.
std::optional<QDate> optDate(const Json& row, std::string_view key);
// Whole milliseconds since the epoch, as local time; a real, a text, or an out-of-range value fails.
std::optional<QDateTime> optEpochMillis(const Json& row, std::string_view key);

// --- nested values
// The map under `key`, or nullptr when absent; a present non-map fails.
const Json* optObject(const Json& row, std::string_view key);
// The list under `key`, or nullptr when absent; a present non-list fails.
const Json* optArray(const Json& row, std::string_view key);
// A joined row as a backend join gives it: a map, or a list whose first element is a map (that element);
// anything else, also an empty list, gives nullptr.
const Json* joinObject(const Json* value);

} // namespace korvel::core::json
