// The screen kit's look where the platform would draw its own, read from the pixels under the program's style
// sheet: the close confirmation's switch paints its knob on the side of its state; the time picker's step buttons
// and drop-down show the kit's arrow on the box's own fill, its buttons the kit's colours. Writes
// build/screenshots/kit_interruptor_<estado>.png and kit_selector_hora.png.

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/kit_pixeles.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using namespace Qt::StringLiterals;

class AspectoKitTest : public ::testing::Test {
protected:
    void SetUp() override {
        core::AppFonts::apply(*qApp);
        core::AppTheme::applyLight(*qApp);
    }
    const QColor superficie = theme::color(theme::Rol::superficie);
    const QColor primario = theme::color(theme::Rol::primario);
    const QColor flecha{0x6B, 0x70, 0x88}; // the kit's arrow images
};

TEST_F(AspectoKitTest, TheCloseConfirmationsSwitchPaintsItsKnobOnTheSideOfItsState) {
    bool recibido = true;
    ConfirmarCierreDialog dialogo(true, true, [&](bool valor) { recibido = valor; });
    dialogo.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialogo));
    ToggleSwitch* interruptor = dialogo.interruptor();
    for (const bool encendido : {true, false, true}) {
        SCOPED_TRACE(encendido);
        if (interruptor->isChecked() != encendido) {
            QTest::mouseClick(interruptor, Qt::LeftButton);
        }
        ASSERT_EQ(interruptor->isChecked(), encendido);
        EXPECT_EQ(recibido, encendido);
        const test::Captura imagen(*interruptor);
        // The track is 44 wide from x 4; the knob, 20 across, sits 3 inside the end of the state.
        const int centro = interruptor->height() / 2;
        const QPoint perilla(encendido ? 4 + 44 - 13 : 4 + 13, centro);
        const QPoint otroExtremo(encendido ? 4 + 8 : 4 + 44 - 8, centro);
        EXPECT_TRUE(test::colorCerca(imagen.en(perilla), superficie))
            << "knob " << imagen.en(perilla).name().toStdString();
        EXPECT_FALSE(test::colorCerca(imagen.en(otroExtremo), superficie))
            << "track " << imagen.en(otroExtremo).name().toStdString();
        if (encendido) {
            EXPECT_FALSE(test::colorCerca(imagen.en(otroExtremo), theme::color(theme::Rol::bordeFuerte), 2));
        }
        test::saveScreenshot(dialogo, encendido ? u"kit_interruptor_encendido"_s : u"kit_interruptor_apagado"_s);
    }
}

TEST_F(AspectoKitTest, TheTimePickersBoxesShowTheKitsArrowsAndItsButtonsTheKitsColours) {
    TimePicker12h selector({9, 0});
    selector.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&selector));
    auto* hora = selector.findChild<QSpinBox*>(u"hora"_s);
    auto* meridiano = selector.findChild<QComboBox*>(u"meridiano"_s);
    ASSERT_TRUE(hora && meridiano);
    test::saveScreenshot(selector, u"kit_selector_hora"_s);

    // The step buttons and the drop-down: the kit's arrows at the box's right, on the box's own fill with no
    // platform button drawn under them.
    const test::Captura caja(*hora);
    const int w = hora->width();
    const int h = hora->height();
    for (const QRect& boton : {QRect(w - 26, 3, 22, h / 2 - 3), QRect(w - 26, h / 2, 22, h / 2 - 3)}) {
        EXPECT_GT(caja.cerca(boton, flecha, 40), 0) << "no kit arrow in the step button";
        EXPECT_GT(caja.cerca(boton, superficie, 3) * 10, caja.area(boton) * 7) << "a button is drawn under it";
    }
    EXPECT_EQ(test::flechaDelKit(*meridiano, superficie).toStdString(), "");

    // "Aceptar" filled with the kit's primary colour; "Cancelar" on the kit's surface.
    for (QPushButton* b : selector.findChildren<QPushButton*>()) {
        const test::Captura imagen(*b);
        const QPoint borde(6, b->height() / 2); // left of the text, inside the rounded corners
        const QColor esperado = b->text() == u"Aceptar"_s ? primario : superficie;
        EXPECT_TRUE(test::colorCerca(imagen.en(borde), esperado))
            << b->text().toStdString() << " " << imagen.en(borde).name().toStdString();
    }
}

} // namespace
} // namespace korvel::ui
