/*
 * Checks how a touch on the dial becomes an hour or a minute, and how two taps in a row take the
 * dial from hours to minutes and fill the picker around it. Every touch comes from dialPoint, so
 * the expected values rest on its centre and radius.
 */
#include "app/presentation/widgets/clock_face_12h.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "tests/presentation/shell_screenshot.h"

#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace korvel::ui {
using namespace Qt::StringLiterals;
namespace {

// The point of the dial at `fraction` of the turn clockwise from twelve o'clock.
QPointF dialPoint(double fraction, double radius = 98) {
    // Screen y grows downwards, so the cosine is subtracted: a quarter turn gives (222, 124),
    // level with the centre at (124, 124).
    const double angle = 2 * std::numbers::pi * fraction;
    return {124 + radius * std::sin(angle), 124 - radius * std::cos(angle)};
}

TEST(ClockFace12h, HoursAndMinutesUnderTheFinger) {
    EXPECT_EQ(ClockFace12h::hourAt(dialPoint(0.25)), 3) << "three o'clock";
    EXPECT_EQ(ClockFace12h::hourAt(dialPoint(0.0)), 12);
    EXPECT_EQ(ClockFace12h::hourAt(dialPoint(0.985)), 12) << "just left of twelve";
    EXPECT_EQ(ClockFace12h::hourAt(dialPoint(0.5)), 6);

    // A tap one minute away from a multiple of five snaps to it, so 56 gives 55 and 59 wraps to 0.
    // 57 is two away and stays, and a drag keeps 59.
    const struct {
        int at;
        bool tap;
        int expected;
    } minutes[] = {
        {56, true, 55}, {59, true, 0}, {57, true, 57}, {30, true, 30}, {7, false, 7}, {59, false, 59}, {1, true, 0},
    };
    for (const auto& m : minutes) {
        EXPECT_EQ(ClockFace12h::minuteAt(dialPoint(m.at / 60.0), m.tap), m.expected)
            << m.at << (m.tap ? " tap" : " drag");
    }
}

TEST(ClockFace12h, TappingTheHourMovesToTheMinutesAndFillsThePicker) {
    TimePicker12h picker({0, 15});
    picker.show();
    auto* dial = picker.findChild<ClockFace12h*>();
    ASSERT_NE(dial, nullptr);
    EXPECT_EQ(dial->hour12(), 12);
    EXPECT_EQ(dial->step(), ClockFace12h::Step::hour);

    QTest::mouseClick(dial, Qt::LeftButton, {}, dialPoint(0.25).toPoint());
    EXPECT_EQ(dial->step(), ClockFace12h::Step::minute);
    EXPECT_EQ(picker.findChild<QSpinBox*>(u"hora"_s)->value(), 3);
    QTest::mouseClick(dial, Qt::LeftButton, {}, dialPoint(0.5).toPoint());
    EXPECT_EQ(picker.selectedTime(), (core::TimeOfDay{3, 30}));
    test::saveScreenshot(picker, u"time_picker"_s);
}

} // namespace
} // namespace korvel::ui
