/*
 * Pins the exact text that the number, money, date and time formatters give, mostly through tables
 * that pair an input with its expected text and are walked by a loop. The money tables overlap on
 * purpose in their edge cases: rounding to cents, a tiny negative that becomes zero, and values
 * that are not finite. Month and day names are expected in Spanish. The money loops stream the
 * amount after the check, so a failing row can be told from its neighbours.
 */
#include "app/core/utils/formatters.h"

#include <gtest/gtest.h>

#include <limits>

namespace korvel::core {
namespace {

// One sign rule for screen (grouped) and paper (plain) money: the minus before the symbol, zero unsigned.
TEST(FormattersTest, Money) {
    // Ties round away from zero: 0.125 gives 0.13 and -0.125 gives -0.13. The double nearest to
    // 2.675 lies just below the tie, yet 2.68 is expected, so rounding the exact binary value
    // would fail this row. The sign follows the rounded amount: -0.004 becomes zero and loses its
    // minus, while -0.4 keeps it.
    const struct {
        double amount;
        const char* screen;
        const char* paper;
    } cases[] = {{1500, "$1,500.00", "$1500.00"},
                 {0, "$0.00", "$0.00"},
                 {-0.004, "$0.00", "$0.00"},
                 {-0.0, "$0.00", "$0.00"},
                 {-3.5, "-$3.50", "-$3.50"},
                 {0.125, "$0.13", "$0.13"},
                 {-0.125, "-$0.13", "-$0.13"},
                 {2.675, "$2.68", "$2.68"},
                 {-0.4, "-$0.40", "-$0.40"},
                 {-1234.5, "-$1,234.50", "-$1234.50"},
                 {1234567.891, "$1,234,567.89", "$1234567.89"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatMoney(c.amount), QString::fromUtf8(c.screen)) << c.amount;
        EXPECT_EQ(formatPlainMoney(c.amount), QString::fromUtf8(c.paper)) << c.amount;
    }
    // With no decimals the tie 22.5 goes up to 23; rounding half to even would give 22.
    EXPECT_EQ(formatMoney(22.5, 0), "$23");
    EXPECT_EQ(formatMoney(-150, 0), "-$150");
    EXPECT_EQ(formatMoney(std::numeric_limits<double>::quiet_NaN()), "$0.00");
}

// Whether cents show depends on the amount before rounding. 999999.999 is not whole, so it prints
// $1,000,000.00, while 1000 prints $1,000; likewise 0.001 gives $0.00 but 0 gives $0.
TEST(FormattersTest, MetaMoneyShowsCentsOnlyWhenNotWhole) {
    const struct {
        double amount;
        const char* text;
    } cases[] = {{0, "$0"},
                 {1000, "$1,000"},
                 {1234.5, "$1,234.50"},
                 {0.05, "$0.05"},
                 {999999.999, "$1,000,000.00"},
                 {2.999, "$3.00"},
                 {0.001, "$0.00"},
                 {100, "$100"},
                 {1234567, "$1,234,567"},
                 {-50, "-$50"},
                 {-0.004, "$0.00"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatMetaMoney(c.amount), QString::fromUtf8(c.text)) << c.amount;
    }
    EXPECT_EQ(formatMetaMoney(std::numeric_limits<double>::infinity()), "$0");
}

TEST(FormattersTest, PlainNumbers) {
    EXPECT_EQ(formatGrouped(1750.3), "1,750.30");
    EXPECT_EQ(formatFixed(1750.3), "1750.30");
    EXPECT_EQ(formatFixed(-0.001), "0.00");
    EXPECT_EQ(formatFixed(2.5, 1), "2.5");
    EXPECT_EQ(formatGrouped(12.5, 0), "13");
}

// Here the cents are dropped after rounding, unlike in formatMetaMoney: 10.999 rounds to 11.00 and
// is written as 11. There is no grouping comma, and a negative amount or NaN becomes 0.
TEST(FormattersTest, AmountsWrittenIntoAFieldKeepTheirCentavos) {
    const struct {
        double monto;
        const char* texto;
    } casos[] = {{1500, "1500"}, {1500.5, "1500.50"}, {12.5, "12.50"},
                 {0.01, "0.01"}, {10.999, "11"},      {1500.004, "1500"},
                 {0, "0"},       {-3, "0"},           {std::numeric_limits<double>::quiet_NaN(), "0"}};
    for (const auto& c : casos) {
        EXPECT_EQ(formatMontoCampo(c.monto), c.texto) << c.monto;
    }
}

TEST(FormattersTest, DatesAndTimes) {
    EXPECT_EQ(formatDate(QDate(2025, 3, 9)), "09/03/2025");
    // The quotes make "de" literal text; without them Qt would read its d as the day number.
    EXPECT_EQ(formatDate(QDate(2025, 3, 9), "d 'de' MMMM"), "9 de marzo");
    EXPECT_EQ(formatDateTime(QDateTime(QDate(2025, 3, 9), QTime(7, 5))), "09/03/2025 07:05");
    const char* months[] = {"ene", "feb", "mar", "abr", "may", "jun", "jul", "ago", "sep", "oct", "nov", "dic"};
    for (int m = 1; m <= 12; ++m) {
        EXPECT_EQ(shortMonthName(m), months[m - 1]);
    }
    // A month outside 1 to 12 gives an empty text.
    EXPECT_EQ(shortMonthName(13), "");
    // Days count from Monday as 1, as QDate::dayOfWeek does, so 3 is Wednesday and 7 is Sunday.
    EXPECT_EQ(shortDayName(3), QString::fromUtf8("mié"));
    EXPECT_EQ(shortDayName(7), "dom");

    // Hour 0 and hour 12 both print as 12, told apart by AM and PM. Padding matters just for
    // one-digit hours: 19:05 is 07:05 PM or 7:05 PM.
    const struct {
        QTime time;
        const char* padded;
        const char* unpadded;
    } times[] = {{QTime(0, 30), "12:30 AM", "12:30 AM"},
                 {QTime(9, 5), "09:05 AM", "9:05 AM"},
                 {QTime(12, 0), "12:00 PM", "12:00 PM"},
                 {QTime(19, 5), "07:05 PM", "7:05 PM"},
                 {QTime(23, 59), "11:59 PM", "11:59 PM"}};
    for (const auto& t : times) {
        EXPECT_EQ(formatTime12h(t.time), t.padded);
        EXPECT_EQ(formatTime12h(t.time, false), t.unpadded);
    }
}

} // namespace
} // namespace korvel::core

namespace korvel::core {
namespace {

// The text has the fewest digits that read back as the same double, which is why 0.1 + 0.2 needs
// seventeen. A whole value keeps its ".0", so it still reads as a real.
TEST(FormattersTest, ShortestReal) {
    const struct {
        double value;
        const char* text;
    } cases[] = {{2.0, "2.0"}, {150, "150.0"}, {0.1 + 0.2, "0.30000000000000004"}, {-0.5, "-0.5"}, {1e21, "1e+21"}};
    for (const auto& c : cases) {
        EXPECT_EQ(formatShortestReal(c.value), c.text);
    }
}

} // namespace
} // namespace korvel::core
