// Closing the register in the running program against the stand-in: from the PIN and the cash opening to
// "Corte de Caja" on the rail, the count, the confirmation and the close; one closed cut, its ticket on a
// loopback receipt printer, and the terminal back at the PIN screen.

#include "app/core/utils/formatters.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/caja/corte_caja_screen.h"
#include "app/presentation/screens/caja/widgets/dialogs/dialogos_cierre.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>

namespace korvel::test {
namespace {

// Drives the program's window with synthetic clicks and keys from sign-in to a closed register,
// then checks the result outside the window: the cortes_caja row read through admin, the bytes
// kept by the virtual printer and, for a cashier's close, the alert in the realtime database. The
// steps depend on their order, since each screen appears as the result of the one before. Waits
// poll, and look the widget up again on each try, so a screen built late is found and the pointer
// used afterwards is the one that met the condition. One test closes as the owner, the other as a
// cashier who needs an authorising PIN.
class CierreCajaProgramaTest : public ProgramaTest {
protected:
    // A fatal assertion inside a helper returns from that helper alone. The macro carries the
    // failure up to here, and GoogleTest then skips the test body, so no test runs without its
    // printer.
    void SetUp() override {
        ProgramaTest::SetUp();
        // The business's receipt printer, at the loopback printer.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-prueba", "Caja", "cajero", false));
    }
};

TEST_F(CierreCajaProgramaTest, TheOwnerClosesTheRegisterFromTheRailAndTheCutTicketPrints) {
    // The spy listens before the program starts, so a job printed too early counts as well; the
    // check for exactly one job at the end rests on this.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    // The cast gives null for any other class, which is why the wait for PinLoginScreen comes
    // first.
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)));

    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // findChild gives null until the screen exists, so the pointer is tested before it is
            // used. Waiting for ocupado() to turn false keeps the helper below from clicking on a
            // screen that is still working.
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
        },
        std::chrono::seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // A widget can be in the tree and still hidden, so existing is not enough: clicks on
            // the rail need the layout on show.
            shell = programa->window.findChild<ui::TabletLayout*>();
            return shell != nullptr && shell->isVisible();
        },
        std::chrono::seconds(20)));
    const Json abiertos = admin->from("cortes_caja").select("*").eq("id_negocio", negocio.toStdString()).execute();
    // Fatal, because the next line reads element 0. It also settles that the opening made one cut,
    // which the check after the close compares with.
    ASSERT_EQ(abiertos.size(), 1u);
    // The opening fund is read from the row and not written here as a number, so the expected
    // difference and the ticket line follow whatever first amount the opening helper picks.
    const double fondo = abiertos[0]["fondo_inicial"].get<double>();

    // "Corte de Caja" on the rail opens the closing screen.
    ui::RailTile* tile = shell->rail()->tile(u"cash"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::CorteCajaScreen* corte = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            corte = programa->window.findChild<ui::CorteCajaScreen*>();
            // The open cut shown with its count panel (the state holder may still be loading it).
            return corte != nullptr && corte->isVisible() && !corte->esperandoTotales() &&
                   corte->findChild<QToolButton*>(u"mas_500"_s) != nullptr;
        },
        std::chrono::seconds(20)));

    // Two 500 notes counted, then close and confirm; the owner needs no PIN.
    for (int i = 0; i < 2; ++i) {
        // Looked up afresh on each pass, with pending events handled in between, so the loop does
        // not depend on the button outliving the first click.
        auto* mas = corte->findChild<QToolButton*>(u"mas_500"_s);
        ASSERT_NE(mas, nullptr);
        QTest::mouseClick(mas, Qt::LeftButton);
        QApplication::processEvents();
    }
    saveScreenshot(programa->window, u"programa_corte_caja"_s);
    QTest::mouseClick(corte->findChild<QPushButton*>(u"botonCerrarCaja"_s), Qt::LeftButton);
    ui::ConfirmarCierreDialog* confirmar = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            confirmar = programa->window.findChild<ui::ConfirmarCierreDialog*>();
            return confirmar != nullptr && confirmar->isVisible();
        },
        std::chrono::seconds(20)));
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"siCerrar"_s), Qt::LeftButton);

    // Closed once, the ticket on paper, and the next person signs in with a PIN.
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 1; }, std::chrono::seconds(20)));
    // The row below is read once, without polling, so both the print job and the return to the PIN
    // screen are awaited first.
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    const Json cerrados = admin->from("cortes_caja").select("*").eq("id_negocio", negocio.toStdString()).execute();
    // Still one row: the close updates the cut that was opened and adds no second one.
    ASSERT_EQ(cerrados.size(), 1u);
    EXPECT_EQ(cerrados[0]["estado"], "cerrada");
    EXPECT_DOUBLE_EQ(cerrados[0]["efectivo_contado"].get<double>(), 1000);
    // No sale is made in this test, so the fund is the cash expected and the rest of the count is
    // surplus. With a fund of 300, two 500 notes would give 1000 - 300 = 700.
    EXPECT_DOUBLE_EQ(cerrados[0]["diferencia"].get<double>(), 1000 - fondo);

    // The first index picks the emission, the second its argument: the job itself, carried as a
    // QVariant.
    const auto trabajo = trabajos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    const QStringList lineas =
        platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(trabajo.stream).textLines();
    const std::string texto = lineas.join(u'\n').toStdString();
    // Matches the label at the start of a line and the value at its end, so the padding between
    // the two columns does not matter. A default QString as the value fits any ending, and such a
    // call tests the label alone.
    const auto hay = [&](const QString& etiqueta, const QString& valor) {
        return std::any_of(lineas.begin(), lineas.end(),
                           [&](const QString& l) { return l.startsWith(etiqueta) && l.endsWith(valor); });
    };
    EXPECT_TRUE(hay(u"CORTE DE CAJA"_s, QString())) << texto;
    EXPECT_TRUE(hay(u"Caja: Caja"_s, QString())) << texto;
    EXPECT_TRUE(hay(u"Cajero: Marisol"_s, QString())) << texto;
    // Either form of the amount passes, with or without the thousands separator.
    EXPECT_TRUE(hay(u"EFECTIVO CONTADO:"_s, u"$1,000.00"_s) || hay(u"EFECTIVO CONTADO:"_s, u"$1000.00"_s)) << texto;
    EXPECT_TRUE(hay(u"Fondo Inicial:"_s, core::formatMoney(fondo))) << texto;
    saveScreenshot(programa->window, u"programa_corte_cerrado"_s);
    // The earlier wait ended at the first job. Running the event loop a little longer gives a
    // duplicate ticket time to arrive and be counted.
    QTest::qWait(300);
    EXPECT_EQ(trabajos.count(), 1) << "one cut ticket for one close";
}

