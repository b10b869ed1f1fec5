/*
 * Pins the text forms of four sale enums, which toWire writes and the FromWire functions read.
 * Delivery type, sale state and order state are strict: apart from aliases such as servicio they
 * want the exact string, and other text raises core::InvalidArgumentError with the input in the
 * message. The payment method is lenient instead and falls back to efectivo.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/domain/enums/estado_pedido.h"
#include "app/domain/enums/estado_venta.h"
#include "app/domain/enums/metodo_pago.h"
#include "app/domain/enums/tipo_entrega.h"

#include <gtest/gtest.h>

#include <functional>

namespace korvel::domain {
namespace {

// Every member reads back from its own wire string.
TEST(VentaEnumsTest, WireRoundTrips) {
    // The members are listed by hand, so a new enumerator is not covered until it is added to its
    // list.
    for (auto v : {TipoEntrega::local, TipoEntrega::llevar, TipoEntrega::domicilio, TipoEntrega::agendar}) {
        EXPECT_EQ(tipoEntregaFromWire(toWire(v)), v);
    }
    for (auto v : {EstadoVenta::pendientePago, EstadoVenta::pagada, EstadoVenta::cancelada}) {
        EXPECT_EQ(estadoVentaFromWire(toWire(v)), v);
    }
    for (auto v : {EstadoPedido::recibido, EstadoPedido::enPreparacion, EstadoPedido::preparado, EstadoPedido::enCamino,
                   EstadoPedido::repartidorEnPuerta, EstadoPedido::entregado, EstadoPedido::cancelado}) {
        EXPECT_EQ(estadoPedidoFromWire(toWire(v)), v);
    }
    for (auto v : {MetodoPago::efectivo, MetodoPago::tarjeta, MetodoPago::transferencia, MetodoPago::credito}) {
        EXPECT_EQ(metodoPagoFromWire(toWire(v)), v);
    }
}

// Spelling differs from value to value (a capital in Pagada, spaces in en camino, underscores in
// repartidor_en_puerta), so strings derived from the member names would not match.
TEST(VentaEnumsTest, ExactWireStringsAndNames) {
    EXPECT_EQ(toWire(EstadoVenta::pagada), "Pagada");
    EXPECT_EQ(toWire(EstadoVenta::pendientePago), "pendiente_pago");
    EXPECT_EQ(toWire(EstadoPedido::enPreparacion), QString::fromUtf8("en preparación"));
    EXPECT_EQ(toWire(EstadoPedido::enCamino), "en camino");
    EXPECT_EQ(toWire(EstadoPedido::repartidorEnPuerta), "repartidor_en_puerta");
    EXPECT_EQ(name(EstadoVenta::pendientePago), "pendientePago");
    EXPECT_EQ(textForm(EstadoPedido::enPreparacion), "EstadoPedido.enPreparacion");
    EXPECT_EQ(textForm(MetodoPago::credito), "MetodoPago.credito");
}

// Aliases work one way: servicio is read as agendar and written back as agendar, so the incoming
// spelling is lost.
TEST(VentaEnumsTest, Aliases) {
    EXPECT_EQ(tipoEntregaFromWire("servicio"), TipoEntrega::agendar);
    EXPECT_EQ(toWire(tipoEntregaFromWire("servicio")), "agendar");
    EXPECT_EQ(estadoPedidoFromWire("rechazado"), EstadoPedido::cancelado);
    EXPECT_EQ(toWire(estadoPedidoFromWire("rechazado")), "cancelado");
}

// The parsers return different enum types; wrapping each in a void function lets one table hold
// them.
struct UnknownWire {
    std::function<void(const QString&)> read;
    const char* wire;
    const char* message;
};

// Wrong case, extra spaces and a missing accent are not forgiven, and the message repeats the
// input unchanged, leading space included.
TEST(VentaEnumsTest, UnknownStringsFailWithTheirMessage) {
    const UnknownWire cases[] = {
        {[](const QString& s) { tipoEntregaFromWire(s); }, "Local", "TipoEntrega desconocido: Local"},
        {[](const QString& s) { tipoEntregaFromWire(s); }, " local", "TipoEntrega desconocido:  local"},
        {[](const QString& s) { estadoVentaFromWire(s); }, "pagada", "EstadoVenta desconocido: pagada"},
        {[](const QString& s) { estadoVentaFromWire(s); }, "", "EstadoVenta desconocido: "},
        {[](const QString& s) { estadoPedidoFromWire(s); }, "en preparacion",
         "EstadoPedido desconocido: en preparacion"},
        {[](const QString& s) { estadoPedidoFromWire(s); }, "en  camino", "EstadoPedido desconocido: en  camino"},
    };
    for (const auto& c : cases) {
        try {
            c.read(QString::fromUtf8(c.wire));
            // Records the failure and lets the loop go on to the remaining cases.
            ADD_FAILURE() << "no error for " << c.wire;
        } catch (const core::InvalidArgumentError& error) {
            EXPECT_EQ(error.message(), QString::fromUtf8(c.message));
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

// Outer spaces and case are ignored, but accents are not folded: crédito misses credito and lands
// on efectivo, as do empty and unknown text, with no error to signal it.
TEST(VentaEnumsTest, PaymentMethodIsLenient) {
    const struct {
        const char* wire;
        MetodoPago expected;
    } cases[] = {{" Tarjeta ", MetodoPago::tarjeta}, {"TRANSFERENCIA", MetodoPago::transferencia},
                 {"credito", MetodoPago::credito},   {"crédito", MetodoPago::efectivo},
                 {"", MetodoPago::efectivo},         {"bitcoin", MetodoPago::efectivo}};
    for (const auto& c : cases) {
        EXPECT_EQ(metodoPagoFromWire(QString::fromUtf8(c.wire)), c.expected) << c.wire;
    }
}

} // namespace
} // namespace korvel::domain
