/*
 * Checks the twelve-hour time picker in two ways: built directly, it must show a twelve-hour dial
 * yet hand back the twenty-four-hour time it was given, and opened through pickTime12Hour it must
 * report its outcome to a callback. Fields are found by object name and buttons by their visible
 * text, so a change to either reaches these tests.
 */
#include "app/presentation/widgets/time_picker_12h.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::ui {
using namespace Qt::StringLiterals;
namespace {

QPushButton* buttonNamed(QDialog* dialog, const QString& text) {
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        if (button->text() == text) {
            return button;
        }
    }
    return nullptr;
}

TEST(TimePicker12h, ShowsTheTwelveHourDialAndReturnsTwentyFourHourTimes) {
    // Midnight and noon both show 12, so the marker alone tells them apart: 0:05 is 12 a. m. and
    // 12:00 is 12 p. m., while 13:30 shows 1.
    const struct {
        core::TimeOfDay initial;
        int dialHour;
        QString marker;
    } cases[] = {
        {{0, 5}, 12, u"a. m."_s}, {{12, 0}, 12, u"p. m."_s},  {{13, 30}, 1, u"p. m."_s},
        {{9, 0}, 9, u"a. m."_s},  {{23, 59}, 11, u"p. m."_s},
    };
    for (const auto& c : cases) {
        TimePicker12h picker(c.initial);
        EXPECT_EQ(picker.findChild<QSpinBox*>(u"hora"_s)->value(), c.dialHour);
        EXPECT_EQ(picker.findChild<QComboBox*>(u"meridiano"_s)->currentText(), c.marker);
        EXPECT_EQ(picker.selectedTime(), c.initial);
    }
}

TEST(TimePicker12h, AcceptAndDismiss) {
    QWidget parent;
    parent.show();
    // The outer optional says whether the callback ran, the inner one what it delivered. A cancel,
    // which delivers nullopt, can so be told from a callback that was never called.
    std::optional<std::optional<core::TimeOfDay>> received;
    pickTime12Hour(&parent, {8, 15}, [&](std::optional<core::TimeOfDay> time) { received = time; });
    auto* dialog = parent.findChild<TimePicker12h*>();
    ASSERT_NE(dialog, nullptr);
    QSpinBox* hour = dialog->findChild<QSpinBox*>(u"hora"_s);
    // Selecting the old 8 makes the typed 12 replace it. With a. m. chosen below, 12 means hour 0,
    // so 8:15 becomes 0:15.
    hour->selectAll();
    QTest::keyClicks(hour, u"12"_s);
    dialog->findChild<QComboBox*>(u"meridiano"_s)->setCurrentIndex(0);
    QTest::mouseClick(buttonNamed(dialog, u"Aceptar"_s), Qt::LeftButton);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, std::optional(core::TimeOfDay{0, 15}));

    received.reset();
    pickTime12Hour(&parent, {8, 15}, [&](std::optional<core::TimeOfDay> time) { received = time; });
    dialog = parent.findChild<TimePicker12h*>();
    ASSERT_NE(dialog, nullptr);
    QTest::mouseClick(buttonNamed(dialog, u"Cancelar"_s), Qt::LeftButton);
    ASSERT_TRUE(received.has_value());
    EXPECT_EQ(*received, std::nullopt);
}

} // namespace
} // namespace korvel::ui
