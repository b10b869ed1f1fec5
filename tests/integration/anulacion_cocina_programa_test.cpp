// Cancelling in the running program a paid order the kitchen had already finished (a refund): no cancellation
// ticket reaches the kitchen's printer, while the refund still books its cash movement and opens the drawer. (An
// order already delivered follows the same rule: tests/domain/anulacion_cocina_test.cpp.)

#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_cancelar_pedido_motivo.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/log_capture.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QLineEdit>
#include <QListView>
#include <QSignalSpy>

namespace korvel::test {
namespace {

using std::chrono::seconds;
using ui::pedido_detalle::Boton;

class AnulacionCocinaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // One printer for the counter and the kitchen: the drawer hangs from it, the kitchen reads it.
        ASSERT_NO_FATAL_FAILURE(conectarImpresora("caja-cocina", "Caja y Cocina", "mixta", true));
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Torta ahogada"},
                     {"precio_base", 85.5}})
            .execute();
    }

    // A take-away order of two tortas, paid in cash, that the kitchen finished minutes ago.
    QString pedidoTerminado(const QString& folio) {
        const QString id = nuevoId();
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
                     {"creado_en",
                      data::ventas_consultas::instanteUtc(QDateTime::currentDateTime().addSecs(-600)).toStdString()}})
            .execute();
        admin->from("detalles_venta")
            .insert({{"id_venta", id.toStdString()},
                     {"id_producto", producto.toStdString()},
                     {"cantidad", 2},
                     {"precio_unitario", 85.5},
                     {"subtotal", 171}})
            .execute();
        return id;
    }

    const QString producto = nuevoId();
};

bool esAnulacion(const platform::escpos::VirtualPrinterJob& job) {
    return job.stream.contains("ANULADO");
}
bool abreCajon(const platform::escpos::VirtualPrinterJob& job) {
    return job.stream.contains(QByteArray("\x1b\x70", 2));
}

TEST_F(AnulacionCocinaProgramaTest, AFinishedOrderCancelledIsRefundedWithoutACancellationTicket) {
    LogCapture log;
    std::vector<platform::escpos::VirtualPrinterJob> trabajos;
    QObject::connect(impresora.get(), &platform::escpos::VirtualPrinter::jobStored,
                     [&trabajos](const platform::escpos::VirtualPrinterJob& job) { trabajos.push_back(job); });
    QCursor::setPos(4000, 4000);
    const QString idVenta = pedidoTerminado(u"D-77"_s);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    const auto cuantos = [&](bool (*que)(const platform::escpos::VirtualPrinterJob&)) {
        return std::count_if(trabajos.begin(), trabajos.end(), que);
    };
    const auto cajonesAntes = cuantos(abreCajon);

    // The order's card on the board, its detail, "Cancelar" with a reason.
    QTest::mouseClick(shell->rail()->tile(u"orders"_s), Qt::LeftButton);
    TarjetaEnTablero tarjeta;
    ASSERT_TRUE(waitUntil(
        [&] {
            return bool(tarjeta = tarjetaDonde(shell, [&](const domain::Venta& v) { return v.idVenta == idVenta; }));
        },
        seconds(20)));
    auto* vista = tarjeta.lista->lista();
    const QRect celda = vista->visualRect(vista->model()->index(tarjeta.fila, 0));
    QTest::mouseClick(vista->viewport(), Qt::LeftButton, {}, QPoint(celda.center().x(), celda.top() + 24));
    ui::PedidoDetalleScreen* detalle = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            detalle = programa->window.findChild<ui::PedidoDetalleScreen*>();
            return detalle != nullptr && detalle->isVisible() && detalle->acciones() != nullptr &&
                   detalle->carga()->detalle() && detalle->carga()->detalle()->venta.idVenta == idVenta;
        },
        seconds(20)));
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
        return admin->from("movimientos_caja")
            .select("*")
            .eq("id_negocio", negocio.toStdString())
            .eq("concepto", "Reembolso por cancelación · pedido #D-77")
            .execute();
    };
    ASSERT_TRUE(waitUntil([&] { return salidas().size() == 1; }, seconds(20)));
    EXPECT_NEAR(salidas()[0]["monto"].get<double>(), 171, 1e-6);
    EXPECT_TRUE(waitUntil([&] { return cuantos(abreCajon) > cajonesAntes; }, seconds(20)));

    // The kitchen hears nothing: the dish was ready.
    ASSERT_TRUE(waitUntil([&] { return log.joined().contains(u"Sin comanda de anulación"_s); }, seconds(20)));
    EXPECT_EQ(cuantos(esAnulacion), 0);
    EXPECT_EQ(admin->from("ventas").select("*").eq("id_venta", idVenta.toStdString()).execute()[0]["estado_venta"],
              "cancelada");
    saveScreenshot(programa->window, u"anulacion_terminado_reembolso"_s);
}

} // namespace
} // namespace korvel::test
