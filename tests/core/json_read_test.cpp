/*
 * Fixes how single values are read out of a parsed JSON object by key. The readers come in
 * families: strict ones throw TypeError on a wrong type, tolerant ones fall back, and the date
 * readers add FormatError for a text they cannot parse. A missing key and a null mostly count
 * alike as absent, which the opt readers report as an empty result and the required ones as an
 * error. Date texts are also compared with tryParseIsoDateTime, which acts as the reference for
 * which forms are accepted.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"

#include <gtest/gtest.h>

#include <random>

#include <cmath>
#include <functional>

namespace korvel::core::json {
namespace {

using core::FormatError;
using core::TypeError;

Json row(const char* text) {
    return Json::parse(text);
}

enum class Outcome {
    Value,
    Absent,
    Type,
    Format
};

// The expected text is read just for Outcome::Value; the other rows leave it null.
struct TextCase {
    const char* json;
    Outcome outcome;
    const char* expected;
};

class OptTextTest : public ::testing::TestWithParam<TextCase> {};

// Absence is where the two readers part: optText returns nullopt and requiredText throws. On a
// wrong type both throw.
TEST_P(OptTextTest, ReadsTextsStrictly) {
    const auto& c = GetParam();
    const Json r = row(c.json);
    switch (c.outcome) {
    case Outcome::Value:
        EXPECT_EQ(optText(r, "k"), QString::fromUtf8(c.expected));
        break;
    case Outcome::Absent:
        EXPECT_EQ(optText(r, "k"), std::nullopt);
        EXPECT_THROW(requiredText(r, "k"), core::TypeError);
        break;
    default:
        EXPECT_THROW(optText(r, "k"), core::TypeError);
        EXPECT_THROW(requiredText(r, "k"), core::TypeError);
    }
}

// A text comes back untrimmed, and an empty text is a value, not an absence.
INSTANTIATE_TEST_SUITE_P(Cases, OptTextTest,
                         ::testing::Values(TextCase{R"({"k":" niño "})", Outcome::Value, " niño "},
                                           TextCase{R"({"k":""})", Outcome::Value, ""},
                                           TextCase{R"({})", Outcome::Absent, nullptr},
                                           TextCase{R"({"k":null})", Outcome::Absent, nullptr},
                                           TextCase{R"({"k":12})", Outcome::Type, nullptr},
                                           TextCase{R"({"k":true})", Outcome::Type, nullptr},
                                           TextCase{R"({"k":["a"]})", Outcome::Type, nullptr}));

// A text is given without its quotes, and anything else as its JSON form, so 2.0 keeps its decimal
// and null becomes the word "null".
TEST(JsonReadTest, TextFormOfAnyValue) {
    const struct {
        const char* json;
        const char* expected;
    } cases[] = {{R"("hola")", "hola"},
                 {"12", "12"},
                 {"2.0", "2.0"},
                 {"2.5", "2.5"},
                 {"-0.1", "-0.1"},
                 {"true", "true"},
                 {"null", "null"},
                 {R"({"a":1})", R"({"a":1})"},
                 {"[1,\"x\"]", "[1,\"x\"]"},
                 {"18446744073709551615", "18446744073709551615"}};
    for (const auto& c : cases) {
        EXPECT_EQ(textForm(Json::parse(c.json)), QString::fromUtf8(c.expected)) << c.json;
    }
    EXPECT_EQ(optTextForm(row(R"({"k":5551234})"), "k"), QStringLiteral("5551234"));
    // Unlike textForm, the keyed reader takes null as absent and does not return the word.
    EXPECT_EQ(optTextForm(row(R"({"k":null})"), "k"), std::nullopt);
}

// Elements are turned to text one by one, so a null inside the list becomes "null". A missing list
// is empty, but a lone text is not taken as a list of one.
TEST(JsonReadTest, TextFormListRequiresAList) {
    EXPECT_EQ(textFormList(row(R"({"k":["a",2,null]})"), "k"), (QStringList{"a", "2", "null"}));
    EXPECT_TRUE(textFormList(row(R"({})"), "k").isEmpty());
    EXPECT_THROW(textFormList(row(R"({"k":"a"})"), "k"), core::TypeError);
}

// Each row runs one JSON value through the strict and the tolerant readers. When strictThrows is
// set, strict is not looked at.
struct NumberCase {
    const char* json;
    std::optional<double> strict; // nullopt with strictThrows false: absent
    bool strictThrows;
    std::optional<double> tolerant;
};

class NumberReadTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(NumberReadTest, StrictAndTolerant) {
    const auto& c = GetParam();
    const Json r = row(c.json);
    if (c.strictThrows) {
        EXPECT_THROW(optNumber(r, "k"), core::TypeError);
    } else {
        EXPECT_EQ(optNumber(r, "k"), c.strict);
    }
    EXPECT_EQ(optTolerantNumber(r, "k"), c.tolerant);
    // The fallback -1.0 is not the tolerant value of any row, so a fallback cannot be mistaken for
    // a number that was read.
    EXPECT_EQ(tolerantNumberOr(r, "k", -1.0), c.tolerant.value_or(-1.0));
}

INSTANTIATE_TEST_SUITE_P(Cases, NumberReadTest,
                         ::testing::Values(NumberCase{R"({"k":10})", 10.0, false, 10.0},
                                           NumberCase{R"({"k":10.5})", 10.5, false, 10.5},
                                           NumberCase{R"({"k":"116.00"})", std::nullopt, true, 116.0},
                                           NumberCase{R"({"k":" 12.5 "})", std::nullopt, true, 12.5},
                                           NumberCase{R"({"k":"12,5"})", std::nullopt, true, std::nullopt},
                                           NumberCase{R"({"k":"abc"})", std::nullopt, true, std::nullopt},
                                           NumberCase{R"({"k":"nan"})", std::nullopt, true, std::nullopt},
                                           NumberCase{R"({"k":"inf"})", std::nullopt, true, std::nullopt},
                                           NumberCase{R"({"k":true})", std::nullopt, true, std::nullopt},
                                           NumberCase{R"({"k":{}})", std::nullopt, true, std::nullopt},
                                           NumberCase{R"({"k":null})", std::nullopt, false, std::nullopt},
                                           NumberCase{R"({})", std::nullopt, false, std::nullopt}));

TEST(JsonReadTest, IntegerRefusesRealsAndTexts) {
    EXPECT_EQ(integerOr(row(R"({"k":3})"), "k", 1), 3);
    EXPECT_EQ(integerOr(row(R"({})"), "k", 1), 1);
    EXPECT_EQ(integerOr(row(R"({"k":null})"), "k", 4), 4);
    EXPECT_EQ(optInteger(row(R"({"k":-7})"), "k"), -7);
    // 2.0 is refused although its value is whole, because it is stored as a real. The last number
    // fits an unsigned 64-bit integer but not a signed one.
    for (const char* bad : {R"({"k":2.0})", R"({"k":"2"})", R"({"k":true})", R"({"k":18446744073709551615})"}) {
        EXPECT_THROW(integerOr(row(bad), "k", 1), core::TypeError) << bad;
    }
    // 4294967296 is 2 to the 32nd: it fits 64 bits but not an int. A plain narrowing would give 0,
    // which is also the fallback here, and the bad value would go unnoticed.
    EXPECT_THROW(intOr(row(R"({"k":4294967296})"), "k", 0), core::TypeError);
}

// Reals are cut toward zero, so -2.9 gives -2 and not -3. A text must hold an integer, so "2.5"
// gives 0 and not 2. 1e300 is beyond qint64, where a bare cast would be undefined, and it falls
// back to 0 as well.
TEST(JsonReadTest, WholeTruncatesAndFallsBack) {
    const struct {
        const char* json;
        qint64 expected;
    } cases[] = {{R"({"k":3})", 3},     {R"({"k":2.9})", 2},   {R"({"k":-2.9})", -2}, {R"({"k":"3"})", 3},
                 {R"({"k":" 4 "})", 4}, {R"({"k":"2.5"})", 0}, {R"({"k":"x"})", 0},   {R"({"k":true})", 0},
                 {R"({"k":[1]})", 0},   {R"({})", 0},          {R"({"k":1e300})", 0}};
    for (const auto& c : cases) {
        EXPECT_EQ(wholeOr(row(c.json), "k"), c.expected) << c.json;
    }
}

// Three policies for the same value: trueOnly holds for a real true alone, notFalse for anything
// but a real false, and flagOr refuses what is neither a bool nor absent. The text "true"
// therefore gives false, true and an exception.
TEST(JsonReadTest, Flags) {
    const struct {
        const char* json;
        bool trueOnly;
        int flag; // -1: throws
        bool notFalse;
    } cases[] = {
        {R"({"k":true})", true, 1, true},  {R"({"k":false})", false, 0, false},  {R"({})", false, 0, true},
        {R"({"k":null})", false, 0, true}, {R"({"k":"true"})", false, -1, true}, {R"({"k":1})", false, -1, true}};
    for (const auto& c : cases) {
        const Json r = row(c.json);
        EXPECT_EQ(trueOnly(r, "k"), c.trueOnly) << c.json;
        EXPECT_EQ(notFalse(r, "k"), c.notFalse) << c.json;
        if (c.flag < 0) {
            EXPECT_THROW(flagOr(r, "k"), core::TypeError) << c.json;
        } else {
            EXPECT_EQ(flagOr(r, "k"), c.flag == 1) << c.json;
        }
    }
    // The fallback replaces a missing flag, never a stored false.
    EXPECT_TRUE(flagOr(row(R"({})"), "k", true));
    EXPECT_FALSE(flagOr(row(R"({"k":false})"), "k", true));
}

TEST(JsonReadTest, DateTimesConvertZonedValuesAsAsked) {
    // Tests run at America/Mexico_City, UTC-6 all year.
    const QDateTime utcSix(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC);
    // A text with Z or an offset names an instant and is marked zoned; one without is wall time in
    // the local zone. Microseconds end up as milliseconds, so .123456 adds 123.
    const struct {
        const char* text;
        QDateTime instant;
        bool zoned;
    } cases[] = {
        {"2025-03-01T18:00:00Z", utcSix, true},
        {"2025-03-01T18:00:00.000Z", utcSix, true},
        {"2025-03-01T18:00:00.123456+00:00", utcSix.addMSecs(123), true},
        {"2025-03-01T12:00:00-06:00", utcSix, true},
        {"2025-03-01T18:00:00+0000", utcSix, true},
        {"2025-03-01T18:00:00+00", utcSix, true},
        {"2025-03-01 12:00:00", QDateTime(QDate(2025, 3, 1), QTime(12, 0)), false},
        {"2025-03-01T12:00:00", QDateTime(QDate(2025, 3, 1), QTime(12, 0)), false},
        {"2025-03-01", QDateTime(QDate(2025, 3, 1), QTime(0, 0)), false},
    };
    for (const auto& c : cases) {
        const Json r{{"k", c.text}};
        const QDateTime local = *optLocalDateTime(r, "k");
        EXPECT_EQ(local, c.instant) << c.text;
        // QDateTime equality compares instants whatever the zone, so the time spec needs a check
        // of its own.
        EXPECT_EQ(local.timeSpec(), Qt::LocalTime) << c.text;
        const QDateTime kept = *optDateTime(r, "k");
        EXPECT_EQ(kept, c.instant) << c.text;
        // optDateTime gives UTC for a zoned text, even one written with -06:00, and local time for
        // the rest; optLocalDateTime gives local time for both.
        EXPECT_EQ(kept.timeSpec(), c.zoned ? Qt::UTC : Qt::LocalTime) << c.text;
    }
    // Reading the clock itself shows the conversion that equality hides: 18:00 UTC less six hours
    // is 12:00.
    EXPECT_EQ(optLocalDateTime(row(R"({"k":"2025-03-01T18:00:00Z"})"), "k")->time(), QTime(12, 0));
}

// A number where a text belongs is a wrong type, while a text that is no date is a wrong format.
// An empty text falls in the second group and is not treated as absent, and 30 February is
// refused, not moved into March.
TEST(JsonReadTest, DateTimeFailures) {
    EXPECT_EQ(optLocalDateTime(row(R"({"k":null})"), "k"), std::nullopt);
    EXPECT_THROW(optLocalDateTime(row(R"({"k":1740852000000})"), "k"), core::TypeError);
    for (const char* bad : {"ayer", "2025-02-30T10:00:00", "", "2025-03-01T18:00:00 Z"}) {
        EXPECT_THROW(optLocalDateTime(Json{{"k", bad}}, "k"), core::FormatError) << bad;
        EXPECT_THROW(optDateTime(Json{{"k", bad}}, "k"), core::FormatError) << bad;
    }
}

// The form the app writes is read by a short path; it must agree with the general parser, errors included.
// This app's form and the backend's (up to six decimals, an offset) read as the general parser reads them, the
// fraction rounded to the millisecond alike; what neither reads is refused alike.
TEST(JsonReadTest, WrittenUtcFormAgreesWithGeneralParser) {
    // The list mixes good and bad texts without marking them, because the general parser decides
    // which is which. Several sit on a carry: if .9999 at 23:59:59 on 31 December is rounded up,
    // the second, the day and the year all have to move with it.
    for (const char* text : {"2025-03-01T18:00:00.000Z",         "2024-02-29T23:59:59.999Z",
                             "2025-03-01T24:00:00.000Z",         "2025-02-29T10:00:00.000Z",
                             "2025-03-01T18:60:00.000Z",         "0000-01-01T00:00:00.000Z",
                             "2025-03-01T18:00:00.000z",         "2025-3-01T18:00:00.000Z",
                             "2026-12-26T04:40:58.123456+00:00", "2026-12-26T04:40:58.1235+00:00",
                             "2026-12-26T04:40:58.12345+00:00",  "2026-12-26T04:40:58.9995-06:00",
                             "2026-12-26T04:40:58.99949-06:00",  "2026-12-31T23:59:59.9999+00:00",
                             "2026-12-26T04:40:58.0005+05:30",   "2026-12-26T04:40:58.0004999+05:30",
                             "2026-12-26T04:40:58.1+00:00",      "2026-12-26T04:40:58+00:00",
                             "2026-12-26T04:40:58-06:00",        "2026-12-26T04:40:58Z",
                             "2026-03-08T01:59:59.5-06:00",      "2026-12-26T04:40:58.+00:00",
                             "2026-12-26T04:40:58.123+0000",     "2026-12-26T04:40:58.123+00",
                             "2026-12-26T04:40:58.123+00:60",    "2026-12-26 04:40:58.123+00:00",
                             "2026-12-26T04:40:58.123 +00:00"}) {
        const Json r{{"k", text}};
        for (const bool toLocal : {true, false}) {
            // Reading sits in a lambda so that it runs inside EXPECT_THROW when a refusal is
            // expected.
            const auto read = [&] { return toLocal ? *optLocalDateTime(r, "k") : *optDateTime(r, "k"); };
            // The flag passed here picks local time or UTC, matching the reader that the lambda
            // chooses.
            const auto general = tryParseIsoDateTime(QString::fromUtf8(text), toLocal);
            if (!general) {
                EXPECT_THROW(read(), core::FormatError) << text;
                continue;
            }
            const QDateTime value = read();
            EXPECT_EQ(value, *general) << text;
            EXPECT_EQ(value.timeSpec(), general->timeSpec()) << text;
        }
    }
}

// Random instants in the backend's form, every count of decimals and offsets of both signs, read as the general
// parser reads them.
TEST(JsonReadTest, BackendInstantsAgreeWithGeneralParser) {
    // The seed is fixed and the standard defines the sequence of mt19937, so a failing text comes
    // up again on the next run.
    std::mt19937 azar(1230);
    for (int vuelta = 0; vuelta < 2000; ++vuelta) {
        QString texto = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC)
                            .addSecs(static_cast<qint64>(azar() % (7LL * 365 * 86400)))
                            .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss"));
        // From zero to six decimals; with zero the point is left out as well.
        const int decimales = static_cast<int>(azar() % 7);
        if (decimales > 0) {
            texto += QLatin1Char('.');
            for (int i = 0; i < decimales; ++i) {
                texto += QChar(u'0' + static_cast<char16_t>(azar() % 10));
            }
        }
        // Minutes run from -840 to 840, that is from -14:00 to +14:00, with both ends included.
        const int minutos = static_cast<int>(azar() % (14 * 60 * 2 + 1)) - 14 * 60;
        // About one text in five ends in Z. For the others the sign is written apart and the
        // digits come from the absolute value: -90 gives -01:30, whereas dividing the signed
        // number would put a minus into the minutes too, and -30 would lose its sign in the hours.
        texto += azar() % 5 == 0 ? QStringLiteral("Z")
                                 : QStringLiteral("%1%2:%3")
                                       .arg(minutos < 0 ? QLatin1Char('-') : QLatin1Char('+'))
                                       .arg(std::abs(minutos) / 60, 2, 10, QLatin1Char('0'))
                                       .arg(std::abs(minutos) % 60, 2, 10, QLatin1Char('0'));
        const Json r{{"k", texto.toStdString()}};
        const auto general = tryParseIsoDateTime(texto, false);
        // Each text is valid by the way it is built, so a refusal by the reference ends the test
        // before the result is dereferenced.
        ASSERT_TRUE(general) << texto.toStdString();
        EXPECT_EQ(*optDateTime(r, "k"), *general) << texto.toStdString();
        EXPECT_EQ(optDateTime(r, "k")->timeSpec(), Qt::UTC) << texto.toStdString();
    }
}

// A date may be followed by a time, which is dropped, but not by other characters. Day-first order
// is refused, so the text made by formatDate cannot be read back here.
TEST(JsonReadTest, DatesAndEpochMillis) {
    EXPECT_EQ(optDate(row(R"({"k":"2025-03-09"})"), "k"), QDate(2025, 3, 9));
    EXPECT_EQ(optDate(row(R"({"k":"2025-03-09T10:00:00"})"), "k"), QDate(2025, 3, 9));
    EXPECT_THROW(optDate(row(R"({"k":"09/03/2025"})"), "k"), core::FormatError);
    EXPECT_THROW(optDate(row(R"({"k":"2025-03-09x"})"), "k"), core::FormatError);

    const auto instant = optEpochMillis(row(R"({"k":1740852000000})"), "k");
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->timeSpec(), Qt::LocalTime);
    // 1740852000000 milliseconds are 18:00 UTC on 1 March 2025; the result is in local time but is
    // the same instant.
    EXPECT_EQ(*instant, QDateTime(QDate(2025, 3, 1), QTime(18, 0), Qt::UTC));
    // Milliseconds must be stored as an integer: 1.7e12 is whole in value but is a real, and
    // digits inside a text are refused too.
    EXPECT_THROW(optEpochMillis(row(R"({"k":1.7e12})"), "k"), core::TypeError);
    EXPECT_THROW(optEpochMillis(row(R"({"k":"1740852000000"})"), "k"), core::TypeError);
    // This number fits a signed 64-bit integer, so the type check alone lets it through; it must
    // be refused for its size.
    EXPECT_THROW(optEpochMillis(row(R"({"k":9000000000000000000})"), "k"), core::TypeError);
}

// The addresses are compared, not the contents: optObject, optArray, find and joinObject return
// pointers into r, which has to outlive them.
TEST(JsonReadTest, NestedValues) {
    const Json r = row(R"({"m":{"a":1},"l":[{"b":2}],"e":[],"t":["x"],"s":"x"})");
    EXPECT_EQ(optObject(r, "m"), &r["m"]);
    EXPECT_EQ(optObject(r, "absent"), nullptr);
    EXPECT_THROW(optObject(r, "l"), core::TypeError);
    EXPECT_THROW(optArray(r, "m"), core::TypeError);
    EXPECT_EQ(optArray(r, "l"), &r["l"]);

    // joinObject takes an object as it is, or the first element of a list when that element is an
    // object. An empty list, a list of texts, a plain text and the null pointer that find gives
    // for a missing key all yield null, with no exception.
    EXPECT_EQ(joinObject(find(r, "m")), &r["m"]);
    EXPECT_EQ(joinObject(find(r, "l")), &r["l"][0]);
    EXPECT_EQ(joinObject(find(r, "e")), nullptr);
    EXPECT_EQ(joinObject(find(r, "t")), nullptr);
    EXPECT_EQ(joinObject(find(r, "s")), nullptr);
    EXPECT_EQ(joinObject(find(r, "absent")), nullptr);
    // Looking up a key in something that is not an object finds nothing and does not throw.
    EXPECT_EQ(find(Json::array(), "k"), nullptr);
}

} // namespace
} // namespace korvel::core::json

namespace korvel::core::json {
namespace {

// The same "ayer" that makes optDateTime throw FormatError gives an empty result here. Passing
// false keeps a zoned text in UTC.
TEST(JsonReadTest, TryParseNeverThrows) {
    EXPECT_EQ(tryParseIsoDateTime("ayer", false), std::nullopt);
    const auto instant = tryParseIsoDateTime("2025-03-01T18:00:00Z", false);
    ASSERT_TRUE(instant);
    EXPECT_EQ(instant->timeSpec(), Qt::UTC);
}

} // namespace
} // namespace korvel::core::json

namespace korvel::core::json {
namespace {

// An integer is widened to a double. Missing, null and a number inside a text all end in
// TypeError, so the caller cannot tell absence from a wrong type by the exception's type.
TEST(JsonReadTest, RequiredNumber) {
    EXPECT_EQ(requiredNumber(Json::parse(R"({"k":3})"), "k"), 3.0);
    EXPECT_THROW(requiredNumber(Json::parse(R"({})"), "k"), core::TypeError);
    EXPECT_THROW(requiredNumber(Json::parse(R"({"k":null})"), "k"), core::TypeError);
    EXPECT_THROW(requiredNumber(Json::parse(R"({"k":"3"})"), "k"), core::TypeError);
}

} // namespace
} // namespace korvel::core::json
