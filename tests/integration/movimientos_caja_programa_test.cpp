// Cash movements in the running program against the stand-in: from the closing screen a cashier records an
// exit and a tip withdrawal, each authorised with the owner's PIN, stored once and printed on a loopback
// printer; the owner creates a tip jar from the jar card.

#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/widgets/dialogs/campo_concepto_salida.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogo_registrar_movimiento_caja.h"
#include "app/presentation/screens/caja/widgets/dialogs/modal_cajitas_propinas.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace korvel::test {
namespace {

// The window as a user sees it: the pending layout passes run first (each level posts the next).
void captura(QWidget& ventana, const QString& nombre) {
    // A null receiver with the LayoutRequest type delivers that one kind of posted event for every
    // object, so other queued work stays queued while the picture is prepared. The count is fixed,
    // so a layout that keeps asking for another pass cannot hold the test here.
    for (int i = 0; i < 6; ++i) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    saveScreenshot(ventana, nombre);
}

// Both tests follow the same order: prepare rows with `admin`, call signDeviceIn(), start the
// program with arrancar() and reach the closing screen with alCorte(). The program answers
// asynchronously, so the helpers poll instead of reading state once. Helpers that return a pointer
// only record a failure when the wait runs out, so the caller has to assert on the pointer before
// using it.
class MovimientosCajaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // A fatal assertion inside a called function leaves only that function. The wrapper makes
        // SetUp stop too, so no test body runs without its printer.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
    }

    // Signs in with `pin`, opens the register and goes to "Corte de Caja".
    ui::CorteCajaScreen* alCorte(Programa& programa, const QString& pin) {
        // Each wait below covers one step that must finish before the next input is sent: PIN
        // screen, home, opening form, tablet layout, closing screen. A failed wait is recorded and
        // the method goes on.
        auto* gates = programa.gates;
        EXPECT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
        // No button is pressed after the digits. The next wait expects the home screen from typing
        // the PIN alone.
        QTest::keyClicks(shown(gates), pin);
        EXPECT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)));
        EXPECT_TRUE(waitUntil(
            [&] {
                // The opening form has to be visible and no longer busy before an amount is
                // entered, so finding the widget is not enough.
                auto* a = programa.window.findChild<ui::AperturaCajaScreen*>();
                return a != nullptr && a->isVisible() && !a->ocupado();
            },
            std::chrono::seconds(20)));
        abrirCajaConPrimerMonto(programa.window);
        ui::TabletLayout* shell = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // The layout is looked up again on each poll because it may not exist, or not be
                // shown, until the register has been opened.
                shell = programa.window.findChild<ui::TabletLayout*>();
                return shell != nullptr && shell->isVisible();
            },
            std::chrono::seconds(20)));
        // EXPECT_TRUE does not stop the method, so this check keeps the click below from
        // dereferencing a null layout. The null travels to the caller, where ASSERT_NE ends the
        // test.
        if (shell == nullptr) {
            return nullptr;
        }
        QTest::mouseClick(shell->rail()->tile(u"cash"_s), Qt::LeftButton);
        ui::CorteCajaScreen* corte = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                corte = programa.window.findChild<ui::CorteCajaScreen*>();
                // Ready means shown, with its totals loaded and the movement button built. The
                // first test clicks the result of findChild for that button without checking it
                // for null.
                return corte != nullptr && corte->isVisible() && !corte->esperandoTotales() &&
                       corte->findChild<QPushButton*>(u"botonMovimiento"_s) != nullptr;
            },
            std::chrono::seconds(20)));
        return corte;
    }

    // Finds the dialog by type alone. A test that opens it twice must first wait until the earlier
    // one has been destroyed, or this could hand back the old instance.
    ui::DialogoRegistrarMovimientoCaja* dialogo(Programa& programa) {
        ui::DialogoRegistrarMovimientoCaja* d = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                d = programa.window.findChild<ui::DialogoRegistrarMovimientoCaja*>();
                return d != nullptr && d->isVisible();
            },
            std::chrono::seconds(20)));
        return d;
    }

    // Returns a visible widget with the given object name, for names that several widgets may
    // share or that a hidden copy may carry. If more than one is visible, the last in findChildren
    // order wins. After ten seconds without a match it records a failure that prints the name, and
    // returns null.
    template <typename W>
    W* visible(QWidget* dentro, const QString& nombre) {
        W* w = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Starting each poll from null makes the answer depend on the current pass alone.
                w = nullptr;
                for (W* c : dentro->findChildren<W*>(nombre)) {
                    if (c->isVisible()) {
                        w = c;
                    }
                }
                return w != nullptr;
            },
            std::chrono::seconds(10)))
            << nombre.toStdString();
        return w;
    }

    // The owner's PIN on the authorisation card.
    void autorizar(Programa& programa) {
        // ASSERT_TRUE needs a function that returns void, and it ends only this helper, so callers
        // wrap the call in ASSERT_NO_FATAL_FAILURE. The helper returns once the button is clicked;
        // the effect of the authorisation has to be awaited separately.
        ui::DialogoAutorizacionAdmin* pin = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                pin = programa.window.findChild<ui::DialogoAutorizacionAdmin*>();
                return pin != nullptr && pin->isVisible();
            },
            std::chrono::seconds(20)));
        QTest::keyClicks(pin->campoPin(), QString::fromLatin1(kPin));
        QTest::mouseClick(pin->botonAutorizar(), Qt::LeftButton);
    }

    // Queries the table through `admin` on every call, so the tests compare what was stored and
    // not what the screen shows. Ordering by creation time puts the exit at index 0 and the later
    // tip withdrawal at index 1.
    Json movimientos() const {
        return admin->from("movimientos_caja")
            .select("*")
            .eq("id_negocio", negocio.toStdString())
            .order("creado_en")
            .execute();
    }
};

