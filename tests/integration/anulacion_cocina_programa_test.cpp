// Cancelling in the running program what the kitchen had already finished: a paid order it finished (a refund)
// gets no cancellation ticket while the refund still books its cash movement and opens the drawer; a single line
// cancelled from the order detail and a table's order cancelled from its sheet tell the kitchen only about the
// lines its feed does not show finished. (An order already delivered follows the same rule:
// tests/domain/anulacion_cocina_test.cpp.)

#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/platform/escpos/decoder.h"
#include "app/presentation/screens/mesas/mesa_ocupada_sheet.h"
#include "app/presentation/screens/mesas/mesas_canvas.h"
#include "app/presentation/screens/mesas/selector_mesas_page.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_cancelar_pedido_motivo.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/mesas_programa.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/log_capture.h"
#include "tests/support/pedido_detalle_lineas.h"
#include "tests/support/pedidos_tablero.h"
#include "tests/support/widget_visible.h"

#include <QCursor>
#include <QGuiApplication>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QSignalSpy>
#include <QStyleHints>

namespace korvel::test {
namespace {

using std::chrono::seconds;
using ui::pedido_detalle::Boton;

// Runs cancellations through the real screens and checks what reached the printer and the
// database. Each test first stores its order, and for an order still in the kitchen also a ticket
// on the realtime feed with some lines marked as prepared; only then does it start the program and
// cancel by clicks. A listener on the virtual printer keeps each job in `trabajos`, and the checks
// search those jobs for cancellation tickets and drawer pulses. Printing and saving finish after
// the click, so results are polled, and a missing ticket is checked only after something else
// shows that the cancellation went through.
class AnulacionCocinaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // One printer for the counter and the kitchen: the drawer hangs from it, the kitchen reads it.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-cocina", "Caja y Cocina", "mixta", true));
        // Paper and a kitchen display: the display says what the kitchen finished.
        admin->from("negocios")
            .update({{"configuracion_modulos", {{"impresoras", true}, {"modo_kds", "mixto"}}}})
            .eq("id", negocio.toStdString())
            .execute();
        // Only the finished order uses this product; two of them make its total of 171. The orders
        // in the kitchen create a product for each dish.
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Torta ahogada"},
                     {"precio_base", 85.5}})
            .execute();
    }

    // A take-away order of two tortas, paid in cash, that the kitchen finished minutes ago.
    QString pedidoTerminado(const QString& folio) {
        // Returns the sale's id, which the test needs to open its card on the board. Nothing is
        // written to the kitchen feed: this order counts as finished by its own state,
        // `preparado`.
        const QString id = nuevoId();
        // Ten minutes ago, but still today: the board lists the day's orders.
        const QDateTime ahora = QDateTime::currentDateTime();
        // At 12:00 this gives 11:50. At 00:05 ten minutes back would be 23:55 of the day before,
        // so the later value, today's 00:00, is taken.
        const QDateTime creado = std::max(ahora.addSecs(-600), ahora.date().startOfDay());
        // The order is paid in full and in cash, so cancelling it has 171 to give back from the
        // register.
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", 171},
                     {"subtotal", 171},
                     {"monto_pagado", 171},
                     {"estado_venta", "Pagada"},
                     {"estado_pedido", "preparado"},
                     {"metodo_pago", "efectivo"},
                     {"tipo_entrega", "llevar"},
                     {"nombre_cliente_mostrador", "Lupita Núñez"},
                     {"creado_en", data::ventas_consultas::instanteUtc(creado).toStdString()}})
            .execute();
        // One line of 2 × 85.5 = 171, in agreement with the total and the amount paid above.
        admin->from("detalles_venta")
            .insert({{"id_venta", id.toStdString()},
                     {"id_producto", producto.toStdString()},
                     {"cantidad", 2},
                     {"precio_unitario", 85.5},
                     {"subtotal", 171}})
            .execute();
        return id;
    }

    // Pairs a line's id with its dish. The same id names the row in the database, the item on the
    // feed and the line on the detail screen.
    struct Platillo {
        QString idDetalle;
        QString nombre;
    };

    // An unpaid order in the kitchen with one line of each dish (each its own product at $42.50), at a table
    // when one is named; its kitchen ticket on the feed with the `terminados` lines prepared there.
    std::vector<Platillo> pedidoEnCocina(const QString& idVenta, const QString& folio, const QStringList& platillos,
                                         const QStringList& terminados, const QString& idMesa = {}) {
        // The total follows from the number of dishes: three give 127.5 and two give 85. Nothing
        // is paid yet, so cancelling this order is no refund.
        Json fila = {{"id_venta", idVenta.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", 42.5 * platillos.size()},
                     {"subtotal", 42.5 * platillos.size()},
                     {"monto_pagado", 0},
                     {"estado_venta", "pendiente_pago"},
                     {"estado_pedido", "recibido"},
                     {"tipo_entrega", idMesa.isEmpty() ? "llevar" : "local"},
                     {"nombre_cliente_mostrador", "Lupita Núñez"},
                     {"creado_en", data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString()}};
        // The table is added only when one is named; a take-away order leaves the column out
        // instead of sending an empty id.
        if (!idMesa.isEmpty()) {
            fila["id_mesa"] = idMesa.toStdString();
        }
        admin->from("ventas").insert(fila).execute();
        // The loop fills two lists in the order of `platillos`: one for the caller, who can then
        // pick a line by position, and one with the drafts that go to the kitchen feed.
        std::vector<Platillo> lineas;
        data::LineasKds enCocina;
        for (const QString& nombre : platillos) {
            const QString idProducto = nuevoId();
            admin->from("productos")
                .insert({{"id", idProducto.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"nombre", nombre.toStdString()},
                         {"precio_base", 42.5}})
                .execute();
            // The id is made here instead of being left to the database, because the feed item
            // below must carry the same one; the kitchen's mark could not be matched to the line
            // otherwise.
            const QString idDetalle = nuevoId();
            admin->from("detalles_venta")
                .insert({{"id_detalle", idDetalle.toStdString()},
                         {"id_venta", idVenta.toStdString()},
                         {"id_producto", idProducto.toStdString()},
                         {"cantidad", 1},
                         {"precio_unitario", 42.5},
                         {"subtotal", 42.5}})
                .execute();
            lineas.push_back({idDetalle, nombre});
            domain::DetalleVentaDraft d;
            d.idDetalle = idDetalle;
            d.idProducto = idProducto;
            d.nombreProducto = nombre;
            d.cantidad = 1;
            enCocina.emplace_back(idDetalle, d);
        }
        // The sale is filled only with what is set here, and it is not the stored row read back;
        // its id and business must match the row above, since they also form the ticket's path.
        domain::Venta v;
        v.idVenta = idVenta;
        v.idNegocio = negocio;
        v.folio = folio;
        v.creadoEn = QDateTime::currentDateTime();
        // This connection belongs to the helper and stands in for the kitchen display. The token
        // is minted once and captured by value, and the callback returns that same one whatever
        // its argument says.
        auto feed = std::make_shared<platform::RealtimeDatabase>(
            http, platform().firebaseDatabaseUrl.toStdString(),
            [t = platform().mintIdToken(uid).toStdString()](bool) -> std::optional<std::string> { return t; });
        // The ticket is published before any item is marked, so that the marks land on items that
        // already exist.
        data::KdsRealtimeDataSource(feed).publicarTicket(enCocina, v, std::nullopt, seconds(10));
        for (const Platillo& p : lineas) {
            // Lines are matched by the exact dish name. A name in `terminados` that is not among
            // the dishes marks nothing.
            if (terminados.contains(p.nombre)) {
                feed->update(data::KdsRealtimeDataSource::rutaTicket(negocio, idVenta) + "/items/" +
                                 p.idDetalle.toStdString(),
                             {{"preparado", true}});
            }
        }
        return lineas;
    }

    // Every job the printer got, in order.
    void escucharImpresora() {
        // Jobs stored before this connection are not collected, so the tests call it before the
        // program starts. Calling it twice in a test would keep each job twice.
        QObject::connect(impresora.get(), &platform::escpos::VirtualPrinter::jobStored,
                         [this](const platform::escpos::VirtualPrinterJob& job) { trabajos.push_back(job); });
    }
    // The text of each cancellation ticket printed so far.
    std::vector<QString> anulaciones() const {
        // Builds the list again from the collected jobs on each call, so polling it sees new
        // tickets. The word is searched in the raw bytes, and only the matching jobs are decoded
        // into text, in which the tests can look for dish names.
        std::vector<QString> textos;
        for (const auto& job : trabajos) {
            if (job.stream.contains("ANULADO")) {
                textos.push_back(platform::escpos::Decoder(platform::escpos::PaperSize::mm80)
                                     .decode(job.stream)
                                     .textLines()
                                     .join(u'\n'));
            }
        }
        return textos;
    }

    // A line's cancellation from the detail: its button, then "Cancelar producto"; waits for the notice.
    static void cancelarLinea(Programa& programa, ui::PedidoDetalleScreen* detalle, const QString& idDetalle) {
        // The detail rebuilt after a change hides the lines it replaces before they go.
        ASSERT_TRUE(waitUntil([&] { return conCancelarLinea(detalle, idDetalle); }, seconds(20)));
        ASSERT_TRUE(tocarCancelarLinea(detalle, idDetalle));
        QMessageBox* confirmar = nullptr;
        ASSERT_TRUE(waitUntil([&] {
            // The box is looked up again on each poll and must be visible, because it does not
            // exist until the click has been handled.
            confirmar = programa.window.findChild<QMessageBox*>(u"confirmarCancelarProducto"_s);
            return confirmar != nullptr && confirmar->isVisible();
        }));
        // Past the double-click guard of a box opened by a click.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        // The helper ends with this click. What follows from it, a notice, a deleted row or a
        // printed ticket, is for the caller to wait for.
        QTest::mouseClick(confirmar->findChild<QPushButton*>(u"aceptarCancelarProducto"_s), Qt::LeftButton);
    }

    const QString producto = nuevoId();
    // Grows through the whole test and is not cleared between steps, so a check counts either the
    // cancellation tickets so far or the difference from an earlier count.
    std::vector<platform::escpos::VirtualPrinterJob> trabajos;
};

