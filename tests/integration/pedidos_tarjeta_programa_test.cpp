// The orders board's card in the running program against the stand-in: an order the customer placed through the
// consumer app shows the platform's logo, and while an authorisation request of that order waits in the realtime
// tree its card carries "Autorización Pendiente"; once the request is approved the badge goes. Writes
// programa_tarjeta_autorizacion.png.

#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QListView>

namespace korvel::test {
namespace {

class PedidosTarjetaProgramaTest : public ProgramaTest {
protected:
    QString pedidoDeLaApp(const QString& folio) {
        const QString id = nuevoId();
        admin->from("ventas")
            .insert({{"id_venta", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", 180},
                     {"subtotal", 180},
                     {"monto_pagado", 0},
                     {"estado_venta", "pendiente_pago"},
                     {"estado_pedido", "recibido"},
                     {"tipo_entrega", "llevar"},
                     {"sub_tipo_entrega", "pasa"},
                     {"origen_venta", "b2c"},
                     {"nombre_cliente_mostrador", "Mariana Peña"},
                     {"creado_en", data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString()}})
            .execute();
        return id;
    }
    static TarjetaEnTablero tarjetaDe(QWidget* dentro, const QString& idVenta) {
        return tarjetaDonde(dentro, [&](const domain::Venta& v) { return v.idVenta == idVenta; });
    }
};

TEST_F(PedidosTarjetaProgramaTest, AnAppOrderShowsTheLogoAndItsPendingRequestUntilItIsDecided) {
    QCursor::setPos(4000, 4000);
    const QString id = pedidoDeLaApp(u"A-71"_s);
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    QTest::mouseClick(shell->rail()->tile(u"orders"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return static_cast<bool>(tarjetaDe(shell, id)); }, std::chrono::seconds(20)));
    auto tarjeta = tarjetaDe(shell, id);
    EXPECT_FALSE(tarjeta.lista->delegado()->conInsignias(*tarjeta.venta()));
    {
        // Left of the logo's letter: the brand's blue, not the kind's light tint.
        auto* vista = tarjeta.lista->lista();
        const QRect celda = vista->visualRect(vista->model()->index(tarjeta.fila, 0));
        const QColor c = vista->viewport()->grab().toImage().pixelColor(celda.left() + 16 + 5, celda.top() + 12 + 22);
        EXPECT_TRUE(c.blue() > 150 && c.red() < 90) << c.name().toStdString();
    }

    // A waiter asks elsewhere to cancel it: the request reaches the terminal through the realtime tree.
    senalesPara(uid);
    const std::string solicitud = "negocios/" + negocio.toStdString() + "/solicitudes_cancelacion/" + id.toStdString();
    realtime->set(solicitud, Json{{"folio", "A-71"},
                                  {"estado", "pendiente"},
                                  {"tipo", "total"},
                                  {"motivo", "El cliente ya no lo quiere"},
                                  {"solicitadoPor", "Beto"},
                                  {"solicitadoPorId", "mesero-1"},
                                  {"total", 180},
                                  {"creadoEn", QDateTime::currentMSecsSinceEpoch()}});
    ASSERT_TRUE(waitUntil(
        [&] {
            tarjeta = tarjetaDe(shell, id);
            return tarjeta && tarjeta.lista->delegado()->conInsignias(*tarjeta.venta());
        },
        std::chrono::seconds(20)))
        << "the card carries the pending-authorisation badge";
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_tarjeta_autorizacion"_s);

    realtime->update(solicitud, Json{{"estado", "aprobada"}});
    EXPECT_TRUE(waitUntil(
        [&] {
            tarjeta = tarjetaDe(shell, id);
            return tarjeta && !tarjeta.lista->delegado()->conInsignias(*tarjeta.venta());
        },
        std::chrono::seconds(20)))
        << "decided: no badge";
}

} // namespace
} // namespace korvel::test
