// Two copies of one sale held apart by terminals: lines united, progress never back, amounts never lost, the
// official folio kept.

#include "app/data/services/lan_sync/lan_order_merge_engine.h"

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using domain::EstadoPedido;
using domain::EstadoVenta;

// The unit price is derived from the subtotal, and a quantity of 0 yields a price of 0 instead of
// a division by zero.
domain::DetalleVenta linea(const QString& id, int cantidad, double subtotal, bool preparado = false) {
    domain::DetalleVenta l;
    l.idDetalle = id;
    l.idVenta = QStringLiteral("v1");
    l.cantidad = cantidad;
    l.precioUnitario = cantidad > 0 ? subtotal / cantidad : 0;
    l.subtotal = subtotal;
    l.preparado = preparado;
    return l;
}

// Sums the lines into subtotal and copies that to total, so shipping, discount or rounding set
// afterwards are not in the total. The loop must read v.detalles, because lineas has been moved
// from.
domain::Venta venta(std::vector<domain::DetalleVenta> lineas, const QString& folio = QStringLiteral("OFF-1")) {
    domain::Venta v;
    v.idVenta = QStringLiteral("v1");
    v.idNegocio = QStringLiteral("n1");
    v.folio = folio;
    v.detalles = std::move(lineas);
    for (const auto& l : v.detalles) {
        v.subtotal += l.subtotal;
    }
    v.total = v.subtotal;
    return v;
}

TEST(LanOrderMergeEngine, LinesAreUnitedWithoutLosingQuantityOrPreparation) {
    // Line a is held by both copies, b and c by one each. The larger quantity and subtotal win
    // rather than being added, so a stays at 2 and 40, and 40 + 15 + 10 gives 65. Held lines keep
    // their order and incoming ones follow.
    const auto local = venta({linea("a", 2, 40, true), linea("b", 1, 15)});
    const auto entrante = venta({linea("a", 1, 20, false), linea("c", 1, 10)});
    const auto r = LanOrderMergeEngine::mergeVentas(local, entrante);
    ASSERT_EQ(r.detalles.size(), 3u);
    EXPECT_EQ(r.detalles[0].idDetalle, "a");
    EXPECT_EQ(r.detalles[0].cantidad, 2);
    EXPECT_DOUBLE_EQ(r.detalles[0].subtotal, 40);
    EXPECT_TRUE(r.detalles[0].preparado);
    EXPECT_EQ(r.detalles[1].idDetalle, "b");
    EXPECT_EQ(r.detalles[2].idDetalle, "c");
    EXPECT_DOUBLE_EQ(r.subtotal, 65);
    EXPECT_DOUBLE_EQ(r.total, 65);
}

TEST(LanOrderMergeEngine, StatesOnlyMoveForwardAndAPaidCopyCountsItsTotal) {
    struct Caso {
        EstadoVenta ventaLocal, ventaEntrante, venta;
        EstadoPedido pedidoLocal, pedidoEntrante, pedido;
    };
    // The state further along wins whichever side it comes from: pagada beats pendientePago, and
    // cancelada beats both, so a paid copy cannot revive a cancelled sale. In the order states,
    // entregado stays ahead of enCamino.
    const Caso casos[] = {
        {EstadoVenta::pagada, EstadoVenta::pendientePago, EstadoVenta::pagada, EstadoPedido::preparado,
         EstadoPedido::recibido, EstadoPedido::preparado},
        {EstadoVenta::pendientePago, EstadoVenta::cancelada, EstadoVenta::cancelada, EstadoPedido::recibido,
         EstadoPedido::cancelado, EstadoPedido::cancelado},
        {EstadoVenta::cancelada, EstadoVenta::pagada, EstadoVenta::cancelada, EstadoPedido::entregado,
         EstadoPedido::enCamino, EstadoPedido::entregado},
        {EstadoVenta::pendientePago, EstadoVenta::pagada, EstadoVenta::pagada, EstadoPedido::recibido,
         EstadoPedido::enPreparacion, EstadoPedido::enPreparacion},
    };
    for (const auto& c : casos) {
        auto local = venta({linea("a", 1, 50)});
        auto entrante = local;
        local.estadoVenta = c.ventaLocal;
        local.estadoPedido = c.pedidoLocal;
        entrante.estadoVenta = c.ventaEntrante;
        entrante.estadoPedido = c.pedidoEntrante;
        const auto r = LanOrderMergeEngine::mergeVentas(local, entrante);
        EXPECT_EQ(r.estadoVenta, c.venta);
        EXPECT_EQ(r.estadoPedido, c.pedido);
        // Neither copy sets montoPagado, so the 50 must come from the sale's total once the merged
        // state is pagada. The cancelled sale with a paid copy stays at 0.
        EXPECT_DOUBLE_EQ(r.montoPagado, c.venta == EstadoVenta::pagada ? 50.0 : 0.0);
    }
}