bool esAnulacion(const platform::escpos::VirtualPrinterJob& job) {
    return job.stream.contains("ANULADO");
}
// ESC p is the ESC/POS command that sends the pulse to a cash drawer. Only its two leading bytes
// are compared, so the pin and the pulse times that follow do not matter.
bool abreCajon(const platform::escpos::VirtualPrinterJob& job) {
    return job.stream.contains(QByteArray("\x1b\x70", 2));
}

TEST_F(AnulacionCocinaProgramaTest, AFinishedOrderCancelledIsRefundedWithoutACancellationTicket) {
    LogCapture log;
    escucharImpresora();
    QCursor::setPos(4000, 4000);
    const QString idVenta = pedidoTerminado(u"D-77"_s);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // Counts the collected jobs that meet a condition at the moment of the call, so it can be used
    // inside a wait.
    const auto cuantos = [&](bool (*que)(const platform::escpos::VirtualPrinterJob&)) {
        return std::count_if(trabajos.begin(), trabajos.end(), que);
    };
    // Taken before the cancellation, so that a drawer pulse sent on the way to the counter does
    // not pass for the refund's.
    const auto cajonesAntes = cuantos(abreCajon);

    // The order's card on the board, its detail, "Cancelar" with a reason.
    ui::PedidoDetalleScreen* detalle = abrirDetalleDelTablero(programa->window, shell, idVenta);
    ASSERT_NE(detalle, nullptr);
    QPushButton* cancelar = detalle->acciones()->boton(Boton::cancelar);
    ASSERT_NE(cancelar, nullptr);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    ui::DialogoCancelarPedidoMotivo* motivo = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        motivo = programa->window.findChild<ui::DialogoCancelarPedidoMotivo*>();
        return motivo != nullptr && motivo->isVisible();
    }));
    QTest::keyClicks(motivo->findChild<QWidget*>(u"campoMotivo"_s), u"Pedido duplicado"_s);
    QTest::mouseClick(motivo->findChild<QPushButton*>(u"confirmarCancelar"_s), Qt::LeftButton);

    // The refund: its cash movement in the open register and the drawer opened on the counter's printer.
    const auto salidas = [&] {
        // The movement is found by its exact concept, which includes the folio, so other movements
        // of the register, such as its opening, are not counted.
        return admin->from("movimientos_caja")
            .select("*")
            .eq("id_negocio", negocio.toStdString())
            .eq("concepto", "Reembolso por cancelación · pedido #D-77")
            .execute();
    };
    // Exactly one row is expected: a refund booked twice before the check would leave 2 and the
    // wait would run out.
    ASSERT_TRUE(waitUntil([&] { return salidas().size() == 1; }, seconds(20)));
    EXPECT_NEAR(salidas()[0]["monto"].get<double>(), 171, 1e-6);
    EXPECT_TRUE(waitUntil([&] { return cuantos(abreCajon) > cajonesAntes; }, seconds(20)));

    // The kitchen hears nothing: the dish was ready.
    ASSERT_TRUE(waitUntil([&] { return log.joined().contains(u"Sin comanda de anulación"_s); }, seconds(20)));
    // The zero means something only after the log line above: before it, the program might simply
    // not have reached the decision to print.
    EXPECT_EQ(cuantos(esAnulacion), 0);
    EXPECT_EQ(admin->from("ventas").select("*").eq("id_venta", idVenta.toStdString()).execute()[0]["estado_venta"],
              "cancelada");
    saveScreenshot(programa->window, u"anulacion_terminado_reembolso"_s);
}