// Two movements go through one closing screen. The cashier's PIN signs in, while the owner's PIN
// authorises each movement.
TEST_F(MovimientosCajaProgramaTest, ACashierRecordsAnAuthorisedExitAndATipWithdrawalThatArePrinted) {
    crearEmpleado("Lupita", "cajero", "615243");
    // The jar is inserted before the program starts, so the closing screen can offer its
    // withdrawal button. Its id is kept to check the tag in the stored concept.
    const Json cajita = admin->from("cajitas_propinas")
                            .insert({{"id_negocio", negocio.toStdString()}, {"nombre", "Meseros"}})
                            .select()
                            .single();
    const std::string idCajita = cajita["id_cajita"].get<std::string>();
    // The spy is attached before the program starts so that no job is missed. Its count runs
    // through the whole test.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::CorteCajaScreen* corte = alCorte(*programa, u"615243"_s);
    ASSERT_NE(corte, nullptr);

    // "Entrada/salida": an exit of 10.50 for ice, authorised by the owner.
    QTest::mouseClick(corte->findChild<QPushButton*>(u"botonMovimiento"_s), Qt::LeftButton);
    auto* d = dialogo(*programa);
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(visible<QPushButton>(d, u"tipo_salida"_s), Qt::LeftButton);
    // The type must have changed before the rest of the form is filled in, since the click may
    // take effect later.
    ASSERT_TRUE(waitUntil([&] { return d->tipo() == domain::TipoMovimientoCaja::salida; }, std::chrono::seconds(5)));
    QTest::mouseClick(d->campoMonto(), Qt::LeftButton);
    QTest::keyClicks(d->campoMonto(), u"10.50"_s);
    QTest::mouseClick(d->campoConcepto()->campo(), Qt::LeftButton);
    QTest::keyClicks(d->campoConcepto()->campo(), u"Hielo"_s);
    captura(programa->window, u"programa_movimiento_salida"_s);
    QTest::mouseClick(d->botonRegistrar(), Qt::LeftButton);
    ASSERT_NO_FATAL_FAILURE(autorizar(*programa));
    // The row and the print job arrive independently, so each has its own wait.
    ASSERT_TRUE(waitUntil([&] { return movimientos().size() == 1; }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 1; }, std::chrono::seconds(20)));
    Json filas = movimientos();
    EXPECT_EQ(filas[0]["tipo"], "salida");
    // The test never picks a subtype, so this is what a plain exit gets by default.
    EXPECT_EQ(filas[0]["subtipo_salida"], "gasto_general");
    EXPECT_DOUBLE_EQ(filas[0]["monto"].get<double>(), 10.5);
    // The stored concept joins an authorisation prefix with the typed text. The time between them
    // differs on each run, so only the start and the end are compared.
    const QString concepto = QString::fromStdString(filas[0]["concepto"].get<std::string>());
    EXPECT_TRUE(concepto.startsWith(u"[Autorizado por Marisol a las "_s)) << concepto.toStdString();
    EXPECT_TRUE(concepto.endsWith(u"] Hielo"_s)) << concepto.toStdString();
    // Takes the first argument of the first jobStored signal and decodes its bytes at the 80 mm
    // width into the text lines of the voucher.
    const QString voucher = platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                                .decode(trabajos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>().stream)
                                .textLines()
                                .join(u'\n');
    EXPECT_TRUE(voucher.contains(u"10.50"_s)) << voucher.toStdString();
    // Waits for the dialog to be destroyed, not just hidden, because dialogo() searches by type
    // and is called again below.
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::DialogoRegistrarMovimientoCaja*>() == nullptr; },
                          std::chrono::seconds(20)));

    // The jar card's "Retirar": one centavo from "Meseros", authorised, tagged and printed (two copies).
    const int antes = static_cast<int>(trabajos.count());
    QTest::mouseClick(visible<QPushButton>(corte, u"retirarCajita"_s), Qt::LeftButton);
    d = dialogo(*programa);
    ASSERT_NE(d, nullptr);
    // The jar's button opens the same dialog with subtype and concept already filled in, so only
    // the amount is typed.
    EXPECT_EQ(d->subtipo(), u"propina"_s);
    EXPECT_EQ(d->campoConcepto()->campo()->text(), u"Retiro de propinas · Meseros"_s);
    QTest::mouseClick(d->campoMonto(), Qt::LeftButton);
    QTest::keyClicks(d->campoMonto(), u"0.01"_s);
    captura(programa->window, u"programa_movimiento_propina"_s);
    // Return in the amount field submits the form here, where the exit used the button.
    QTest::keyClick(d->campoMonto(), Qt::Key_Return);
    ASSERT_NO_FATAL_FAILURE(autorizar(*programa));
    ASSERT_TRUE(waitUntil([&] { return movimientos().size() == 2; }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= antes + 1; }, std::chrono::seconds(20)));
    filas = movimientos();
    EXPECT_EQ(filas[1]["subtipo_salida"], "propina");
    EXPECT_DOUBLE_EQ(filas[1]["monto"].get<double>(), 0.01);
    const QString retiro = QString::fromStdString(filas[1]["concepto"].get<std::string>());
    // The authorisation prefix comes before the "] ", so the check looks inside the text. The jar
    // id in the closing tag ties the row to this jar and not merely to its name.
    EXPECT_TRUE(
        retiro.contains(u"] Retiro de propinas · Meseros [Cajita:"_s + QString::fromStdString(idCajita) + u"]"_s))
        << retiro.toStdString();
    // The wait above passes as soon as two rows exist. This pause gives a late duplicate time to
    // show up.
    QTest::qWait(300);
    EXPECT_EQ(movimientos().size(), 2u) << "each movement recorded once";
}

