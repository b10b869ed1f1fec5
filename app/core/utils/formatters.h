#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

namespace korvel::core {

// The one place where money, dates and times become texts for screens, tickets and exports.
// Built on Qt (never printf, which rounds ties to even); es_MX conventions: "." decimal, "," groups.

// One rule for every negative amount, on paper and on screen: the minus goes before the symbol ("-$50.00").

// "$1,500.00". A value that prints as zero is written without a sign ("$0.00", never "-$0.00").
QString formatMoney(double amount, int decimals = 2);

// "$1,234.50" and "$50": grouped, two decimals only when the amount is not whole (decided before rounding,
// so 2.999 gives "$3.00"); negatives as formatMoney.
QString formatMetaMoney(double amount);

// Receipt money: "$" and two fixed decimals without grouping ("$1234.50", "-$0.40"); zero normalised like
// formatMoney.
QString formatPlainMoney(double amount);

// Grouped number without symbol: "1,500.00"; zero normalised like formatMoney.
QString formatGrouped(double value, int decimals = 2);

// Fixed decimals without grouping: "1500.00"; zero normalised. For tickets, CSV and wire texts.
QString formatFixed(double value, int decimals = 2);

// An amount written into a field: integer digits when it is whole to the centavo, else two decimals
// ("1500", "12.50", "0.01"); no symbol, no grouping. A negative or non-finite amount gives "0".
QString formatMontoCampo(double amount);

// The shortest text that reads back as the same real, always with a fraction or exponent: 2.0 -> "2.0",
// 0.1 + 0.2 -> "0.30000000000000004", 1e21 -> "1e+21"; "NaN", "Infinity", "-Infinity".
QString formatShortestReal(double value);

// es_MX date with a QLocale pattern ("dd/MM/yyyy", "d 'de' MMMM"). Month and day names come from Qt's
// es_MX data (lower case, "sept." style abbreviations): where an exact abbreviation matters use the
// tables below.
QString formatDate(const QDate& date, const QString& pattern = QStringLiteral("dd/MM/yyyy"));
QString formatDateTime(const QDateTime& dateTime, const QString& pattern = QStringLiteral("dd/MM/yyyy HH:mm"));

// Fixed three-letter months "ene" ... "sep" ... "dic" (month 1-12; empty text otherwise).
QString shortMonthName(int month);
// Fixed day abbreviations "lun" ... "dom" (ISO weekday 1-7; empty text otherwise).
QString shortDayName(int weekday);

enum class Meridiem {
    Capitals, // "07:05 PM"
    EsMx,     // "07:05 p. m." (plain blanks, not Qt's no-break space)
};

// 12-hour clock (12 for noon and midnight): "07:05 PM", or "7:05 PM" unpadded; an invalid time gives "".
QString formatTime12h(const QTime& time, bool padHour = true, Meridiem meridiem = Meridiem::Capitals);

} // namespace korvel::core
