/*
 * Reads typed values out of a JSON row by key. Lookups rest on find(), and most readers pass
 * through present(), which folds a missing key and an absent value into one null pointer. The
 * strict readers throw TypeError on a wrong type, or FormatError on a text that is not a date,
 * while the tolerant ones give nothing or the fallback. A fallback built on a strict reader
 * therefore covers absence only, never a wrong type. Pointers returned by the lookups refer into
 * the row and last only while it lives unchanged.
 */
#include "app/core/json/json_read.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/texto_decimal.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace korvel::core::json {

namespace {

QString keyName(std::string_view key) {
    // The length is passed because a string_view need not end in a null character.
    return QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
}

// The message names the key, the expected kind and the JSON type that came, but not the value
// itself.
[[noreturn]] void throwType(std::string_view key, const char* expected, const Json& value) {
    throw TypeError(QStringLiteral("Tipo inválido en \"%1\": se esperaba %2, llegó %3")
                        .arg(keyName(key), QString::fromUtf8(expected), QString::fromUtf8(value.type_name())));
}

const Json* present(const Json& row, std::string_view key) {
    const Json* value = find(row, key);
    return isAbsent(value) ? nullptr : value;
}

// Blanks around the digits are accepted. "12.5", an empty text and a number beyond 64 bits all
// give nothing.
std::optional<qint64> parseWhole(const QString& text) {
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(value) : std::nullopt;
}

} // namespace

const Json* find(const Json& row, std::string_view key) {
    // Asking a list, a text or a null for a key gives nullptr, so callers need not check the row's
    // type first.
    if (!row.is_object()) {
        return nullptr;
    }
    const auto it = row.find(key);
    return it == row.end() ? nullptr : &*it;
}

// An empty text counts as present and is returned; only absence or another type throws.
QString requiredText(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        throw TypeError(QStringLiteral("Falta el texto requerido \"%1\"").arg(keyName(key)));
    }
    if (!value->is_string()) {
        throwType(key, "texto", *value);
    }
    return toQString(value->get_ref<const std::string&>());
}

std::optional<QString> optText(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throwType(key, "texto", *value);
    }
    return toQString(value->get_ref<const std::string&>());
}

QString textOr(const Json& row, std::string_view key, const QString& fallback) {
    return optText(row, key).value_or(fallback);
}

// Gives every JSON type a text. Signed and unsigned integers are kept apart so that values above
// the signed range print correctly.
QString textForm(const Json& value) {
    switch (value.type()) {
    case Json::value_t::string:
        return toQString(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
        return QString::number(value.get<qint64>());
    case Json::value_t::number_unsigned:
        return QString::number(value.get<quint64>());
    case Json::value_t::number_float:
        return formatShortestReal(value.get<double>());
    case Json::value_t::boolean:
        return value.get<bool>() ? QStringLiteral("true") : QStringLiteral("false");
    case Json::value_t::null:
        return QStringLiteral("null");
    default:
        // Maps and lists become compact JSON on one line. Invalid UTF-8 is replaced, because the
        // default handler would throw.
        return toQString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
    }
}

// Accepts any type, so an id sent as 7 and one sent as "7" both give the text "7".
std::optional<QString> optTextForm(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    return value == nullptr ? std::nullopt : std::optional<QString>(textForm(*value));
}

// An absent list and an empty one give the same empty result. Elements are not filtered: a null
// inside the list becomes the text "null".
QStringList textFormList(const Json& row, std::string_view key) {
    QStringList result;
    if (const Json* list = optArray(row, key)) {
        for (const Json& element : *list) {
            result.append(textForm(element));
        }
    }
    return result;
}

std::optional<double> optNumber(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_number()) {
        throwType(key, "número", *value);
    }
    return value->get<double>();
}

double numberOr(const Json& row, std::string_view key, double fallback) {
    return optNumber(row, key).value_or(fallback);
}

double requiredNumber(const Json& row, std::string_view key) {
    const auto value = optNumber(row, key);
    if (!value) {
        throw TypeError(QStringLiteral("Falta el número requerido \"%1\"").arg(keyName(key)));
    }
    return *value;
}

// Keeps an absent list (nothing) apart from an empty one (an empty vector). Fractions drop toward
// zero, so [2.9, -2.9] gives 2 and -2, and a single element that is not a number throws for the
// whole list.
std::optional<std::vector<int>> optTruncatedIntList(const Json& row, std::string_view key) {
    const Json* list = optArray(row, key);
    if (list == nullptr) {
        return std::nullopt;
    }
    std::vector<int> result;
    for (const Json& element : *list) {
        if (!element.is_number()) {
            throwType(key, "lista de números", element);
        }
        result.push_back(static_cast<int>(std::trunc(element.get<double>())));
    }
    return result;
}

