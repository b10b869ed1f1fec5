// The order detail in the running program against the stand-in: a tap on an order's card on the board opens
// its detail with its lines and money; from there "Cancelar" asks for the reason, a paid delivery opens the
// hand-over to a driver, and "Editar" loads the order into the cart and goes back to the counter. Writes
// programa_detalle_*.png.

#include "app/data/datasources/remote/ventas_consultas.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/pedidos/pedido_detalle_screen.h"
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_acciones.h"
#include "app/presentation/screens/pedidos/widgets/dialogo_cancelar_pedido_motivo.h"
#include "app/presentation/screens/pedidos/widgets/entrega/dialogo_entrega_repartidor.h"
#include "app/presentation/screens/pedidos/widgets/lista/pedidos_lista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/pedidos_tablero.h"

#include <QCursor>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>

namespace korvel::test {
namespace {

using std::chrono::seconds;
using ui::pedido_detalle::Boton;

class PedidoDetalleProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Torta ahogada"},
                     {"precio_base", 85}})
            .execute();
    }

    // An order of two tortas, take-away unpaid, or a delivery already paid by card.
    QString pedido(const QString& folio, bool envioPagado) {
        const QString id = nuevoId();
        Json fila = {{"id_venta", id.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"folio", folio.toStdString()},
                     {"total", envioPagado ? 205 : 170},
                     {"subtotal", 170},
                     {"monto_pagado", envioPagado ? 205 : 0},
                     {"estado_venta", envioPagado ? "Pagada" : "pendiente_pago"},
                     {"estado_pedido", "preparado"},
                     {"tipo_entrega", envioPagado ? "domicilio" : "llevar"},
                     {"nombre_cliente_mostrador", "Lupita Núñez"},
                     {"creado_en", data::ventas_consultas::instanteUtc(QDateTime::currentDateTime()).toStdString()}};
        if (envioPagado) {
            fila["costo_envio"] = 35;
            fila["metodo_pago"] = "tarjeta";
        }
        admin->from("ventas").insert(fila).execute();
        admin->from("detalles_venta")
            .insert({{"id_venta", id.toStdString()},
                     {"id_producto", producto.toStdString()},
                     {"cantidad", 2},
                     {"precio_unitario", 85},
                     {"subtotal", 170}})
            .execute();
        return id;
    }

    // The program from the PIN to the counter, then the board from the rail and a tap on the order's card: the
    // detail once it shows the order (none, with the failure recorded, when a step did not come).
    ui::PedidoDetalleScreen* abrirDesdeElTablero(Programa& programa, const QString& idVenta) {
        ui::TabletLayout* shell = hastaElMostrador(programa);
        if (shell == nullptr) {
            return nullptr;
        }
        return abrirDetalleDelTablero(programa.window, shell, idVenta);
    }

    // The dialog of that kind once it shows over the window, else none.
    template <typename Dialogo>
    static Dialogo* abierto(Programa& programa) {
        Dialogo* dialogo = nullptr;
        waitUntil(
            [&] {
                dialogo = programa.window.findChild<Dialogo*>();
                return dialogo != nullptr && dialogo->isVisible();
            },
            seconds(10));
        return dialogo != nullptr && dialogo->isVisible() ? dialogo : nullptr;
    }

    const QString producto = nuevoId();
};

TEST_F(PedidoDetalleProgramaTest, ACardOpensTheDetailWhoseCancelAsksTheReasonAndWhoseEditLoadsTheCart) {
    QCursor::setPos(4000, 4000);
    const QString idVenta = pedido(u"D-51"_s, false);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PedidoDetalleScreen* detalle = abrirDesdeElTablero(*programa, idVenta);
    ASSERT_NE(detalle, nullptr);
    ASSERT_TRUE(waitUntil([&] { return detalle->carga()->detalle()->drafts.size() == 1; }, seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return detalle->findChild<QLabel*>(u"detalleFolio"_s) != nullptr; }));
    EXPECT_EQ(detalle->findChild<QLabel*>(u"detalleFolio"_s)->text(), u"#D-51"_s);
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_detalle_abierto"_s);

    // "Cancelar": the owner is asked for the reason; backing out changes nothing.
    QPushButton* cancelar = detalle->acciones()->boton(Boton::cancelar);
    ASSERT_NE(cancelar, nullptr);
    QTest::mouseClick(cancelar, Qt::LeftButton);
    auto* motivo = abierto<ui::DialogoCancelarPedidoMotivo>(*programa);
    ASSERT_NE(motivo, nullptr);
    EXPECT_EQ(motivo->findChild<QLabel*>(u"tituloCancelar"_s)->text(), u"Cancelar D-51"_s);
    saveScreenshot(*motivo, u"programa_detalle_motivo"_s);
    QTest::mouseClick(motivo->findChild<QPushButton*>(u"volverCancelar"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        return programa->window.findChild<ui::DialogoCancelarPedidoMotivo*>() == nullptr ||
               !programa->window.findChild<ui::DialogoCancelarPedidoMotivo*>()->isVisible();
    }));
    EXPECT_EQ(admin->from("ventas").select("*").eq("id_venta", idVenta.toStdString()).execute()[0]["estado_venta"],
              "pendiente_pago");

    // "Editar": the order in the cart, and back to the counter.
    QPushButton* editar = detalle->acciones()->boton(Boton::editar);
    ASSERT_NE(editar, nullptr);
    QTest::mouseClick(editar, Qt::LeftButton);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    ASSERT_TRUE(waitUntil([&] { return cart->state().editingVentaId() == idVenta; }, seconds(20)));
    ASSERT_EQ(cart->state().items().size(), 1u);
    EXPECT_EQ(cart->state().items()[0].qty, 2);
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::PedidoDetalleScreen*>() == nullptr; }))
        << "back on the first page, where the cart is";
    QTest::qWait(100);
    saveScreenshot(programa->window, u"programa_detalle_editado"_s);
}

TEST_F(PedidoDetalleProgramaTest, APaidDeliveryIsHandedToADriverFromItsDetail) {
    QCursor::setPos(4000, 4000);
    const QString idVenta = pedido(u"D-52"_s, true);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PedidoDetalleScreen* detalle = abrirDesdeElTablero(*programa, idVenta);
    ASSERT_NE(detalle, nullptr);
    QPushButton* entregar = detalle->acciones()->boton(Boton::entregarARepartidor);
    ASSERT_NE(entregar, nullptr);
    QTest::mouseClick(entregar, Qt::LeftButton);
    auto* dialogo = abierto<ui::DialogoEntregaRepartidor>(*programa);
    ASSERT_NE(dialogo, nullptr);
    EXPECT_DOUBLE_EQ(dialogo->decision().envio, 35);
    saveScreenshot(*dialogo, u"programa_detalle_entrega"_s);
    QTest::keyClicks(dialogo->campoRepartidor(), u"Chuy"_s);
    QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("ventas")
                       .select("*")
                       .eq("id_venta", idVenta.toStdString())
                       .execute()[0]["estado_pedido"] == "entregado";
        },
        seconds(20)));
    // The detail reloads the delivered order: the hand-over is no longer offered.
    ASSERT_TRUE(waitUntil(
        [&] {
            return detalle->carga()->detalle()->venta.estadoPedido == domain::EstadoPedido::entregado &&
                   detalle->acciones() != nullptr && detalle->acciones()->boton(Boton::entregarARepartidor) == nullptr;
        },
        seconds(20)));
}

} // namespace
} // namespace korvel::test
