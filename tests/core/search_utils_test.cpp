/*
 * Covers text search and natural ordering. The search tables first fix how text is folded, then
 * how the words of a query are looked for across a record's optional fields. The ordering tests
 * sort a list with naturalLess and then check the sign of compareNatural for single pairs in both
 * directions.
 */
#include "app/core/utils/natural_compare.h"
#include "app/core/utils/search_utils.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace korvel::core {
using namespace Qt::StringLiterals;
namespace {

using Fields = std::vector<std::optional<QString>>;

// Runs of blanks, tabs and newlines shrink to one space and the outer ones go. QString equality
// treats null and empty text alike, so the QString() rows ask only for an empty result.
TEST(SearchUtilsNormalize, FoldsCaseAccentsAndBlanks) {
    const struct {
        QString input;
        QString expected;
    } cases[] = {
        {u"  Jalapeño   CON   Queso  "_s, u"jalapeno con queso"_s},
        {u"ÁÀÄÂÃÅ éèëê ÍÌÏÎ óòöôõ úùüû Ñ Ç"_s, u"aaaaaa eeee iiii ooooo uuuu n c"_s},
        {u"Tab\tand\nnewline"_s, u"tab and newline"_s},
        {QString(), QString()},
        {u"   "_s, QString()},
        // Only the Spanish set is folded.
        {u"Ýø"_s, u"ýø"_s},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchUtils::normalize(c.input), c.expected) << c.input.toStdString();
    }
}

// Words may be found in different fields and in any order, and part of a word is enough. A plural
// ending may be dropped from a query word, so "limones" finds "limon", but a short word keeps it:
// "es" does not find "e". A query without words matches everything, even a record with no fields,
// while a null or missing field matches no word.
TEST(SearchUtilsMatches, EveryWordMustOccurSomewhere) {
    const struct {
        QString query;
        Fields fields;
        bool expected;
    } cases[] = {
        {u"Tacos Pastor"_s, {u"Taco al pastor"_s}, true},
        {u"empanadas"_s, {u"Empanadas"_s, u"Empanada de queso"_s}, true},
        {u"empanadas"_s, {u"Empanada de queso"_s}, true},
        {u"pastor taco"_s, {u"Taco"_s, std::nullopt, u"al pastor"_s}, true},
        {u"taco"_s, {u"Tacos"_s}, true},
        {u"tacos"_s, {u"taco"_s}, true},
        {u"limones"_s, {u"limon"_s}, true},
        {u"es"_s, {u"e"_s}, false},
        {u"as"_s, {u"a"_s}, false},
        {u"ses"_s, {u"se"_s}, true}, // too short to drop "es", long enough to drop "s"
        {u"café"_s, {u"CAFE AMERICANO"_s}, true},
        {u"cafe leche"_s, {u"Café americano"_s}, false},
        {u"past"_s, {u"Al pastor"_s}, true},
        {u""_s, {}, true},
        {u"   "_s, {QString(), std::nullopt}, true},
        {u"taco"_s, {QString(), std::nullopt}, false},
        {u"taco"_s, {}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SearchUtils::matches(c.query, c.fields), c.expected) << c.query.toStdString();
    }
}

// Blanks are ignored only while comparing: " Mesa 10 " lands between "Mesa 2" and "Mesa 10A" and
// keeps its own spaces in the sorted list.
TEST(CompareNatural, OrdersNumbersByValueIgnoringCaseAndBlanks) {
    QStringList names{u"mesa 11"_s, u"Mesa 10A"_s, u"Mesa 2"_s, u" Mesa 10 "_s, u"Barra"_s, u"Mesa 1"_s};
    std::stable_sort(names.begin(), names.end(), naturalLess);
    EXPECT_EQ(names, (QStringList{u"Barra"_s, u"Mesa 1"_s, u"Mesa 2"_s, u" Mesa 10 "_s, u"Mesa 10A"_s, u"mesa 11"_s}));
}

// Numbers equal in value are told apart by their leading zeros, with the shorter spelling first:
// "7" comes before "007".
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
        // Only the sign of the result counts, so it is reduced to -1, 0 or 1 before the
        // comparison.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << c.a.toStdString() << " vs " << c.b.toStdString();
        // Swapping the arguments must flip the sign; a sort needs that consistency to give a
        // defined order.
        const int reverse = compareNatural(c.b, c.a);
        EXPECT_EQ((reverse > 0) - (reverse < 0), -c.sign) << c.b.toStdString() << " vs " << c.a.toStdString();
    }
}

} // namespace
} // namespace korvel::core