TEST_F(MovimientosCajaProgramaTest, TheOwnerCreatesATipJarFromTheClosingScreen) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::CorteCajaScreen* corte = alCorte(*programa, QString::fromLatin1(kPin));
    ASSERT_NE(corte, nullptr);
    QTest::mouseClick(visible<QPushButton>(corte, u"configurarCajitasCard"_s), Qt::LeftButton);
    ui::ModalGestionarCajitasPropinas* gestion = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            gestion = programa->window.findChild<ui::ModalGestionarCajitasPropinas*>();
            return gestion != nullptr && gestion->isVisible();
        },
        std::chrono::seconds(20)));
    QTest::mouseClick(visible<QPushButton>(gestion, u"crearCajita"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return gestion->mostrandoFormulario(); }, std::chrono::seconds(5)));
    EXPECT_TRUE(gestion->esGeneral()) << "a business without a general jar starts there";
    // The blanks around the name are deliberate input: the stored row must read "Cajita Noche"
    // without them.
    QTest::keyClicks(gestion->campoNombre(), u"  Cajita Noche  "_s);
    captura(programa->window, u"programa_cajitas_formulario"_s);
    QTest::mouseClick(visible<QPushButton>(gestion, u"guardarCajita"_s), Qt::LeftButton);
    // The form closes once the save has gone through, so the table is read only after that.
    ASSERT_TRUE(waitUntil([&] { return !gestion->mostrandoFormulario(); }, std::chrono::seconds(20)));
    const Json filas = admin->from("cajitas_propinas").select("*").eq("id_negocio", negocio.toStdString()).execute();
    ASSERT_EQ(filas.size(), 1u);
    EXPECT_EQ(filas[0]["nombre"], "Cajita Noche");
    // A general jar is stored with an empty employee list.
    EXPECT_TRUE(filas[0]["empleados_ids"].empty());
    // The withdrawal button shows that the closing screen behind the dialog has picked up the new
    // jar.
    ASSERT_TRUE(waitUntil([&] { return visible<QPushButton>(corte, u"retirarCajita"_s) != nullptr; },
                          std::chrono::seconds(20)));
    captura(programa->window, u"programa_cajitas_lista"_s);
}

} // namespace
} // namespace korvel::test
