// The running program against the stand-in: a fleet's manager signs in, types the fleet PIN, lands on the fleet
// staff view, and records a driver's cash cut with two hurried taps: the cut is recorded once and the new debt
// shows; a counter operator on the same device lands on the same view and the stand-in refuses what only the
// manager writes. Writes the screenshots flotilla_programa_*.png.

#include "app/presentation/screens/empleados/flotilla/flotilla_raiz.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace korvel::test {
namespace {

// Starts the whole program on a signed-in device, types a PIN and follows what the person then
// sees on the fleet view. The rows prepared here are one manager, a fleet with its own PIN and one
// approved driver who owes 450.00. In both tests the device is signed in as the manager, and the
// typed PIN decides who is at work. Results are read twice: from the window, and from the tables
// through `admin`.
class FlotillaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        gerente = nuevoId();
        crearPerfil(gerente, {{"display_name", "Héctor Flotilla"}, {"rol", "fleet_manager"}});
        flotilla = nuevoId();
        // The fleet row carries the PIN that the manager types. It must differ from the operator's
        // 135797 in the second test, or the PIN could not tell the two people apart.
        admin->from("flotillas")
            .insert({{"id", flotilla.toStdString()},
                     {"id_administrador", gerente.toStdString()},
                     {"nombre", "Relámpago"},
                     {"pin_acceso", kPinFlotilla}})
            .execute();
        chofer = nuevoId();
        crearPerfil(chofer, {{"display_name", "Memo Rivas"}, {"rol", "repartidor"}});
        // He is the fleet's one driver, so the total shown on the view equals his debt, and
        // waiting for one row is enough to know that the list has loaded.
        admin->from("repartidores")
            .insert({{"id", chofer.toStdString()},
                     {"id_flotilla", flotilla.toStdString()},
                     {"estado_aprobacion", "aprobado"},
                     {"deuda_plataforma", 450.00}})
            .execute();
    }
    static constexpr const char* kPinFlotilla = "246813";
    QString gerente;
    QString flotilla;
    QString chofer;
};

TEST_F(FlotillaProgramaTest, TheManagerRecordsADriversCutOnce) {
    // The device session must exist before the program starts, since the program is expected to
    // open on the PIN screen straight away.
    signDeviceIn(gerente);
    const auto programa = arrancar();
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)), kPinFlotilla);
    ui::FlotillaEmpleadosView* vista = nullptr;
    // The view is looked up afresh on each poll, because it may not exist until the PIN is
    // accepted. When the wait succeeds, `vista` holds the pointer that the rest of the test uses.
    ASSERT_TRUE(waitUntil(
        [&] {
            vista = programa->window.findChild<ui::FlotillaEmpleadosView*>();
            return vista != nullptr && vista->isVisible() && !vista->cargando() && vista->repartidores().size() == 1;
        },
        std::chrono::seconds(20)));
    EXPECT_EQ(vista->total()->text(), u"$450.00 MXN"_s);
    saveScreenshot(programa->window, u"flotilla_programa_vista"_s);

    QTest::mouseClick(vista->tarjeta(chofer)->findChild<QPushButton*>(u"hacerCorte"_s), Qt::LeftButton);
    QDialog* corte = nullptr;
    // The assignment inside the condition keeps the dialog as soon as it appears, so no second
    // lookup is needed.
    ASSERT_TRUE(waitUntil([&] { return (corte = vista->findChild<QDialog*>(u"corteRepartidor"_s)) != nullptr; }));
    QTest::qWait(QApplication::doubleClickInterval() + 50); // past the dialog's click guard
    auto* monto = corte->findChild<QLineEdit*>(u"montoRecibido"_s);
    // Selecting the text first makes the typed amount replace whatever the field already holds.
    monto->selectAll();
    QTest::keyClicks(monto, u"200.50"_s);
    saveScreenshot(*corte, u"flotilla_programa_corte"_s);
    auto* confirmar = corte->findChild<QPushButton*>(u"confirmarCorte"_s);
    // Both clicks go to the same button with no wait between them, so the second comes before the
    // first cut can be seen to have finished.
    QTest::mouseClick(confirmar, Qt::LeftButton);
    QTest::mouseClick(confirmar, Qt::LeftButton);
    // 450.00 less 200.50 is 249.50. A second cut would bring the total to 49.00.
    ASSERT_TRUE(waitUntil([&] { return vista->total()->text() == u"$249.50 MXN"_s; }, std::chrono::seconds(15)))
        << vista->total()->text().toStdString();
    EXPECT_TRUE(avisos(&programa->window).contains(u"Corte registrado por $200.50 MXN."_s))
        << avisos(&programa->window).join(u"|"_s).toStdString();
    // The total could be right while the table held an extra row, so the cuts themselves are
    // counted as well.
    const Json cortes =
        admin->from("cortes_repartidor_flotilla").select("monto").eq("id_repartidor", chofer.toStdString()).execute();
    ASSERT_EQ(cortes.size(), 1u);
    saveScreenshot(programa->window, u"flotilla_programa_despues"_s);

    // The application's side drawer behind the menu button.
    auto* raiz = programa->window.findChild<ui::FlotillaRaiz*>();
    ASSERT_NE(raiz, nullptr);
    QTest::mouseClick(vista->findChild<QToolButton*>(u"menuFlotilla"_s), Qt::LeftButton);
    // The menu button sits in the staff view while the drawer belongs to `FlotillaRaiz`, so this
    // checks that the click travels from one to the other.
    EXPECT_TRUE(raiz->cajonAbierto());
    saveScreenshot(programa->window, u"flotilla_programa_cajon"_s);
}

TEST_F(FlotillaProgramaTest, AnOperatorLandsOnTheViewAndTheManagersWritesAreRefused) {
    // The operator's row is added before the program starts, so the PIN is already known to the
    // server when it is typed.
    admin->from("operadores_flotilla")
        .insert({{"id_flotilla", flotilla.toStdString()}, {"nombre", "Karla Mostrador"}, {"pin_acceso", "135797"}})
        .execute();
    signDeviceIn(gerente);
    const auto programa = arrancar();
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(programa->gates)), "135797");
    ui::FlotillaEmpleadosView* vista = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            vista = programa->window.findChild<ui::FlotillaEmpleadosView*>();
            return vista != nullptr && vista->isVisible() && !vista->cargando() && vista->repartidores().size() == 1;
        },
        std::chrono::seconds(20)));
    // The driver is approved, so this tap asks for a suspension, a write that only the manager may
    // make. The button can be pressed; the refusal comes from the server.
    QTest::mouseClick(vista->tarjeta(chofer)->findChild<QPushButton*>(u"aprobacion"_s), Qt::LeftButton);
    // The notice ends with the text of the error, which varies, so the fixed beginning is looked
    // for in the joined notices. The cut's notice in the test above is matched whole instead.
    ASSERT_TRUE(waitUntil(
        [&] { return avisos(&programa->window).join(u"|"_s).contains(u"Error al actualizar repartidor: "_s); },
        std::chrono::seconds(15)))
        << avisos(&programa->window).join(u"|"_s).toStdString();
    // The notice tells what the person sees; this read shows that the stored state is still the
    // one from `SetUp`.
    EXPECT_EQ(admin->from("repartidores").select("estado_aprobacion").eq("id", chofer).single()["estado_aprobacion"],
              "aprobado");
    saveScreenshot(programa->window, u"flotilla_programa_operador"_s);
}

} // namespace
} // namespace korvel::test
