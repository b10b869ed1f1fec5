// The running program against the stand-in: from the PIN and the opened register the administrator opens
// "Horarios de Atención" from the rail, sets today's hours with the 12-hour picker, and the rail's demand light
// reads "Abierto en app"; one minute past the closing time the minute check (on the hours in memory) makes it
// "Cerrado en app". Then the mandatory deposit asks for the transfer details, which save to the business.
// Writes the screenshots horarios_programa_*.png.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/screens/configuracion/horarios_screen.h"
#include "app/presentation/screens/configuracion/widgets/configurar_transferencia_screen.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/time_picker_12h.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>

namespace korvel::test {
namespace {

class HorariosProgramaTest : public ProgramaTest {
protected:
    void TearDown() override {
        // The clock override is global and would otherwise carry over into the next test. TearDown
        // also runs when a failed assertion ends the body early.
        core::Clock::reset();
        ProgramaTest::TearDown();
    }
    // The time picker on screen takes `hora` and is accepted with its button.
    static bool elegirHora(core::TimeOfDay hora) {
        ui::TimePicker12h* picker = nullptr;
        if (!waitUntil([&] {
                for (QWidget* w : QApplication::topLevelWidgets()) {
                    if (auto* p = qobject_cast<ui::TimePicker12h*>(w); p && p->isVisible()) {
                        picker = p;
                    }
                }
                return picker != nullptr;
            })) {
            // A fatal ASSERT cannot be used in a function that returns a value, so the failure is
            // recorded here and the caller's ASSERT_TRUE stops the test.
            ADD_FAILURE() << "no time picker";
            return false;
        }
        picker->setSelectedTime(hora);
        for (auto* b : picker->findChild<QDialogButtonBox*>()->buttons()) {
            // The button is found by its exact label. If none matches, nothing is clicked, the
            // picker stays open and the wait below returns false.
            if (b->text() == u"Aceptar"_s) {
                QTest::mouseClick(b, Qt::LeftButton);
            }
        }
        // Waiting for the picker to go matters when two are answered in a row: the next call would
        // otherwise find this one still on screen and set the wrong time.
        return waitUntil([&] { return !picker->isVisible(); });
    }
    // Reads the label that is visible now, since hidden ones may carry the same object name. With
    // none on screen the result is empty and equals neither status text, so a wait simply goes on.
    static QString estadoApp(QWidget* dentro) {
        for (auto* l : dentro->findChildren<QLabel*>(u"estadoApp"_s)) {
            if (l->isVisible()) {
                return l->text();
            }
        }
        return {};
    }
    // Finds a descendant by object name that can really be clicked: hidden or disabled matches are
    // skipped, and nullptr means not yet.
    template <typename W>
    static W* visible(QWidget* dentro, const QString& nombre) {
        for (auto* w : dentro->findChildren<W*>(nombre)) {
            if (w->isVisible() && w->isEnabled()) {
                return w;
            }
        }
        return nullptr;
    }
};

TEST_F(HorariosProgramaTest, TodaysHoursOpenAndCloseTheDemandLightAndTheTransferDetailsSave) {
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // From here the program's clock is 10:00 of today.
    QDateTime ahora(QDate::currentDate(), QTime(10, 0));
    // The lambda holds `ahora` by reference, so a later assignment to it moves the program's clock
    // without a new override.
    core::Clock::setOverride([&ahora] { return ahora; });
    // Qt counts from 1 for Monday to 7 for Sunday. The same number names the day's button and
    // filters the stored rows: on a Wednesday, "dia_3" and dia_semana 3.
    const int hoy = ahora.date().dayOfWeek();

    ui::TabletRail* rail = shell->rail();
    QTest::mouseClick(rail->tile(u"schedules"_s), Qt::LeftButton);
    ui::HorariosScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pantalla = programa->window.findChild<ui::HorariosScreen*>();
        return pantalla != nullptr && pantalla->isVisible();
    }));
    QPushButton* dia = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dia = visible<QPushButton>(pantalla, u"dia_%1"_s.arg(hoy))) != nullptr; }));
    QTest::mouseClick(dia, Qt::LeftButton);
    QPushButton* agregar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The day must be selected before the button is taken, or the shift could be added to the
        // day shown before.
        return pantalla->diaSeleccionado() == hoy && (agregar = visible<QPushButton>(pantalla, u"agregarTurno"_s));
    }));
    QTest::mouseClick(agregar, Qt::LeftButton);
    // Two pickers come up one after the other, first for opening and then for closing, so the
    // order of these calls matters. The shift is 9:00 to 10:30.
    ASSERT_TRUE(elegirHora({9, 0}));
    ASSERT_TRUE(elegirHora({10, 30}));

    // Each call sends a new query through the administrator's client, so it sees what the backend
    // stored and not what the program holds in memory.
    const auto filas = [&] {
        return admin->from("horarios")
            .select("*")
            .eq("id_negocio", negocio.toStdString())
            .eq("dia_semana", hoy)
            .execute();
    };
    ASSERT_TRUE(waitUntil([&] { return filas().size() == 1; }, std::chrono::seconds(15)));
    EXPECT_EQ(filas()[0]["hora_cierre"], "10:30:00");
    // The stored row does not prove that the screen has redrawn, so the shift itself is awaited
    // before the screenshot.
    ASSERT_TRUE(waitUntil([&] { return visible<QWidget>(pantalla, u"turno_0"_s) != nullptr; }));
    saveScreenshot(programa->window, u"horarios_programa_hoy"_s);

    // The rail's light, open now; a minute past the closing time the minute check closes it.
    const QPoint sobreRiel = rail->tile(u"pos"_s)->mapTo(&programa->window, QPoint(10, 10));
    QTest::mouseMove(&programa->window, sobreRiel);
    ASSERT_TRUE(waitUntil([&] { return estadoApp(rail) == u"Abierto en app"_s; }, std::chrono::seconds(15)))
        << estadoApp(rail).toStdString();
    auto horarios = programa->startup->container()->get<ui::HorariosProvider>();
    // The shift ends at 10:30: at 10:00 the light was open, at 10:31 it must be closed. The check
    // is called directly, so the test need not wait for a real minute.
    ahora = QDateTime(QDate::currentDate(), QTime(10, 31));
    horarios->verificarAbierto(); // what the minute tick runs: the hours in memory, no request
    ASSERT_TRUE(waitUntil([&] { return estadoApp(rail) == u"Cerrado en app"_s; })) << estadoApp(rail).toStdString();
    saveScreenshot(programa->window, u"horarios_programa_cerrado"_s);
    QTest::mouseMove(&programa->window, QPoint(900, 400));

    // A mandatory deposit without transfer details asks for them first.
    ui::ToggleSwitch* obligatorio = nullptr;
    ASSERT_TRUE(
        waitUntil([&] { return (obligatorio = visible<ui::ToggleSwitch>(pantalla, u"anticipoObligatorio"_s)); }));
    QTest::mouseClick(obligatorio, Qt::LeftButton);
    QPushButton* configurar = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        // The button belongs to a window of its own and not to the hours screen, so every
        // top-level widget is searched.
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* b = visible<QPushButton>(w, u"configurarAhora"_s)) {
                configurar = b;
            }
        }
        return configurar != nullptr;
    }));
    // The click must not stick while the transfer details are missing.
    EXPECT_FALSE(obligatorio->isChecked());
    QTest::mouseClick(configurar, Qt::LeftButton);
    ui::ConfigurarTransferenciaScreen* datos = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        datos = programa->window.findChild<ui::ConfigurarTransferenciaScreen*>();
        return datos != nullptr && datos->isVisible();
    }));
    QTest::mouseClick(datos->findChild<ui::ToggleSwitch*>(u"transferenciaActiva"_s), Qt::LeftButton);
    // Selects all and deletes first, so text already in the field does not mix with the new one.
    // Real key events are used so that the field's own handling of typing runs.
    const auto escribir = [&](const QString& nombre, const QString& texto) {
        auto* campo = datos->findChild<QLineEdit*>(nombre);
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Backspace);
        QTest::keyClicks(campo, texto);
    };
    QTest::mouseClick(datos->findChild<QPushButton*>(u"banco_BBVA"_s), Qt::LeftButton);
    escribir(u"cuenta"_s, u"012180001234567897"_s);
    escribir(u"beneficiario"_s, u"taqueria de prueba"_s);
    escribir(u"telefonoTransferencia"_s, u"5512345678"_s);
    // Typed in lower case, shown with a capital on each word.
    EXPECT_EQ(datos->findChild<QLineEdit*>(u"beneficiario"_s)->text(), u"Taqueria De Prueba"_s);
    saveScreenshot(*datos, u"horarios_programa_transferencia"_s);
    QTest::mouseClick(datos->findChild<QPushButton*>(u"guardarTransferencia"_s), Qt::LeftButton);
    const auto fila = [&] { return admin->from("negocios").select("*").eq("id", negocio.toStdString()).single(); };
    // Saving happens after the click, so the flag is awaited first and the other columns are read
    // once it is set.
    ASSERT_TRUE(waitUntil([&] { return fila()["transferencia_activa"] == true; }, std::chrono::seconds(15)));
    EXPECT_EQ(fila()["transferencia_banco"], "BBVA");
    // Compared as text, which also shows that the leading zero was kept.
    EXPECT_EQ(fila()["transferencia_cuenta_clabe"], "012180001234567897");
    // Ten digits were typed; the country prefix is added on the way: 5512345678 becomes
    // +525512345678.
    EXPECT_EQ(fila()["telefono"], "+525512345678");
    EXPECT_TRUE(waitUntil(
        [&] { return avisos(&programa->window).contains(u"Datos de transferencia actualizados con éxito."_s); }));
}

} // namespace
} // namespace korvel::test