std::optional<double> parseDecimal(const QString& text) {
    return leerDecimal(text);
}

// Takes the pointer find() returns, null included. A JSON null needs no test of its own: it is
// neither number nor text and falls through to nothing, as do booleans, maps and lists.
std::optional<double> tolerantNumber(const Json* value) {
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number()) {
        return value->get<double>();
    }
    if (value->is_string()) {
        return parseDecimal(toQString(value->get_ref<const std::string&>()));
    }
    return std::nullopt;
}

std::optional<double> optTolerantNumber(const Json& row, std::string_view key) {
    return tolerantNumber(find(row, key));
}

double tolerantNumberOr(const Json& row, std::string_view key, double fallback) {
    return optTolerantNumber(row, key).value_or(fallback);
}

std::optional<qint64> optInteger(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Must come before the general integer test, which unsigned numbers pass as well: a value
    // above 9223372036854775807 would turn negative when read as signed.
    if (value->is_number_unsigned() && value->get<quint64>() > quint64(std::numeric_limits<qint64>::max())) {
        throwType(key, "entero", *value);
    }
    // The test is on how the number was written, so 5 is accepted and 5.0, kept as a real, throws.
    if (!value->is_number_integer()) {
        throwType(key, "entero", *value);
    }
    return value->get<qint64>();
}

qint64 integerOr(const Json& row, std::string_view key, qint64 fallback) {
    return optInteger(row, key).value_or(fallback);
}

// The fallback serves absence alone. A value that fits 64 bits but not an int, such as 3000000000,
// throws instead of being cut.
int intOr(const Json& row, std::string_view key, int fallback) {
    const auto value = optInteger(row, key);
    if (!value) {
        return fallback;
    }
    if (*value < std::numeric_limits<int>::min() || *value > std::numeric_limits<int>::max()) {
        throw TypeError(QStringLiteral("Entero fuera de rango en \"%1\"").arg(keyName(key)));
    }
    return static_cast<int>(*value);
}

// The lenient way to a whole number, where the fallback also covers wrong types and unreadable
// texts. 7.9 gives 7, " 12 " gives 12, and "12.5" or true gives the fallback.
qint64 wholeOr(const Json& row, std::string_view key, qint64 fallback) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return fallback;
    }
    if (value->is_number_integer()) {
        return value->get<qint64>();
    }
    if (value->is_number_float()) {
        const double real = value->get<double>();
        // Slightly below 2^63 (about 9.223e18), so the cast to 64 bits stays defined; converting a
        // larger real, an infinity or a NaN would not be.
        constexpr double limit = 9.2e18;
        return std::isfinite(real) && std::fabs(real) < limit ? static_cast<qint64>(std::trunc(real)) : fallback;
    }
    if (value->is_string()) {
        return parseWhole(toQString(value->get_ref<const std::string&>())).value_or(fallback);
    }
    return fallback;
}

// Truncates reals as wholeOr() does but reports trouble: a text, or a real too large for 64 bits,
// throws. -7.9 gives -7.
std::optional<qint64> optTruncated(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (value->is_number_integer()) {
        return value->get<qint64>();
    }
    if (!value->is_number_float()) {
        throwType(key, "número", *value);
    }
    const double real = value->get<double>();
    constexpr double limit = 9.2e18;
    if (!std::isfinite(real) || std::fabs(real) >= limit) {
        throwType(key, "número entero representable", *value);
    }
    return static_cast<qint64>(std::trunc(real));
}

qint64 truncatedOr(const Json& row, std::string_view key, qint64 fallback) {
    return optTruncated(row, key).value_or(fallback);
}

// Only a JSON true counts; 1, "true" and a missing key all give false without throwing.
bool trueOnly(const Json& row, std::string_view key) {
    const Json* value = find(row, key);
    return value != nullptr && value->is_boolean() && value->get<bool>();
}

// A present value that is not a boolean throws, even though a fallback was given.
bool flagOr(const Json& row, std::string_view key, bool fallback) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return fallback;
    }
    if (!value->is_boolean()) {
        throwType(key, "booleano", *value);
    }
    return value->get<bool>();
}

// Absence reads as true, but a present value has to be a real true: "true" or 1 gives false.
bool trueOnlyUnlessAbsent(const Json& row, std::string_view key) {
    return present(row, key) == nullptr || trueOnly(row, key);
}

std::optional<bool> optFlag(const Json& row, std::string_view key) {
    return present(row, key) == nullptr ? std::nullopt : std::optional<bool>(flagOr(row, key));
}

// Only an explicit JSON false gives false. It differs from trueOnlyUnlessAbsent() on wrong types:
// 0 or "false" reads as true here.
bool notFalse(const Json& row, std::string_view key) {
    const Json* value = find(row, key);
    return !(value != nullptr && value->is_boolean() && !value->get<bool>());
}

