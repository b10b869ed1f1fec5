/*
 * Writes amounts, dates and times as text. Amounts go through finiteOrZero, then roundMoney, then
 * Qt's formatting, and a result that reads as zero loses its minus. The "$" formatters work on the
 * absolute value and let withSymbol put the sign back in front of the symbol. formatShortestReal
 * stays outside that path: it neither rounds nor replaces non-finite values.
 */
#include "app/core/utils/formatters.h"

#include "app/core/utils/rounding.h"

#include <QLocale>

#include <algorithm>
#include <array>
#include <cmath>

namespace korvel::core {

namespace {

// Building a QLocale looks the locale up each time: receipts format dozens of figures, so build it once.
const QLocale& esMx() {
    static const QLocale locale(QLocale::Spanish, QLocale::Mexico);
    return locale;
}

double finiteOrZero(double value) {
    return std::isfinite(value) ? value : 0.0;
}

// Looks for a digit 1 to 9 in the finished text, so it judges what the reader sees after rounding:
// "-0.00" is zero, "0.01" is not.
bool printsAsZero(const QString& text) {
    return std::none_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'1' && c <= u'9'; });
}

// Qt writes -0.004 as "-0.00": a value that prints as zero must carry no sign.
QString withoutSignOfZero(QString text) {
    if (text.startsWith(QLatin1Char('-')) && printsAsZero(text)) {
        text.remove(0, 1);
    }
    return text;
}

} // namespace

// Figures are rounded by the money rule first, so a decimal tie held just below it in binary (2.675)
// prints as the decimal rounds ("2.68").
QString formatGrouped(double value, int decimals) {
    return withoutSignOfZero(esMx().toString(roundMoney(finiteOrZero(value), decimals), 'f', decimals));
}

QString formatFixed(double value, int decimals) {
    return withoutSignOfZero(QString::number(roundMoney(finiteOrZero(value), decimals), 'f', decimals));
}

QString formatMontoCampo(double amount) {
    const double finite = finiteOrZero(amount);
    // The result is "0" and not "0.00", so the field shows a whole number here too.
    if (!(finite > 0)) {
        return QStringLiteral("0");
    }
    const QString fixed = formatFixed(finite, 2);
    // Wholeness is decided on the rounded text: 1499.999 becomes "1500.00" and so "1500", while
    // 12.5 stays "12.50".
    return fixed.endsWith(QLatin1String(".00")) ? fixed.chopped(3) : fixed;
}

namespace {

// Takes the sign from the original amount and the digits from its absolute value. With -0.004 the
// digits are "0.00", so no minus is written; a negative infinity, whose digits are also zero,
// gives "$0.00".
QString withSymbol(double amount, const QString& digits) {
    if (!(amount < 0) || printsAsZero(digits)) {
        return QLatin1Char('$') + digits;
    }
    return QStringLiteral("-$") + digits;
}

} // namespace

QString formatMoney(double amount, int decimals) {
    return withSymbol(amount, formatGrouped(std::fabs(finiteOrZero(amount)), decimals));
}

QString formatMetaMoney(double amount) {
    // Zeroed before the test for a whole amount, because NaN never equals its own floor and would
    // print "$0.00" instead of "$0".
    const double value = finiteOrZero(amount);
    return formatMoney(value, value == std::floor(value) ? 0 : 2);
}

QString formatShortestReal(double value) {
    // Non-finite values leave first: Qt writes them as "nan" and "inf", and the step below would
    // add ".0" to them.
    if (std::isnan(value)) {
        return QStringLiteral("NaN");
    }
    if (std::isinf(value)) {
        return value > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    }
    QString text = QString::number(value, 'g', QLocale::FloatingPointShortest);
    // 2.0 comes out of Qt as "2" and gains ".0"; "1e+21" already shows by its exponent that it is
    // a real.
    if (!text.contains(QLatin1Char('.')) && !text.contains(QLatin1Char('e'))) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString formatPlainMoney(double amount) {
    return withSymbol(amount, formatFixed(std::fabs(finiteOrZero(amount)), 2));
}

QString formatDate(const QDate& date, const QString& pattern) {
    return esMx().toString(date, pattern);
}

QString formatDateTime(const QDateTime& dateTime, const QString& pattern) {
    return esMx().toString(dateTime, pattern);
}

QString shortMonthName(int month) {
    static const std::array<const char*, 12> names{"ene", "feb", "mar", "abr", "may", "jun",
                                                   "jul", "ago", "sep", "oct", "nov", "dic"};
    if (month < 1 || month > 12) {
        return {};
    }
    return QString::fromUtf8(names[static_cast<std::size_t>(month - 1)]);
}

QString shortDayName(int weekday) {
    static const std::array<const char*, 7> names{"lun", "mar", "mié", "jue", "vie", "sáb", "dom"};
    if (weekday < 1 || weekday > 7) {
        return {};
    }
    // The names are read as UTF-8 because "mié" and "sáb" hold accented letters; weekday 1 is
    // index 0, "lun".
    return QString::fromUtf8(names[static_cast<std::size_t>(weekday - 1)]);
}

namespace {

QString markerOf(bool beforeNoon, Meridiem meridiem) {
    if (meridiem == Meridiem::EsMx) {
        return beforeNoon ? QStringLiteral(" a. m.") : QStringLiteral(" p. m.");
    }
    return beforeNoon ? QStringLiteral(" AM") : QStringLiteral(" PM");
}

} // namespace

QString formatTime12h(const QTime& time, bool padHour, Meridiem meridiem) {
    if (!time.isValid()) {
        return {};
    }
    // Hours 0 and 12 both leave remainder 0 and show as 12; 19 shows as 7. The marker comes from
    // the 24-hour value, so 00:05 is "12:05 AM" and 12:05 is "12:05 PM".
    const int hour12 = time.hour() % 12 == 0 ? 12 : time.hour() % 12;
    const QString hour = padHour ? QStringLiteral("%1").arg(hour12, 2, 10, QLatin1Char('0')) : QString::number(hour12);
    return hour + QLatin1Char(':') + QStringLiteral("%1").arg(time.minute(), 2, 10, QLatin1Char('0')) +
           markerOf(time.hour() < 12, meridiem);
}

} // namespace korvel::core
