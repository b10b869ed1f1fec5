#include "app/core/utils/natural_compare.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvel::core {
using namespace Qt::StringLiterals;
namespace {

TEST(CompareNatural, OrdersNumbersByValueIgnoringCaseAndBlanks) {
    QStringList names{u"mesa 11"_s, u"Mesa 10A"_s, u"Mesa 2"_s, u" Mesa 10 "_s, u"Barra"_s, u"Mesa 1"_s};
    std::stable_sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, (QStringList{u"Barra"_s, u"Mesa 1"_s, u"Mesa 2"_s, u" Mesa 10 "_s, u"Mesa 10A"_s, u"mesa 11"_s}));
}

TEST(CompareNatural, Cases) {
    const struct {
        QString a;
        QString b;
        int sign;
    } cases[] = {
        {u"A"_s, u"a "_s, 0},
        {u"Mesa 01"_s, u"mesa 1"_s, 1},
        {u"7"_s, u"007"_s, -1},
        {u"Mesa 2"_s, u"Mesa 10"_s, -1},
        {u"Mesa 10"_s, u"Mesa 10A"_s, -1},
        // Digit runs longer than any integer type still compare by value.
        {u"lote 99999999999999999999999"_s, u"lote 100000000000000000000000"_s, -1},
        {u"a"_s, u"b"_s, -1},
        {u"10"_s, u"a"_s, -1}, // a digit run against a text run compares as text
        {u""_s, u"a"_s, -1},
        {u"zeta"_s, u"ñu"_s, -1}, // by code units: ñ sorts after z
    };
    for (const auto& c : cases) {
        const int result = compareNatural(c.a, c.b);
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.toStdString() << " vs " << c.b.toStdString();
        const int reverse = compareNatural(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b.toStdString() << " vs " << c.a.toStdString();
    }
}

} // namespace
} // namespace korvel::core
