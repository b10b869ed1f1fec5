/*
 * Pins how a time of day stored as text is read, shown on a twelve-hour clock and written back.
 * Reading turns text it cannot use into 0:00 but lets numbers out of range through, and the
 * twelve-hour display then gives an empty text for them.
 */
#include "app/core/utils/time_utils.h"

#include "tests/support/qstring_printer.h"

#include <gtest/gtest.h>

namespace korvel::core {
using namespace Qt::StringLiterals;
namespace {

// One bad part spoils the whole text: "12:xx" gives 0:00, not 12:00. An hour alone is enough,
// though "9:" with nothing after the colon is not.
TEST(TimeUtils, ParsesLeniently) {
    const struct {
        QString text;
        TimeOfDay expected;
    } cases[] = {
        {u"08:30"_s, {8, 30}},  {u"08:30:00"_s, {8, 30}}, {u" 7 "_s, {7, 0}},    {u"22:05:59"_s, {22, 5}},
        {u"25:70"_s, {25, 70}}, {u""_s, {0, 0}},          {u"ab:cd"_s, {0, 0}},  {u"12:xx"_s, {0, 0}},
        {u":30"_s, {0, 0}},     {u"9:"_s, {0, 0}},        {u"9.5:10"_s, {0, 0}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtils::parseTime(c.text), c.expected) << c.text.toStdString();
    }
}

// Hours 0 and 12 both show as 12, so 00:05 becomes 12:05 a. m. and 12:30 stays 12:30 p. m.
TEST(TimeUtils, FormatsOnTheTwelveHourClock) {
    const struct {
        QString stored;
        QString shown;
    } cases[] = {
        {u"00:05"_s, u"12:05 a. m."_s}, {u"00:00"_s, u"12:00 a. m."_s},    {u"12:00"_s, u"12:00 p. m."_s},
        {u"12:30"_s, u"12:30 p. m."_s}, {u"13:30"_s, u"01:30 p. m."_s},    {u"9:00"_s, u"09:00 a. m."_s},
        {u"11:59"_s, u"11:59 a. m."_s}, {u"23:59:59"_s, u"11:59 p. m."_s}, {u"25:70"_s, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtils::format12HourFromString(c.stored), c.shown) << c.stored.toStdString();
    }
}

TEST(TimeUtils, WritesTwentyFourHourTextWithoutSeconds) {
    EXPECT_EQ(TimeUtils::to24HourString({8, 5}), u"08:05"_s);
    EXPECT_EQ(TimeUtils::to24HourString({22, 0}), u"22:00"_s);
    EXPECT_EQ(TimeUtils::to24HourString(TimeOfDay::fromQTime(QTime(14, 45, 30))), u"14:45"_s);
    EXPECT_EQ(TimeUtils::parseTime(TimeUtils::to24HourString({0, 7})), (TimeOfDay{0, 7}));
}

} // namespace
} // namespace korvel::core
