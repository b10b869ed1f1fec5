// The order card's actions as a table over order state and acting role: the list in order and the primary one.

#include "app/presentation/screens/pedidos/widgets/lista/pedidos_card_acciones.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>

using namespace korvel;
using namespace korvel::ui::pedidos_card;
using domain::EstadoPedido;
using domain::EstadoVenta;
using domain::TipoEntrega;
using domain::UserRole;
using domain::Venta;

namespace {

// Checks which actions an order card offers, and which one is primary, by comparing labels over a
// table of orders and roles. Each row builds its order from a default one through an adjusting
// function, and the loop passes it with the role to construirAcciones and then hands the resulting
// list to accionPrimaria. The order of the labels counts, so a new or moved action shows up in the
// rows it affects. No window or service is involved.
Venta orden(std::function<void(Venta&)> ajuste = {}) {
    Venta v;
    v.idVenta = "v";
    if (ajuste) {
        ajuste(v);
    }
    return v;
}

// Called inside the adjusting functions of the rows, so that payment combines with the other
// changes to the same order.
void pagada(Venta& v) {
    v.estadoVenta = EstadoVenta::pagada;
}

} // namespace

TEST(PedidosCardAccionesTest, ActionsByOrderStateAndRole) {
    struct Caso {
        const char* nombre;
        Venta venta;
        // Empty means that no role is known. Such a user is still offered the charge, but neither
        // editing nor cancelling.
        std::optional<UserRole> rol;
        QStringList acciones;
        // An empty text means that no action is primary.
        QString primaria;
    };
    const std::vector<Caso> casos = {
        {"cashier, unpaid counter order with a phone",
         orden([](Venta& v) { v.telefonoCliente = " 5512345678 "; }),
         UserRole::cajero,
         {"Cobrar", "Precuenta", "WhatsApp", "Copiar datos", "Editar pedido", "Cancelar pedido"},
         "Cobrar"},
        {"waiter, unpaid order with a phone",
         orden([](Venta& v) { v.telefonoCliente = "55"; }),
         UserRole::mesero,
         {"Precuenta", "WhatsApp", "Copiar datos"},
         "Precuenta"},
        {"no role at all, unpaid", orden(), std::nullopt, {"Cobrar", "Precuenta", "Copiar datos"}, "Cobrar"},
        {"cashier, unpaid pick-up in preparation",
         orden([](Venta& v) {
             v.tipoEntrega = TipoEntrega::llevar;
             v.subTipoEntrega = "pasa";
             // Being in preparation adds the step to mark it prepared, yet the charge stays first
             // and primary while the order is unpaid.
             v.estadoPedido = EstadoPedido::enPreparacion;
         }),
         UserRole::cajero,
         {"Cobrar", "Marcar preparado", "Precuenta", "Copiar datos", "Editar pedido", "Cancelar pedido"},
         "Cobrar"},
        {"admin, paid pick-up ready",
         orden([](Venta& v) {
             pagada(v);
             v.tipoEntrega = TipoEntrega::llevar;
             v.subTipoEntrega = "pasa";
             v.estadoPedido = EstadoPedido::preparado;
         }),
         UserRole::admin,
         {"Entregar al cliente", "Copiar datos", "Editar pedido", "Cancelar pedido"},
         "Entregar al cliente"},
        {"paid open table order",
         orden([](Venta& v) {
             pagada(v);
             v.idMesa = "m1";
         }),
         UserRole::cajero,
         {"Limpiar mesa", "Copiar datos", "Editar pedido", "Cancelar pedido"},
         "Limpiar mesa"},
        {"a blank table id is no table",
         orden([](Venta& v) {
             pagada(v);
             // Two blanks do not count as a table, so the row expects the plain delivery action
             // instead of clearing a table.
             v.idMesa = "  ";
         }),
         UserRole::cajero,
         {"Entregar", "Copiar datos", "Editar pedido", "Cancelar pedido"},
         "Entregar"},
        {"paid open delivery",
         orden([](Venta& v) {
             pagada(v);
             v.tipoEntrega = TipoEntrega::domicilio;
         }),
         UserRole::superAdmin,
         {"Entregar a Repartidor", "Copiar datos", "Editar pedido", "Cancelar pedido"},
         "Entregar a Repartidor"},
        {"paid car wash: its section delivers",
         orden([](Venta& v) {
             pagada(v);
             // The vehicle id removes the delivery action from a paid order, and none of the
             // remaining actions qualifies as primary.
             v.idVehiculoCliente = "veh";
         }),
         UserRole::cajero,
         {"Copiar datos", "Editar pedido", "Cancelar pedido"},
         ""},
        {"delivered order",
         orden([](Venta& v) {
             pagada(v);
             v.estadoPedido = EstadoPedido::entregado;
             // After delivery the phone still brings the WhatsApp action, but it does not become
             // primary here, even though it heads the list.
             v.telefonoCliente = "55";
         }),
         UserRole::lavador,
         {"WhatsApp", "Copiar datos"},
         ""},
        {"cancelled by state",
         orden([](Venta& v) { v.estadoPedido = EstadoPedido::cancelado; }),
         UserRole::admin,
         {},
         ""},
        {"cancelled by payment",
         orden([](Venta& v) { v.estadoVenta = EstadoVenta::cancelada; }),
         UserRole::admin,
         {},
         ""},
    };
    for (const auto& c : casos) {
        const auto acciones = construirAcciones(c.venta, c.rol);
        QStringList etiquetas;
        for (const auto& a : acciones) {
            etiquetas << a.etiqueta;
        }
        EXPECT_EQ(etiquetas, c.acciones) << c.nombre;
        const auto primaria = accionPrimaria(acciones, c.rol);
        // The primary action comes back as an optional index into the list, so it is tested before
        // use; no index is compared as an empty label.
        EXPECT_EQ(primaria ? acciones[*primaria].etiqueta : QString(), c.primaria) << c.nombre;
        for (const auto& a : acciones) {
            // Works in both directions: the cancel action has to be marked destructive, and no
            // other action may be.
            EXPECT_EQ(a.destructiva, a.tipo == Accion::cancelar) << c.nombre;
        }
    }
}
