// A cashier at the running program against the stand-in opens a paid order from the board: the wide header with
// its pills, a reprint of the receipt that lands in the virtual printer, and a line cancelled only after an
// administrator's PIN (a wrong PIN changes nothing), with the refund booked once on the edited order, also when
// the same line is cancelled again from a stale copy: that repeat hands no cash over and logs nothing new. Writes
// programa_detalle_cajero_*.png.

#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/platform/escpos/decoder.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_header.h"
#include "app/presentation/widgets/pos/dialogs/dialogos_pin.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/pedido_detalle_lineas.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QSignalSpy>
#include <QToolButton>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Seeds two products and a paid order straight through the admin client, then drives the running
// program with clicks and keys and checks the outcome in the stored rows, the screen and the
// virtual printer. The reading helpers ask the backend anew at each call, so a check sees what was
// stored and not what a widget still holds. pedirCancelacion serves both cancellations: the first
// starts from the button on screen, the second from a direct call with data kept from before the
// first. The ids of the products and lines belong to the fixture, which lets the seeding, the
// clicks and the checks name the same rows.
class PedidoDetalleCajeroProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // A fatal failure inside a called function leaves just that function, so this wrapper is
        // what ends SetUp when the printer does not connect.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-detalle", "Caja", "cajero", false));
        // Both tuples must have the same type to share one braced list, hence 85.0 and not 85. The
        // prices add up to the $95.50 that pedidoPagado charges.
        for (const auto& [id, nombre, precio] :
             {std::tuple{torta, "Torta ahogada", 85.0}, std::tuple{agua, "Agua de jamaica", 10.50}}) {
            admin->from("productos")
                .insert({{"id", id.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"nombre", nombre},
                         {"precio_base", precio}})
                .execute();
        }
    }

    // A dine-in order of a torta and a jamaica, paid in cash: $95.50.
    QString pedidoPagado(const QString& folio) {
        // The order gets a new id at each call, while its lines use the fixture's fixed ids. Call
        // this once per test: a second order would carry the same line ids.
        const QString id = nuevoId();
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", 95.50},
                     {"subtotal", 95.50},
                     {"monto_pagado", 95.50},
                     {"metodo_pago", "efectivo"},
                     {"estado_venta", "Pagada"},
                     {"estado_pedido", "preparado"},
                     {"tipo_entrega", "local"},
                     {"nombre_cliente_mostrador", "Lupita Núñez"},
                     {"creado_en", data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString()}})
            .execute();
        // The lines go in after the order row, because they point at it through id_venta. With a
        // quantity of 1, the unit price is also the line's subtotal: 85 + 10.50 = 95.50.
        for (const auto& [linea, producto, precio] :
             {std::tuple{lineaTorta, torta, 85.0}, std::tuple{lineaAgua, agua, 10.50}}) {
            admin->from("detalles_venta")
                .insert({{"id_detalle", linea.toStdString()},
                         {"id_venta", id.toStdString()},
                         {"id_producto", producto.toStdString()},
                         {"cantidad", 1},
                         {"precio_unitario", precio},
                         {"subtotal", precio}})
                .execute();
        }
        return id;
    }

    // Takes the first row of the answer, so the id must belong to an order already inserted.
    Json venta(const QString& id) {
        return admin->from("ventas").select("*").eq("id_venta", id.toStdString()).execute()[0];
    }
    // The size of the returned array is the number of refunds booked on the order, which is how
    // the test tells one refund from two.
    Json reembolsos(const QString& id) {
        return admin->from("movimientos_caja")
            .select("*")
            .eq("id_venta", id.toStdString())
            .eq("tipo", "reembolso")
            .execute();
    }

    // The line's cancel button, its confirmation and the administrator's PIN dialog; none when a step did not come.
    static ui::DialogoAutorizacionAdmin* pedirCancelacion(Programa& programa, ui::PedidoDetalleScreen* detalle,
                                                          const QString& idDetalle,
                                                          const std::function<void()>& pulsar) {
        // The caller decides how the cancellation starts; from here on the confirmation and the
        // PIN are the same for a pressed button and for a direct call.
        pulsar();
        QMessageBox* confirmar = nullptr;
        if (!waitUntil([&] {
                confirmar = detalle->findChild<QMessageBox*>(u"confirmarCancelarProducto"_s);
                return confirmar != nullptr && confirmar->isVisible();
            })) {
            // The ASSERT macros need a function that returns void. This one returns a pointer, so
            // it records the failure and hands back null for the caller to assert on.
            ADD_FAILURE() << "no confirmation for " << idDetalle.toStdString();
            return nullptr;
        }
        // Outlasts the double-click interval, so that this press does not pair up with the one
        // before it. With an interval of 400 ms the wait is 420 ms.
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        QTest::mouseClick(confirmar->findChild<QPushButton*>(u"aceptarCancelarProducto"_s), Qt::LeftButton);
        ui::DialogoAutorizacionAdmin* pin = nullptr;
        if (!waitUntil([&] {
                // Searched from the window, unlike the confirmation, which is looked up below the
                // detail screen.
                pin = programa.window.findChild<ui::DialogoAutorizacionAdmin*>();
                return pin != nullptr && pin->isVisible();
            })) {
            ADD_FAILURE() << "no PIN dialog";
            return nullptr;
        }
        QTest::qWait(QApplication::doubleClickInterval() + 20);
        return pin;
    }

    // GoogleTest builds a new fixture object for each test, so these ids are new each time, and
    // they exist before SetUp inserts the products.
    const QString torta = nuevoId();
    const QString agua = nuevoId();
    const QString lineaTorta = nuevoId();
    const QString lineaAgua = nuevoId();
};

