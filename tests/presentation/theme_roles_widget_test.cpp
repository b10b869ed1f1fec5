// One role switched shows on two screens' widgets built afterwards, and on a widget with a named style at once.
#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/pin/pin_keypad.h"
#include "app/presentation/widgets/pos/cart/qty_stepper.h"

#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace korvel::ui {
namespace {

// The tests count exact matches of this colour and first assert that the ordinary look has none,
// so pixels found later come from the switched role.
const QColor kMarca(255, 0, 128);

int pixelsOf(const QImage& image, const QColor& color) {
    int n = 0;
    const QImage img = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < img.height(); ++y) {
        for (int x = 0; x < img.width(); ++x) {
            n += QColor(img.pixel(x, y)) == color ? 1 : 0;
        }
    }
    return n;
}

// Uses EXPECT rather than ASSERT because a fatal gtest assertion can't be used in a function that
// returns a value; a window that is never exposed is reported and still grabbed.
QImage grabOf(QWidget& w) {
    w.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&w));
    return w.grab().toImage();
}

class ThemeRoleSwitch : public ::testing::Test {
protected:
    void SetUp() override {
        // Read before the theme calls, so TearDown puts back the sheet that was there before this
        // fixture.
        _previousSheet = qApp->styleSheet();
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
    }
    void TearDown() override {
        // Needed even though the first test resets roles itself: the second test doesn't, and a
        // failed ASSERT leaves a test early.
        theme::restablecerRoles();
        qApp->setStyleSheet(_previousSheet);
    }

private:
    QString _previousSheet;
};

TEST_F(ThemeRoleSwitch, TheBorderRoleReachesThePinScreensKeypadAndTheCartsStepper) {
    // The PIN screen's keypad while locked (a style sheet) and the cart row's stepper (painted by hand).
    const std::function<std::unique_ptr<QWidget>()> screens[] = {
        [] {
            auto keypad = std::make_unique<PinKeypad>(72, 14);
            keypad->setLocked(true);
            return std::unique_ptr<QWidget>(std::move(keypad));
        },
        [] { return std::unique_ptr<QWidget>(std::make_unique<QtyStepper>(2, true)); },
    };
    for (const auto& make : screens) {
        auto before = make();
        const QImage lookBefore = grabOf(*before);
        ASSERT_EQ(pixelsOf(lookBefore, kMarca), 0);

        theme::cambiarRol(theme::Rol::borde, kMarca);
        auto after = make();
        const QImage lookAfter = grabOf(*after);
        // Reset inside the loop, or the next screen's "before" widget would be built with the
        // marker colour and fail the zero check. The image is already taken, so the reset can't
        // change it.
        theme::restablecerRoles();

        EXPECT_EQ(lookAfter.size(), lookBefore.size());
        EXPECT_NE(lookAfter, lookBefore);
        EXPECT_GT(pixelsOf(lookAfter, kMarca), 20) << before->metaObject()->className();
    }
}

TEST_F(ThemeRoleSwitch, ANamedStyleFollowsARoleWithoutBeingBuiltAgain) {
    QFrame card;
    card.resize(160, 90);
    theme::aplicarEstilo(&card, theme::Estilo::tarjeta);
    ASSERT_EQ(pixelsOf(grabOf(card), kMarca), 0);

    theme::cambiarRol(theme::Rol::superficie, kMarca);
    QApplication::processEvents();
    // Half of 160 by 90 is 7200 pixels, so the marker must fill the card's surface; a coloured
    // edge would not be enough.
    EXPECT_GT(pixelsOf(card.grab().toImage(), kMarca), 160 * 90 / 2);
}

} // namespace
} // namespace korvel::ui
