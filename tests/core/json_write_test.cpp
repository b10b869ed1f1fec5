/*
 * Compares the JSON writing helpers' output with exact text, covering reals, optional texts,
 * instants and raw bytes. Where text alone is not enough, the output goes back through the reading
 * side, to show that a real is still a real and an instant is still the same instant. The time
 * cases hold when the process's local zone is six hours behind UTC on the dates used.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <gtest/gtest.h>

namespace korvel::core::json {
namespace {

TEST(JsonWriteTest, RealsStayReals) {
    Json map;
    map["monto"] = real(10);
    map["porcentaje"] = real(0);
    map["entero"] = 3;
    map["nulo"] = realOrNull(std::nullopt);
    // A bare 3 prints as an integer while real(10) keeps its ".0", and the keys come out in
    // insertion order, not sorted.
    EXPECT_EQ(dump(map), R"({"monto":10.0,"porcentaje":0.0,"entero":3,"nulo":null})");
    EXPECT_TRUE(parse(dump(map))["monto"].is_number_float());
}

TEST(JsonWriteTest, TextsAndNulls) {
    const struct {
        std::optional<QString> value;
        const char* plain;
        const char* trimmed;
    } cases[] = {{std::nullopt, "null", "null"},
                 {QStringLiteral(""), R"("")", "null"},
                 {QStringLiteral("   "), R"("   ")", "null"},
                 {QStringLiteral(" cup-1 "), R"(" cup-1 ")", R"("cup-1")"},
                 {QStringLiteral("Peña"), R"("Peña")", R"("Peña")"}};
    for (const auto& c : cases) {
        EXPECT_EQ(dump(textOrNull(c.value)), c.plain);
        EXPECT_EQ(dump(trimmedOrNull(c.value)), c.trimmed);
    }
    EXPECT_EQ(dump(textList({"a", "b"})), R"(["a","b"])");
}

TEST(JsonWriteTest, InstantsInUtcWithZ) {
    const QDateTime noonLocal(QDate(2025, 3, 1), QTime(12, 0));
    EXPECT_EQ(utcIso(noonLocal), "2025-03-01T18:00:00.000Z");
    // Six hours added to 23:30:05.007 cross midnight, so day, month and year all change and the
    // milliseconds stay.
    EXPECT_EQ(utcIso(QDateTime(QDate(2025, 12, 31), QTime(23, 30, 5, 7))), "2026-01-01T05:30:05.007Z");
    EXPECT_EQ(dump(utcOrNull(std::nullopt)), "null");
    EXPECT_EQ(localIso(noonLocal.toUTC()), "2025-03-01T12:00:00.000");
    EXPECT_EQ(dateOnly(QDate(2025, 3, 9)), "2025-03-09");

    // Written then read back: the same instant, in local time.
    const Json row{{"t", toStd(utcIso(noonLocal))}};
    EXPECT_EQ(*optLocalDateTime(row, "t"), noonLocal);
}

TEST(JsonWriteTest, DumpAndParse) {
    // The byte 0xFF is not valid UTF-8; dump writes U+FFFD (EF BF BD) in its place instead of
    // throwing.
    EXPECT_EQ(dump(Json(std::string("a\xff"))), "\"a\xEF\xBF\xBD\"");
    EXPECT_THROW(parse("{"), core::FormatError);
    const Json ordered = parse(R"({"z":1,"a":2})");
    EXPECT_EQ(dump(ordered), R"({"z":1,"a":2})");
}

} // namespace
} // namespace korvel::core::json