// One long run in which each stage builds on the last: sign in, open the cash drawer, open the
// order, print, fail with a wrong PIN, cancel with the right one, then repeat the cancellation
// with the old data.
TEST_F(PedidoDetalleCajeroProgramaTest, ACashierReprintsAndCancelsALineOnlyWithTheOwnersPinAndTheRefundIsBookedOnce) {
    crearEmpleado("Lupita", "cajero", "615243");
    // Stored before the program starts, so the order is already there when the board loads.
    const QString idVenta = pedidoPagado(u"D-61"_s);
    // A spy records just the signals sent after it is created, so it has to exist before the
    // receipt is printed.
    QSignalSpy trabajos(impresora.get(), &platform::escpos::VirtualPrinter::jobStored);
    // A pointer resting over the window could leave a hover look in the screenshots, so it is sent
    // far away.
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, seconds(20)));
    // The same digits given to crearEmpleado above, so the session belongs to the cashier and not
    // to the owner.
    QTest::keyClicks(shown(gates), u"615243"_s);
    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            // Looked up again at each poll, since the screen may not exist yet. The null check has
            // to stand before the calls on the pointer.
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return showing(gates, u"HomeScreen"_s) && apertura != nullptr && apertura->isVisible() &&
                   !apertura->ocupado();
        },
        seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::TabletLayout* shell = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            shell = programa->window.findChild<ui::TabletLayout*>();
            return shell != nullptr && shell->isVisible();
        },
        seconds(30)));
    ui::PedidoDetalleScreen* detalle = abrirDetalleDelTablero(programa->window, shell, idVenta);
    ASSERT_NE(detalle, nullptr);
    // Waits for both lines to be loaded; the cancellation further down copies these drafts.
    ASSERT_TRUE(waitUntil([&] { return detalle->carga()->detalle()->drafts.size() == 2; }, seconds(20)));

    // The wide header: folio, pills and when it was taken. (A reload rebuilds it: it is looked up each time.)
    const auto cabecera = [&]() -> ui::PedidoHeaderDesktop* {
        // Skips hidden headers, so that the texts and the print button come from the one on
        // screen.
        for (auto* h : detalle->findChildren<ui::PedidoHeaderDesktop*>()) {
            if (h->isVisible()) {
                return h;
            }
        }
        return nullptr;
    };
    // Gives an empty string when the header or the label is absent, so the comparison fails with a
    // readable message instead of crashing.
    const auto texto = [&](const QString& nombre) {
        auto* h = cabecera();
        auto* l = h != nullptr ? h->findChild<QLabel*>(nombre) : nullptr;
        return l != nullptr ? l->text() : QString();
    };
    ASSERT_TRUE(waitUntil([&] { return cabecera() != nullptr; }));
    // The pills show words for the stored values: "preparado" reads "Listo", and "Pagada" with
    // "efectivo" reads "Pagada · EFECTIVO". The creation text is matched by its start alone,
    // because the rest changes with the time of the run.
    EXPECT_EQ(texto(u"detalleFolio"_s), u"#D-61"_s);
    EXPECT_EQ(texto(u"pildoraTipoTexto"_s), u"Local"_s);
    EXPECT_EQ(texto(u"pildoraEstadoTexto"_s), u"Listo"_s);
    EXPECT_EQ(texto(u"pildoraCobroTexto"_s), u"Pagada · EFECTIVO"_s);
    EXPECT_TRUE(texto(u"detalleCreado"_s).startsWith(u"Creado el "_s));
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_detalle_cajero_abierto"_s);

    // "Imprimir" → "Imprimir Ticket de Caja": the receipt in the virtual printer.
    QPointer<ui::PedidoHeaderDesktop> header = cabecera();
    ASSERT_NE(header, nullptr);
    QTest::mouseClick(header->findChild<QToolButton*>(u"headerImprimir"_s), Qt::LeftButton);
    QPointer<QMenu> menu;
    // Both are QPointers, which turn null when their widget is deleted. If a reload replaces the
    // header meanwhile, the wait runs out instead of touching a dead widget.
    ASSERT_TRUE(waitUntil([&] { return header && (menu = header->menuImpresion()) && menu->isVisible(); }));
    saveScreenshot(programa->window, u"programa_detalle_cajero_menu_imprimir"_s);
    QTest::mouseClick(menu->findChild<QWidget*>(u"imprimir_caja"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return trabajos.count() >= 1; }, seconds(20)));
    // First recorded signal, first argument: the stored print job.
    const auto trabajo = trabajos.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    // Turns the raw printer bytes back into lines of text, joined into one string so that the
    // folio and the product can be looked for wherever they were printed.
    const QString recibo =
        platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(trabajo.stream).textLines().join(u'\n');
    EXPECT_TRUE(recibo.contains(u"D-61"_s)) << recibo.toStdString();
    EXPECT_TRUE(recibo.contains(u"Agua de jamaica"_s)) << recibo.toStdString();

    // The jamaica out: a wrong PIN changes nothing.
    const domain::Venta antes = detalle->carga()->detalle()->venta;
    const auto lineas = detalle->carga()->detalle()->drafts;
    // Used twice: here the line must offer its cancel button, and after the edit the button must
    // be gone.
    const auto conBoton = [&] { return conCancelarLinea(detalle, lineaAgua); };
    ASSERT_TRUE(conBoton());
    auto* pin =
        pedirCancelacion(*programa, detalle, lineaAgua, [&] { EXPECT_TRUE(tocarCancelarLinea(detalle, lineaAgua)); });
    ASSERT_NE(pin, nullptr);
    QTest::keyClicks(pin->campoPin(), u"111111"_s);
    QTest::keyClick(pin->campoPin(), Qt::Key_Return);
    // Both conditions are needed. Right after Return the check may not have begun, and then "not
    // verifying" alone would already be true with no error shown.
    ASSERT_TRUE(waitUntil([&] { return !pin->verificando() && !pin->error().isEmpty(); }, seconds(20)));
    saveScreenshot(programa->window, u"programa_detalle_cajero_pin_incorrecto"_s);
    // Asks the backend rather than the screen: the total and both lines must still be stored as
    // they were.
    EXPECT_DOUBLE_EQ(venta(idVenta)["total"].get<double>(), 95.50);
    EXPECT_EQ(admin->from("detalles_venta").select("*").eq("id_venta", idVenta.toStdString()).execute().size(), 2u);

    // The owner's PIN: the line goes, the order costs 85 and 10.50 goes back in cash, once.
    pin->campoPin()->clear();
    // The dialog stays open after a wrong PIN, so the same pointer is used. Typed keys add to what
    // the field holds, hence the clear just before.
    QTest::keyClicks(pin->campoPin(), QString::fromLatin1(kPin));
    QTest::keyClick(pin->campoPin(), Qt::Key_Return);
    // The refund is the event to wait for. The checks below read at once and so rely on the edited
    // order being stored before its refund: 95.50 - 10.50 = 85.
    ASSERT_TRUE(waitUntil([&] { return reembolsos(idVenta).size() == 1; }, seconds(20)));
    EXPECT_DOUBLE_EQ(venta(idVenta)["total"].get<double>(), 85);
    EXPECT_DOUBLE_EQ(venta(idVenta)["monto_pagado"].get<double>(), 85);
    EXPECT_EQ(admin->from("detalles_venta").select("*").eq("id_venta", idVenta.toStdString()).execute().size(), 1u);
    EXPECT_DOUBLE_EQ(reembolsos(idVenta)[0]["monto"].get<double>(), 10.50);
    // Waiting for this message also matters further on: its bar has to exist by the time the bars
    // are marked, or it would count as a message of the repeat.
    ASSERT_TRUE(waitUntil(
        [&] { return avisos(&programa->window).contains(u"Devuelve $10.50 en efectivo al cliente (pedido #D-61)"_s); },
        seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return !detalle->procesando() && !conBoton(); }, seconds(20)))
        << "the detail shows the edited order";
    saveScreenshot(programa->window, u"programa_detalle_cajero_linea_cancelada"_s);
    const Json registro = admin->from("registro_actividad")
                              .select("*")
                              .eq("id_venta", idVenta.toStdString())
                              .eq("tipo_evento", "cancelacion_parcial")
                              .execute();
    // Fatal on purpose, since the lines below read the first entry.
    ASSERT_EQ(registro.size(), 1u);
    EXPECT_EQ(registro[0]["metodo_autorizacion"], "pin");
    EXPECT_TRUE(
        QString::fromStdString(registro[0]["nombre_admin_autorizador"].get<std::string>()).startsWith(u"Marisol"_s))
        << "the PIN's owner approves, not the cashier";
    // The entry keeps two people apart: the cashier who asked and the owner who approved.
    EXPECT_EQ(registro[0]["rol_solicitante"], "cajero");

    // The same line again from the copy shown before (a retry, a second press): the edit answers as the first
    // time and the refund is the same movement, so no cash is handed over again (no "Devuelve" message) and the
    // log keeps its one entry. The run is over once its refund and its log write have ended.
    const domain::DetalleVenta* vieja = nullptr;
    // The pointer found here leads into antes, a constant local copy that lasts until the end of
    // the test, so it stays valid through the repeat.
    for (const auto& l : antes.detalles) {
        if (l.idDetalle == lineaAgua) {
            vieja = &l;
        }
    }
    ASSERT_NE(vieja, nullptr);
    // Marks the bars already there with a dynamic property. Later, a bar without the mark must
    // have come from the repeat.
    for (auto* barra : programa->window.findChildren<ui::SnackBar*>()) {
        barra->setProperty("antesDeRepetir", true);
    }
    // A copy of the screen's services. The wrappers below go into this copy and leave the screen's
    // own set as it was.
    auto servicios = detalle->servicios();
    bool devuelta = false;
    bool registrada = false;
    // The capture takes the original function before the assignment replaces it, so the wrapper
    // calls the original and not itself. The continuation runs in the thread of qApp, the one that
    // polls the flag, and it is skipped if the call fails, which would make the wait below run
    // out.
    servicios.devolucionParcial = [&devuelta,
                                   devolver = servicios.devolucionParcial](QWidget* anfitrion, const domain::Venta& v,
                                                                           double monto, const QString& version) {
        return devolver(anfitrion, v, monto, version).then(qApp, [&devuelta] { devuelta = true; });
    };
    // Must be a reference: with a plain copy the wrapper would never reach the services handed to
    // cancelarItem.
    auto& cancelacion = servicios.acciones.cancelacion;
    cancelacion.registrarEvento =
        [&registrada, registrar = cancelacion.registrarEvento](const ui::RegistroActividadProvider::Evento& e) {
            return registrar(e).then(qApp, [&registrada] { registrada = true; });
        };
    // The edited order no longer shows a button for this line, so the coordinator is called
    // directly with the old line, drafts and order, whose total is still 95.50 while the stored
    // one is 85.
    pin = pedirCancelacion(*programa, detalle, lineaAgua, [&] {
        ui::PedidoDetalleActionsCoordinator::cancelarItem(detalle, *vieja, lineas, antes, servicios, {});
    });
    ASSERT_NE(pin, nullptr);
    QTest::keyClicks(pin->campoPin(), QString::fromLatin1(kPin));
    QTest::keyClick(pin->campoPin(), Qt::Key_Return);
    // Counting before both calls have ended could pass merely because a second refund or entry had
    // not arrived yet.
    ASSERT_TRUE(waitUntil([&] { return devuelta && registrada; }, seconds(20)));
    const Json despues = reembolsos(idVenta);
    ASSERT_EQ(despues.size(), 1u) << despues.dump();
    EXPECT_DOUBLE_EQ(despues[0]["monto"].get<double>(), 10.50);
    EXPECT_DOUBLE_EQ(venta(idVenta)["total"].get<double>(), 85);
    QStringList repetidos;
    for (auto* barra : programa->window.findChildren<ui::SnackBar*>()) {
        // A bar that was never marked has no such property, which reads as false.
        if (!barra->property("antesDeRepetir").toBool() && barra->text().startsWith(u"Devuelve"_s)) {
            repetidos << barra->text();
        }
    }
    EXPECT_TRUE(repetidos.isEmpty()) << repetidos.join(u" | "_s).toStdString();
    EXPECT_EQ(admin->from("registro_actividad")
                  .select("*")
                  .eq("id_venta", idVenta.toStdString())
                  .eq("tipo_evento", "cancelacion_parcial")
                  .execute()
                  .size(),
              1u);
}

} // namespace
} // namespace korvel::test
