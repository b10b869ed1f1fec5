/*
 * Clicks a real keypad joined to a row of dots, then checks two pieces of logic that need no
 * window: how a key event becomes an action, and which key size is picked for given measures. Both
 * spies live through all the clicks, so every expected count is a running total and the clicks
 * can't be reordered freely. The theme is changed for the whole application during the widget part
 * and the earlier style sheet is put back before the table checks.
 */
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/presentation/widgets/pin/pin_dots.h"
#include "app/presentation/widgets/pin/pin_keypad.h"
#include "tests/presentation/shell_screenshot.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

TEST(PinKeypad, KeysAndPhysicalKeys) {
    const QString previous = qApp->styleSheet();
    core::AppFonts::apply(*qApp);
    core::AppTheme::applyLight(*qApp);
    QWidget page;
    page.setStyleSheet(u"background: #E2E8F0;"_s);
    auto* column = new QVBoxLayout(&page);
    auto* dots = new PinDots(6, 18);
    auto* keypad = new PinKeypad(72, 14);
    column->addWidget(dots, 0, Qt::AlignHCenter);
    column->addWidget(keypad, 0, Qt::AlignHCenter);
    page.resize(380, 480);
    page.show();

    QSignalSpy digits(keypad, &PinKeypad::digitPressed);
    QSignalSpy backs(keypad, &PinKeypad::backspacePressed);
    // Zero is clicked last, so the third signal, at index 2, is the one that must carry it.
    for (int d : {1, 9, 0}) {
        QTest::mouseClick(keypad->digitKey(d), Qt::LeftButton);
    }
    ASSERT_EQ(digits.count(), 3);
    EXPECT_EQ(digits.at(2).at(0).toInt(), 0);
    QTest::mouseClick(keypad->backspaceKey(), Qt::LeftButton);
    EXPECT_EQ(backs.count(), 1);
    dots->setFilled(3);
    test::saveScreenshot(page, u"pin_keypad"_s);

    keypad->setLocked(true);
    dots->setLocked(true);
    QTest::mouseClick(keypad->digitKey(5), Qt::LeftButton);
    // Three digits came before the lock and the locked 5 makes four.
    EXPECT_EQ(digits.count(), 4) << "digits still answer while locked";
    QTest::mouseClick(keypad->backspaceKey(), Qt::LeftButton);
    EXPECT_EQ(backs.count(), 1) << "backspace does nothing while locked";
    test::saveScreenshot(page, u"pin_keypad_locked"_s);
    EXPECT_EQ(keypad->digitKey(1)->width(), 72);
    // Nine is more than the six dots built above, so the count is capped at six.
    dots->setFilled(9);
    EXPECT_EQ(dots->filled(), 6);
    qApp->setStyleSheet(previous);

    using K = PinKeyAction::Kind;
    // Rows that aren't digits expect digit 0. The repeated 7 expects no action, so holding a key
    // down enters its digit once.
    const struct {
        int key;
        Qt::KeyboardModifiers mods;
        bool repeat;
        K kind;
        int digit;
    } cases[] = {
        {Qt::Key_7, Qt::NoModifier, false, K::digit, 7},
        {Qt::Key_0, Qt::KeypadModifier, false, K::digit, 0},
        {Qt::Key_7, Qt::NoModifier, true, K::none, 0},
        {Qt::Key_Backspace, Qt::NoModifier, false, K::backspace, 0},
        {Qt::Key_Delete, Qt::NoModifier, false, K::backspace, 0},
        {Qt::Key_Return, Qt::NoModifier, false, K::submit, 0},
        {Qt::Key_Enter, Qt::KeypadModifier, false, K::submit, 0},
        {Qt::Key_A, Qt::NoModifier, false, K::none, 0},
    };
    for (const auto& c : cases) {
        const QKeyEvent press(QEvent::KeyPress, c.key, c.mods, QString(), c.repeat);
        const PinKeyAction action = pinKeyAction(press);
        EXPECT_EQ(action.kind, c.kind) << c.key;
        EXPECT_EQ(action.digit, c.digit) << c.key;
        // Releasing any key of the table must do nothing, or one stroke would count twice.
        const QKeyEvent release(QEvent::KeyRelease, c.key, c.mods);
        EXPECT_EQ(pinKeyAction(release).kind, K::none);
    }
    EXPECT_EQ(PinKeypad::sizeFor(600, false, false), std::make_pair(64, 10));
    EXPECT_EQ(PinKeypad::sizeFor(1000, true, false), std::make_pair(84, 18));
    EXPECT_EQ(PinKeypad::sizeFor(800, false, true), std::make_pair(78, 14));
    EXPECT_EQ(PinKeypad::sizeFor(700, false, true), std::make_pair(72, 14));
}

} // namespace
} // namespace korvel::ui