// A cashier's close needs a PIN: the owner's, checked by the backend, authorises it.
TEST_F(CierreCajaProgramaTest, ACashierClosesWithTheOwnersPinAndTheTerminalIsBackAtThePin) {
    // Created before the program starts; the id is kept to check later whose name the cut is in.
    const QString cajera = crearEmpleado("Lupita", "cajero", "615243");
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    // Typed straight into the PIN screen, as these are the digits given to crearEmpleado above and
    // not the fixture's own PIN.
    QTest::keyClicks(shown(gates), u"615243"_s);
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"HomeScreen"_s); }, std::chrono::seconds(20)))
        << (shown(gates) ? shown(gates)->objectName().toStdString() : "nothing");

    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
        },
        std::chrono::seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            shell = programa->window.findChild<ui::TabletLayout*>();
            return shell != nullptr && shell->isVisible();
        },
        std::chrono::seconds(20)));
    ui::RailTile* tile = shell->rail()->tile(u"cash"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::CorteCajaScreen* corte = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            corte = programa->window.findChild<ui::CorteCajaScreen*>();
            return corte != nullptr && corte->isVisible() && !corte->esperandoTotales() &&
                   corte->findChild<QToolButton*>(u"mas_200"_s) != nullptr;
        },
        std::chrono::seconds(20)));
    // Checked after the wait for the finished screen; before that, a missing card would prove
    // nothing.
    EXPECT_EQ(corte->findChild<QWidget*>(u"CorteHeroEfectivoCard"_s), nullptr) << "a cashier counts blind";
    QTest::mouseClick(corte->findChild<QToolButton*>(u"mas_200"_s), Qt::LeftButton);
    QApplication::processEvents();
    QTest::mouseClick(corte->findChild<QPushButton*>(u"botonCerrarCaja"_s), Qt::LeftButton);
    ui::ConfirmarCierreDialog* confirmar = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            confirmar = programa->window.findChild<ui::ConfirmarCierreDialog*>();
            return confirmar != nullptr && confirmar->isVisible();
        },
        std::chrono::seconds(20)));
    QTest::mouseClick(confirmar->findChild<QPushButton*>(u"siCerrar"_s), Qt::LeftButton);
    // Unlike the owner's close, confirming does not finish this one: a second dialog has to take
    // the authorising PIN first.
    ui::AutorizacionCierreDialog* pin = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            pin = programa->window.findChild<ui::AutorizacionCierreDialog*>();
            return pin != nullptr && pin->isVisible();
        },
        std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"programa_corte_pin"_s);
    QTest::keyClicks(pin->campoPin(), QString::fromLatin1(kPin));
    QTest::keyClick(pin->campoPin(), Qt::Key_Return);

    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 1; }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    const Json cortes = admin->from("cortes_caja").select("*").eq("id_negocio", negocio.toStdString()).execute();
    ASSERT_EQ(cortes.size(), 1u);
    EXPECT_EQ(cortes[0]["estado"], "cerrada");
    // The cut stays in the name of the cashier who worked the shift, although another person
    // authorised its close.
    EXPECT_EQ(cortes[0]["id_usuario"].get<std::string>(), cajera.toStdString());
    // One click on the 200 button, so the count is 200.
    EXPECT_DOUBLE_EQ(cortes[0]["efectivo_contado"].get<double>(), 200);
    const auto trabajo = trabajos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    const QStringList lineas =
        platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(trabajo.stream).textLines();
    EXPECT_TRUE(lineas.contains(u"Cajero: Lupita"_s)) << lineas.join(u'\n').toStdString();

    // The administrators are told: one alert naming the approver (the PIN's owner) and carrying the cut.
    platform::RealtimeDatabase rtdb(http, platform().firebaseDatabaseUrl.toStdString(),
                                    [t = platform().mintIdToken(uid).toStdString()](bool) { return t; });
    Json alertas;
    // Polled, since the alert lives in another database than the cut and may arrive after the PIN
    // screen is back.
    ASSERT_TRUE(waitUntil(
        [&] {
            alertas = rtdb.get("negocios/" + negocio.toStdString() + "/alertas_admin");
            return alertas.is_object() && !alertas.empty();
        },
        std::chrono::seconds(20)));
    ASSERT_EQ(alertas.size(), 1u);
    // The alert's key is not known beforehand, so the single child is taken by position; the size
    // check above makes that valid.
    const Json& alerta = alertas.begin().value();
    EXPECT_EQ(alerta["tipo"], "cierre_caja");
    EXPECT_EQ(alerta["titulo"], "Cierre de Caja Realizado");
    // The field is called cajeroId but holds the approver's id, uid, not that of the cashier in
    // cajera.
    EXPECT_EQ(alerta["cajeroId"], uid.toStdString());
    const std::string aprobador = alerta["cajeroNombre"].get<std::string>();
    EXPECT_FALSE(aprobador.empty());
    // The name comes from the alert itself, so this checks that both fields agree. The prefix
    // stops at "(Dif: " and leaves the amount after it open.
    EXPECT_TRUE(
        QString::fromStdString(alerta["motivo"].get<std::string>())
            .startsWith(u"Cierre de turno autorizado por "_s + QString::fromStdString(aprobador) + u" (Dif: "_s))
        << alerta.dump();
    // Ties the alert to this very cut, so a reader of the alert can find the row.
    EXPECT_EQ(alerta["metadata"]["id_corte"], cortes[0]["id_corte"]);
    EXPECT_DOUBLE_EQ(alerta["metadata"]["efectivo_contado"].get<double>(), 200);
}

} // namespace
} // namespace korvel::test