TEST_F(AnulacionCocinaProgramaTest, ALineCancelledFromTheDetailReachesTheKitchenOnlyWhenItIsNotFinished) {
    escucharImpresora();
    QCursor::setPos(4000, 4000);
    const QString idVenta = nuevoId();
    // Three lines, one for each case: the tostada is finished and gets cancelled, the pozole is
    // unfinished and gets cancelled, and the sope is unfinished and stays on the order.
    const auto lineas = pedidoEnCocina(idVenta, u"D-78"_s, {u"Tostada de tinga"_s, u"Pozole rojo"_s, u"Sope"_s},
                                       {u"Tostada de tinga"_s});
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::PedidoDetalleScreen* detalle = abrirDetalleDelTablero(programa->window, shell, idVenta);
    ASSERT_NE(detalle, nullptr);

    // The tostada the kitchen finished: cancelled from the order, nothing printed in the kitchen.
    ASSERT_NO_FATAL_FAILURE(cancelarLinea(*programa, detalle, lineas[0].idDetalle));
    ASSERT_TRUE(waitUntil([&] { return avisos(&programa->window).contains(u"Producto cancelado exitosamente."_s); },
                          seconds(20)));
    const auto lineasGuardadas = [&] {
        return admin->from("detalles_venta").select("*").eq("id_venta", idVenta.toStdString()).execute().size();
    };
    // The row is really removed, so three lines become two. Waiting for it also gives a wrongly
    // sent ticket some time to arrive before the next check.
    ASSERT_TRUE(waitUntil([&] { return lineasGuardadas() == 2; }, seconds(20)));
    // The text after the check is evaluated only when it fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(anulaciones().empty()) << anulaciones().front().toStdString();

    // The pozole still cooking: its cancellation ticket names it and nothing else.
    ASSERT_TRUE(waitUntil([&] { return detalle->carga()->detalle()->drafts.size() == 2; }, seconds(20)));
    // The pozole's id is read from the reloaded detail, so the click goes to a line the screen
    // holds now. If the dish is not there the id stays empty and the test stops before clicking.
    QString idPozole;
    for (const auto& [id, draft] : detalle->carga()->detalle()->drafts) {
        if (draft.nombreProducto == u"Pozole rojo"_s) {
            idPozole = id;
        }
    }
    ASSERT_FALSE(idPozole.isEmpty());
    ASSERT_NO_FATAL_FAILURE(cancelarLinea(*programa, detalle, idPozole));
    // The count covers the whole test, so reaching one also says that the tostada had no ticket up
    // to this moment.
    ASSERT_TRUE(waitUntil([&] { return anulaciones().size() == 1; }, seconds(20)));
    const QString ticket = anulaciones().front();
    EXPECT_TRUE(ticket.contains(u"Pozole rojo"_s)) << ticket.toStdString();
    EXPECT_FALSE(ticket.contains(u"Tostada de tinga"_s)) << ticket.toStdString();
    // The sope is unfinished too, but nobody cancelled it: the ticket must follow the cancelled
    // line and not everything still cooking.
    EXPECT_FALSE(ticket.contains(u"Sope"_s)) << ticket.toStdString();
    saveScreenshot(programa->window, u"anulacion_linea_detalle"_s);
}