TEST(LanOrderMergeEngine, FoliosAndAmounts) {
    struct Caso {
        const char* local;
        const char* entrante;
        const char* folio;
    };
    // A folio starting with OFF- is provisional and gives way to one without it, from either side.
    // Between two provisional ones the incoming is taken, but an empty incoming folio does not
    // erase the held one.
    for (const auto& c : {Caso{"101", "OFF-7", "101"}, Caso{"OFF-7", "101", "101"}, Caso{"OFF-1", "OFF-2", "OFF-2"},
                          Caso{"", "", ""}, Caso{"OFF-1", "", "OFF-1"}}) {
        const auto r = LanOrderMergeEngine::mergeVentas(venta({}, QString::fromUtf8(c.local)),
                                                        venta({}, QString::fromUtf8(c.entrante)));
        EXPECT_EQ(r.folio, QString::fromUtf8(c.folio)) << c.local << " + " << c.entrante;
    }

    auto local = venta({linea("a", 1, 100)});
    local.costoEnvio = 30;
    local.redondeo = 0.5;
    local.descuento = 10;
    // Copied after the charges are set, so the three lines that follow are the sole differences.
    // For each amount the larger value survives: 30 over 0, 0.5 over 0, and 200 over 10.
    auto entrante = local;
    entrante.costoEnvio = 0;
    entrante.redondeo = 0;
    entrante.descuento = 200;
    const auto r = LanOrderMergeEngine::mergeVentas(local, entrante);
    EXPECT_DOUBLE_EQ(r.costoEnvio, 30);
    EXPECT_DOUBLE_EQ(r.redondeo, 0.5);
    EXPECT_DOUBLE_EQ(r.descuento, 200);
    // 100 - 200 + 30 + 0.5 is below zero.
    EXPECT_DOUBLE_EQ(r.total, 0);
}

TEST(LanOrderMergeEngine, CancellingALineRecountsFromTheLinesLeftAlsoTheLastOne) {
    auto v = venta({linea("a", 1, 40), linea("b", 1, 25)});
    v.costoEnvio = 5;
    v.total = 70;
    // Removing a leaves 25, and the shipping of 5 is added again for a total of 30. Cancelling b
    // next works on this result, and the sale without lines still owes the 5.
    auto r = LanOrderMergeEngine::cancelItem(v, QStringLiteral("a"));
    ASSERT_EQ(r.detalles.size(), 1u);
    EXPECT_DOUBLE_EQ(r.subtotal, 25);
    EXPECT_DOUBLE_EQ(r.total, 30);
    r = LanOrderMergeEngine::cancelItem(r, QStringLiteral("b"));
    EXPECT_TRUE(r.detalles.empty());
    EXPECT_DOUBLE_EQ(r.subtotal, 0);
    EXPECT_DOUBLE_EQ(r.total, 5);
    // An id no line has: amounts recomputed from the lines.
    auto sinCambio = venta({linea("a", 1, 40)});
    sinCambio.subtotal = 99;
    EXPECT_DOUBLE_EQ(LanOrderMergeEngine::cancelItem(sinCambio, QStringLiteral("z")).subtotal, 40);
}

TEST(LanOrderMergeEngine, KitchenTicketsNeverLoseProgressOrTheOfficialFolio) {
    using core::json::Json;
    const Json existente{{"folio", "A-10"},
                         {"entregado", true},
                         {"items",
                          {{"d1", {{"nombre", "Taco"}, {"preparado", true}, {"cancelado", false}}},
                           {"d2", {{"nombre", "Agua"}, {"preparado", false}, {"cancelado", true}}},
                           {"d3", {{"nombre", "Flan"}}}}}};
    const Json entrante{{"folio", "OFF-3"},
                        {"entregado", false},
                        {"mesa", "5"},
                        {"items",
                         {{"d1", {{"nombre", "Taco al pastor"}, {"preparado", false}}},
                          {"d2", {{"preparado", true}, {"cancelado", false}}},
                          {"d3", "reemplazo"},
                          {"d4", {{"nombre", "Nuevo"}}}}}};
    // The held ticket goes in by pointer so that null can mean there is none. Flags already true
    // stay true, while texts such as nombre and new fields such as mesa come from the incoming
    // ticket.
    const Json r = LanOrderMergeEngine::mergeKdsTicketRaw(&existente, entrante);
    EXPECT_EQ(r["folio"], "A-10");
    EXPECT_EQ(r["entregado"], true);
    EXPECT_EQ(r["mesa"], "5");
    EXPECT_EQ(r["items"]["d1"]["nombre"], "Taco al pastor");
    EXPECT_EQ(r["items"]["d1"]["preparado"], true);
    EXPECT_EQ(r["items"]["d2"]["preparado"], true);
    // The flags are united one by one: prepared comes from the incoming line and cancelled from
    // the held one, although neither copy had both.
    EXPECT_EQ(r["items"]["d2"]["cancelado"], true);
    // An incoming line that is not a map has no flags to unite, so it replaces the held line
    // whole.
    EXPECT_EQ(r["items"]["d3"], "reemplazo");
    EXPECT_EQ(r["items"]["d4"]["nombre"], "Nuevo");
    std::vector<std::string> orden;
    for (auto it = r["items"].begin(); it != r["items"].end(); ++it) {
        orden.push_back(it.key());
    }
    EXPECT_EQ(orden, (std::vector<std::string>{"d1", "d2", "d3", "d4"}));

    // Without a held ticket the incoming one is taken; an official incoming folio replaces a provisional one.
    EXPECT_EQ(LanOrderMergeEngine::mergeKdsTicketRaw(nullptr, entrante), entrante);
    const Json provisional{{"folio", "OFF-3"}, {"items", Json::object()}};
    EXPECT_EQ(LanOrderMergeEngine::mergeKdsTicketRaw(&provisional, Json{{"folio", "A-11"}})["folio"], "A-11");
    const Json sinFolio{{"items", Json::object()}};
    // With no folio held, even a provisional one is taken.
    EXPECT_EQ(LanOrderMergeEngine::mergeKdsTicketRaw(&sinFolio, Json{{"folio", "OFF-9"}})["folio"], "OFF-9");
}

} // namespace
} // namespace korvel::data