QDateTime parseIsoDateTime(const QString& text, bool toLocal) {
    QString normalised = text;
    // "+0000" (no colon) is a valid ISO-8601 offset that Qt does not read.
    static const QRegularExpression compactOffset(QStringLiteral("([+-]\\d{2})(\\d{2})$"));
    // The length, the colon and the match position together keep the pattern on the time part, so
    // digits of the date are never taken for an offset. "2024-05-10T08:30:00+0000" ends in
    // "+00:00" after this.
    if (normalised.size() > 10 && normalised.contains(QLatin1Char(':'))) {
        const auto match = compactOffset.match(normalised);
        if (match.hasMatch() && match.capturedStart() > 10 && (normalised.at(match.capturedStart() - 1).isDigit())) {
            normalised.replace(match.capturedStart(), match.capturedLength(),
                               match.captured(1) + QLatin1Char(':') + match.captured(2));
        }
    }
    QDateTime parsed = QDateTime::fromString(normalised, Qt::ISODateWithMs);
    if (!parsed.isValid()) {
        throw FormatError(QStringLiteral("Fecha y hora inválida: ") + text);
    }
    // A text with neither Z nor offset is read as local time and returned that way, even when
    // `toLocal` is false; a UTC result is not guaranteed.
    if (parsed.timeSpec() == Qt::LocalTime) {
        return parsed;
    }
    return toLocal ? parsed.toLocalTime() : parsed.toUTC();
}

std::optional<QDateTime> tryParseIsoDateTime(const QString& text, bool toLocal) {
    // Turns only the format failure into an empty result; any other exception still passes
    // through.
    try {
        return parseIsoDateTime(text, toLocal);
    } catch (const FormatError&) {
        return std::nullopt;
    }
}