TEST_F(AnulacionCocinaProgramaTest, ATablesOrderCancelledFromItsSheetTellsTheKitchenOnlyWhatItHasNotFinished) {
    escucharImpresora();
    QCursor::setPos(4000, 4000);
    const QString mesa = crearMesa(*admin, negocio, "Mesa 1", "ocupada");
    const QString idVenta = nuevoId();
    // Naming the table makes the order an eat-in one. The returned lines are not needed, since the
    // whole order is cancelled at once.
    pedidoEnCocina(idVenta, u"D-79"_s, {u"Tostada de tinga"_s, u"Pozole rojo"_s}, {u"Tostada de tinga"_s}, mesa);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // The table's sheet, "Gestionar mesa", "Liberar mesa (Motivos)", "Pedido Cancelado", and its confirmation.
    ui::SelectorMesasPage* pagina = abrirMesasDelMostrador(programa->window, shell, mesa);
    ASSERT_NE(pagina, nullptr);
    ASSERT_TRUE(waitUntil(
        [&] { return pagina->canvas()->itemMesa(mesa)->vista().estado == ui::EstadoMostrado::ocupada; }, seconds(20)));
    // Waits for a visible button of that name anywhere in the program and clicks it. Its
    // assertions leave only the lambda, so each call is wrapped to stop the test as well.
    const auto pulsar = [](const QString& nombre) {
        QPushButton* boton = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (boton = widgetVisible<QPushButton>(nombre)) != nullptr; }, seconds(20)))
            << nombre.toStdString();
        // Each of these buttons appears after an earlier click, and a second click within the
        // double-click interval could be taken as part of the first.
        QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
        QTest::mouseClick(boton, Qt::LeftButton);
    };
    // The table is a scene item and not a widget, so its centre is translated from scene to
    // viewport coordinates, and the click goes to the viewport, which receives the view's mouse
    // events.
    auto* item = pagina->canvas()->itemMesa(mesa);
    QTest::mouseClick(pagina->canvas()->viewport(), Qt::LeftButton, {},
                      pagina->canvas()->mapFromScene(item->sceneBoundingRect().center()));
    ASSERT_TRUE(waitUntil(
        [&] {
            // The sheet appears before its order has loaded, so being visible is not enough: its
            // buttons are used only once it is no longer loading.
            auto* hoja = widgetVisible<ui::MesaOcupadaSheet>();
            return hoja != nullptr && !hoja->cargando();
        },
        seconds(20)));
    ASSERT_NO_FATAL_FAILURE(pulsar(u"gestionarMesa"_s));
    ASSERT_NO_FATAL_FAILURE(pulsar(u"liberarMotivos"_s));
    ASSERT_NO_FATAL_FAILURE(pulsar(u"pedidoCancelado"_s));
    QWidget* confirmacion = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (confirmacion = widgetVisible<QWidget>(u"ConfirmacionMesas"_s)) != nullptr; }));
    QTest::qWait(QGuiApplication::styleHints()->mouseDoubleClickInterval() + 50);
    QTest::mouseClick(confirmacion->findChild<QPushButton*>(u"confirmar"_s), Qt::LeftButton);

    // The stored state is polled because the confirmation returns before the cancellation is
    // saved.
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("ventas")
                       .select("*")
                       .eq("id_venta", idVenta.toStdString())
                       .execute()[0]["estado_venta"] == "cancelada";
        },
        seconds(20)));
    // The ticket is awaited separately, as it may arrive after the sale is saved. One ticket
    // serves the whole order, so an order with several unfinished dishes would still be checked
    // against a single text.
    ASSERT_TRUE(waitUntil([&] { return anulaciones().size() == 1; }, seconds(20)));
    const QString ticket = anulaciones().front();
    EXPECT_TRUE(ticket.contains(u"Pozole rojo"_s)) << ticket.toStdString();
    EXPECT_FALSE(ticket.contains(u"Tostada de tinga"_s)) << ticket.toStdString();
    saveScreenshot(programa->window, u"anulacion_mesa_hoja"_s);
}

} // namespace
} // namespace korvel::test
