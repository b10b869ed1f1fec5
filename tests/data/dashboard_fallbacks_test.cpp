// The dashboard's own count from sale rows, used when a procedure fails.

#include "app/core/utils/montos.h"
#include "app/data/repositories/dashboard/dashboard_fallbacks.h"

#include <gtest/gtest.h>

using korvel::core::json::Json;
namespace dashboard = korvel::data::dashboard;

namespace {

// Turns amounts into whole centavos so that the checks compare integers and not doubles.
std::int64_t centavos(double pesos) {
    return korvel::core::aCentavos(pesos);
}

TEST(DashboardFallbacksTest, CutSummaryCountsPaidNetAndWhatWasPaidOfTheRest) {
    // A paid row is worth its total less costo_envio: 135.01 - 35 = 100.01, so 10001. A b2c row
    // uses total_pos instead, with no fee taken off, unless that is 0, and then 150 - 25 = 125. An
    // unpaid row is worth its monto_pagado, and null or missing amounts count as 0.
    const struct {
        const char* nombre;
        Json fila;
        std::int64_t centavos;
    } casos[] = {
        {"paid counter sale", {{"estado_venta", "Pagada"}, {"total", 100.50}, {"costo_envio", 0}}, 10050},
        {"paid delivery without its fee", {{"estado_venta", "Pagada"}, {"total", 135.01}, {"costo_envio", 35}}, 10001},
        {"app order with a counter total",
         {{"estado_venta", "Pagada"},
          {"origen_venta", "b2c"},
          {"total", 150},
          {"total_pos", 115.10},
          {"costo_envio", 25}},
         11510},
        {"app order without counter total",
         {{"estado_venta", "Pagada"}, {"origen_venta", "b2c"}, {"total", 150}, {"total_pos", 0}, {"costo_envio", 25}},
         12500},
        {"unpaid with a payment", {{"estado_venta", "pendiente_pago"}, {"total", 300}, {"monto_pagado", 150}}, 15000},
        {"unpaid without payment", {{"estado_venta", "pendiente_pago"}, {"total", 300}, {"monto_pagado", nullptr}}, 0},
        {"lower-case paid is not paid", {{"estado_venta", "pagada"}, {"total", 80}, {"monto_pagado", 0.01}}, 1},
        {"missing numbers", {{"estado_venta", "Pagada"}}, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nombre);
        // One row per call, so the order count must be 1 even where the amount is 0.
        const auto r = dashboard::resumenCorte(Json::array({c.fila}));
        EXPECT_EQ(centavos(r.totalVentasHoy), c.centavos);
        EXPECT_EQ(r.pedidosHoy, 1);
    }
    // Summed in centavos: ten sales of 0.10 are exactly one peso.
    Json diez = Json::array();
    // Adding 0.10 ten times in doubles ends just below 1.0, and the exact comparison after the
    // loop would then fail.
    for (int i = 0; i < 10; ++i) {
        diez.push_back({{"estado_venta", "Pagada"}, {"total", 0.10}});
    }
    EXPECT_EQ(dashboard::resumenCorte(diez).totalVentasHoy, 1.0);
}

TEST(DashboardFallbacksTest, FleetDayCountsOrdersNotCancelledAndEarningsOfWhatWasDelivered) {
    // Count and earnings look at different columns. The cancelada row drops out of the count,
    // leaving 3, yet its order was entregado, so its 7.25 joins the 12.50 and gives 19.75. The
    // en_camino row counts but earns nothing, and the text n/a adds 0 without failing.
    const Json filas = Json::array({
        {{"estado_venta", "Pagada"}, {"estado_pedido", "entregado"}, {"ganancia_flotilla", "12.50"}},
        {{"estado_venta", "cancelada"}, {"estado_pedido", "entregado"}, {"ganancia_flotilla", 7.25}},
        {{"estado_venta", "Pagada"}, {"estado_pedido", "en_camino"}, {"ganancia_flotilla", 99}},
        {{"estado_venta", "Pagada"}, {"estado_pedido", "entregado"}, {"ganancia_flotilla", "n/a"}},
    });
    const auto r = dashboard::resumenFlotilla(filas);
    EXPECT_EQ(r.pedidosHoy, 3);
    EXPECT_EQ(centavos(r.totalVentasHoy), 1975);
}

Json vendida(const char* estadoVenta, const char* estadoPedido, double total, const Json& lineas) {
    return {{"estado_venta", estadoVenta},
            {"estado_pedido", estadoPedido},
            {"total", total},
            {"costo_envio", 0},
            {"detalles_venta", lineas}};
}

// A null nombre gives a line whose productos is null, so a test can include a line that has no
// product name.
Json linea(const char* nombre, double cantidad, double subtotal) {
    Json l = {{"cantidad", cantidad}, {"subtotal", subtotal}};
    l["productos"] = nombre ? Json{{"nombre", nombre}} : Json(nullptr);
    return l;
}

TEST(DashboardFallbacksTest, ThirtyDaysCountPaidSalesAndTheirFiveBestSellers) {
    // PAGADA in capitals counts as paid here, and a cancelled or rejected order is dropped even
    // when its sale is paid. That leaves 10.50 + 0.01 + 1.00 = 11.51 from three sales. Z would
    // lead the ranking with 99 units if one of its sales slipped in.
    const Json filas = Json::array({
        vendida("Pagada", "entregado", 10.50,
                Json::array({linea("A", 7, 1), linea("B", 6, 1), linea("C", 5, 1), linea("D", 4, 1)})),
        vendida("PAGADA", "Listo", 0.01, Json::array({linea("E", 3, 1), linea("F", 3, 2), linea(nullptr, 1, 0.5)})),
        vendida("Pagada", "Cancelado", 500, Json::array({linea("Z", 99, 99)})),
        vendida("pagada", "rechazado", 500, Json::array({linea("Z", 99, 99)})),
        vendida("pendiente_pago", "entregado", 500, Json::array({linea("Z", 99, 99)})),
        vendida("Pagada", "entregado", 1.00, Json::array({linea("A", 1, 0.25)})),
    });
    const auto r = dashboard::resumen30Dias(filas);
    EXPECT_EQ(r.numeroVentas, 3);
    EXPECT_EQ(centavos(r.ingresoNeto), 1151);
    // The loop below indexes five entries, so a shorter list must stop the test here.
    ASSERT_EQ(r.topProductos.size(), 5u);
    const char* orden[] = {"A", "B", "C", "D", "F"}; // E and F tie on units: F took more money
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(r.topProductos[i].nombreProducto, QString::fromLatin1(orden[i]));
    }
    EXPECT_EQ(r.topProductos[0].cantidad, 8.0); // lines of the same name merge
    // 1 from the first sale plus 0.25 from the last.
    EXPECT_EQ(centavos(r.topProductos[0].monto), 125);
}

} // namespace