// A page of rows holds dozens of instants and a busy day's cache thousands. The fraction is rounded to the
// millisecond as the general parser rounds it.
std::optional<QDateTime> parseUsualInstant(std::string_view text) {
    // Each 'd' stands for one digit and every other character must match exactly. At least one
    // more character is required after the seconds, so a time without a zone is left to the
    // general parser.
    constexpr std::string_view shape = "dddd-dd-ddTdd:dd:dd";
    if (text.size() < shape.size() + 1) {
        return std::nullopt;
    }
    // This one checks the bounds; number() below does not, so it may only run over positions
    // already known to hold digits.
    const auto digit = [text](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    for (std::size_t i = 0; i < shape.size(); ++i) {
        if (shape[i] == 'd' ? !digit(i) : text[i] != shape[i]) {
            return std::nullopt;
        }
    }
    const auto number = [text](std::size_t from, std::size_t count) {
        long long value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    std::size_t at = shape.size();
    long long milliseconds = 0;
    if (text[at] == '.') {
        const std::size_t first = ++at;
        while (digit(at)) {
            ++at;
        }
        const std::size_t count = at - first;
        // A point with no digits, or with more than six, is left to the general parser.
        if (count == 0 || count > 6) {
            return std::nullopt;
        }
        long long scale = 1;
        for (std::size_t i = 0; i < count; ++i) {
            scale *= 10;
        }
        // To the nearest millisecond, a half rounded up.
        const long long thousandths = number(first, count) * 1000;
        // For ".1236" the scale is 10000 and the thousandths 1236000: the quotient is 123, the
        // remainder 6000, and twice that reaches the scale, giving 124. ".9996" gives 1000, which
        // carries into the next second when the parts are added up.
        milliseconds = thousandths / scale + (2 * (thousandths % scale) >= scale ? 1 : 0);
    }
    long long offsetMinutes = 0;
    // The zone has to end the text exactly, either as Z or as a sign with hh:mm; trailing
    // characters are refused.
    if (at + 1 == text.size() && text[at] == 'Z') {
        offsetMinutes = 0;
    } else if (at + 6 == text.size() && (text[at] == '+' || text[at] == '-') && digit(at + 1) && digit(at + 2) &&
               text[at + 3] == ':' && digit(at + 4) && digit(at + 5) && number(at + 4, 2) < 60) {
        // "-06:00" gives -360. The offset is subtracted further down, so 08:00 at -06:00 becomes
        // 14:00 UTC.
        offsetMinutes = (text[at] == '-' ? -1 : 1) * (number(at + 1, 2) * 60 + number(at + 4, 2));
    } else {
        return std::nullopt;
    }
    const QDate date(static_cast<int>(number(0, 4)), static_cast<int>(number(5, 2)), static_cast<int>(number(8, 2)));
    const QTime time(static_cast<int>(number(11, 2)), static_cast<int>(number(14, 2)), static_cast<int>(number(17, 2)));
    // The shape test lets through digits such as month 13 or hour 24; Qt's own types refuse them
    // here.
    if (!date.isValid() || !time.isValid()) {
        return std::nullopt;
    }
    constexpr qint64 kEpochJulianDay = 2440588;
    // Plain arithmetic from the day number, with no time zone lookup. 1970-01-02T00:00:00+01:00 is
    // day 1, so 86400000 less 3600000 gives 82800000.
    const qint64 sinceEpoch = (date.toJulianDay() - kEpochJulianDay) * 86400000LL + time.msecsSinceStartOfDay() +
                              milliseconds - offsetMinutes * 60 * 1000;
    return QDateTime::fromMSecsSinceEpoch(sinceEpoch, Qt::UTC);
}

namespace {

std::optional<QDateTime> readDateTime(const Json& row, std::string_view key, bool toLocal) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    if (!value->is_string()) {
        throwType(key, "fecha y hora en texto", *value);
    }
    const std::string& text = value->get_ref<const std::string&>();
    // The quick reader comes first; its empty result is no error, and the general parser then
    // either reads the text or throws.
    if (const auto utc = parseUsualInstant(text)) {
        return toLocal ? utc->toLocalTime() : utc->toUTC();
    }
    return parseIsoDateTime(toQString(text), toLocal);
}
} // namespace

std::optional<QDateTime> optLocalDateTime(const Json& row, std::string_view key) {
    return readDateTime(row, key, true);
}

std::optional<QDateTime> optDateTime(const Json& row, std::string_view key) {
    return readDateTime(row, key, false);
}

// Absence throws TypeError here, while a text that does not parse has already thrown FormatError
// from the reader beneath.
QDateTime requiredDateTime(const Json& row, std::string_view key, bool toLocal) {
    std::optional<QDateTime> value = readDateTime(row, key, toLocal);
    if (!value) {
        throw TypeError(QStringLiteral("Falta la fecha requerida \"%1\"").arg(keyName(key)));
    }
    return *value;
}

std::optional<QDateTime> lenientDateTime(const Json& row, std::string_view key, bool toLocal) {
    const Json* value = present(row, key);
    if (value == nullptr) {
        return std::nullopt;
    }
    // Values that are not texts go through their text form, so whatever does not parse gives
    // nothing instead of throwing.
    return tryParseIsoDateTime(textForm(*value), toLocal);
}

std::optional<QDate> optDate(const Json& row, std::string_view key) {
    const auto text = optText(row, key);
    if (!text) {
        return std::nullopt;
    }
    // Only the calendar day as written is used, with no zone conversion:
    // "2024-05-10T23:30:00-06:00" gives 10 May. After the tenth character a 'T' or a blank must
    // follow, and the rest is not examined.
    const QDate date = QDate::fromString(text->left(10), Qt::ISODate);
    if (!date.isValid() ||
        (text->size() > 10 && text->at(10) != QLatin1Char('T') && text->at(10) != QLatin1Char(' '))) {
        throw FormatError(QStringLiteral("Fecha inválida: ") + *text);
    }
    return date;
}

std::optional<QDateTime> optEpochMillis(const Json& row, std::string_view key) {
    const auto millis = optInteger(row, key);
    if (!millis) {
        return std::nullopt;
    }
    // The range a date-time can hold: ±100,000,000 days around the epoch.
    constexpr qint64 limit = 8'640'000'000'000'000LL;
    // Both ends of the range are accepted. Checking first gives an error that names the key
    // instead of an unusable date-time.
    if (*millis < -limit || *millis > limit) {
        throw TypeError(QStringLiteral("Instante fuera de rango en \"%1\"").arg(keyName(key)));
    }
    return QDateTime::fromMSecsSinceEpoch(*millis).toLocalTime();
}

// Gives nullptr for absence and throws for any type but a map, so a non-null result can be used as
// a map without another test.
const Json* optObject(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    if (value != nullptr && !value->is_object()) {
        throwType(key, "mapa", *value);
    }
    return value;
}

const Json* optArray(const Json& row, std::string_view key) {
    const Json* value = present(row, key);
    if (value != nullptr && !value->is_array()) {
        throwType(key, "lista", *value);
    }
    return value;
}

// Accepts a joined record either as a map or as a list whose first element is a map; later
// elements are ignored. An empty list, a null or any other type gives nullptr, without throwing.
const Json* joinObject(const Json* value) {
    if (value == nullptr) {
        return nullptr;
    }
    if (value->is_object()) {
        return value;
    }
    if (value->is_array() && !value->empty() && value->front().is_object()) {
        return &value->front();
    }
    return nullptr;
}

} // namespace korvel::core::json
