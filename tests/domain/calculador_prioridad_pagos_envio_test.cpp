/*
 * Checks how a payment on a delivery order is split between the food and the delivery fee. Each
 * row of the table pairs an input with a complete expected result, and the single parameterised
 * test runs the calculator on it and compares six amounts. Inputs are written as changes to a base
 * order, so a row shows only what sets it apart. Together the rows fix the priority: money covers
 * the food first, and only the rest reaches the fee.
 */
#include "app/domain/services/calculador_prioridad_pagos_envio.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

struct CasoPago {
    const char* nombre;
    PagoEnvio pago;
    // Rows fill this by position, so reordering the fields of the result type would silently shift
    // the expected amounts.
    ResultadoPrioridadPagoEnvio esperado;
};

class PrioridadPagoEnvio : public ::testing::TestWithParam<CasoPago> {};

TEST_P(PrioridadPagoEnvio, ReparteEntreComidaYEnvio) {
    const CasoPago& c = GetParam();
    const ResultadoPrioridadPagoEnvio r = CalculadorPrioridadPagosEnvio::calcular(c.pago);
    // Names the row in a failure; the suite has no name generator, so the test names carry only an
    // index.
    SCOPED_TRACE(c.nombre);
    EXPECT_DOUBLE_EQ(r.pendienteComida, c.esperado.pendienteComida);
    EXPECT_DOUBLE_EQ(r.pendienteEnvio, c.esperado.pendienteEnvio);
    EXPECT_DOUBLE_EQ(r.montoACobrar, c.esperado.montoACobrar);
    EXPECT_DOUBLE_EQ(r.abonoAEnvio, c.esperado.abonoAEnvio);
    EXPECT_DOUBLE_EQ(r.pagoRepartidor, c.esperado.pagoRepartidor);
    EXPECT_DOUBLE_EQ(r.envioPorPuntos, c.esperado.envioPorPuntos);
}

// Food 200 and a delivery fee of 30.
constexpr PagoEnvio kPedido{.costoEnvio = 30, .totalConIva = 230};

// Takes the base by value and changes the copy, so the shared constants stay as they are and one
// variation can build on another.
PagoEnvio con(PagoEnvio base, auto&& cambiar) {
    cambiar(base);
    return base;
}

// 50 points worth 220 leave 10 to pay: the points cover the food and 20 of the fee.
const PagoEnvio kConPuntos = con(kPedido, [](PagoEnvio& p) {
    p.esPagoElectronico = true;
    p.puntosCanjeados = 50;
    p.descuentoPuntos = 220;
    // This total is already net of the discount: 230 - 220 = 10.
    p.totalConIva = 10;
});

// In the points row the driver gets the 10 paid now plus the 20 of the fee that points covered, 30
// in all. Once those 20 are marked as handed over, only the 10 remain. With no points redeemed the
// discount is ignored: a total of 10 less the fee of 30 leaves no food to pay, not -20, and the
// whole fee is due.
INSTANTIATE_TEST_SUITE_P(
    Tabla, PrioridadPagoEnvio,
    ::testing::Values(CasoPago{"tarjeta sin abono",
                               con(kPedido, [](PagoEnvio& p) { p.esPagoElectronico = true; }),
                               {200, 30, 230, 30, 30, 0}},
                      CasoPago{"efectivo: el repartidor cobra en la puerta", kPedido, {200, 30, 200, 0, 0, 0}},
                      CasoPago{"tarjeta solo comida",
                               con(kPedido,
                                   [](PagoEnvio& p) {
                                       p.esPagoElectronico = true;
                                       // Only the 200 of food is charged; the fee stays pending
                                       // and nothing goes to the driver.
                                       p.soloComida = true;
                                   }),
                               {200, 30, 200, 0, 0, 0}},
                      CasoPago{"tarjeta abono 100: todo a la comida",
                               con(kPedido,
                                   [](PagoEnvio& p) {
                                       p.esPagoElectronico = true;
                                       p.abonoActual = 100;
                                   }),
                               {200, 30, 230, 0, 0, 0}},
                      CasoPago{"tarjeta abono 215",
                               con(kPedido,
                                   [](PagoEnvio& p) {
                                       p.esPagoElectronico = true;
                                       // 215 - 200 = 15 is left for the fee.
                                       p.abonoActual = 215;
                                   }),
                               {200, 30, 230, 15, 15, 0}},
                      CasoPago{"tarjeta tras pagos previos de 210",
                               con(kPedido,
                                   [](PagoEnvio& p) {
                                       p.esPagoElectronico = true;
                                       // The earlier 210 covered the food and 10 of the fee, so 30
                                       // - 10 = 20 is still due.
                                       p.montoPagadoPrevio = 210;
                                   }),
                               {0, 20, 20, 20, 20, 0}},
                      CasoPago{"puntos mas alla de la comida", kConPuntos, {0, 10, 10, 10, 30, 20}},
                      CasoPago{"puntos ya entregados al repartidor",
                               con(kConPuntos, [](PagoEnvio& p) { p.envioYaEntregado = 20; }),
                               {0, 10, 10, 10, 10, 0}},
                      CasoPago{"sin puntos canjeados el descuento no cuenta",
                               con(kConPuntos, [](PagoEnvio& p) { p.puntosCanjeados = 0; }),
                               {0, 30, 30, 30, 30, 0}},
                      CasoPago{"envio negativo cuenta como 0",
                               con(kPedido,
                                   [](PagoEnvio& p) {
                                       p.esPagoElectronico = true;
                                       // With the fee taken as 0, the whole 230 counts as food.
                                       p.costoEnvio = -30;
                                   }),
                               {230, 0, 230, 0, 0, 0}},
                      CasoPago{"pago previo negativo cuenta como 0",
                               con(kPedido,
                                   [](PagoEnvio& p) {
                                       p.esPagoElectronico = true;
                                       p.montoPagadoPrevio = -50;
                                   }),
                               {200, 30, 230, 30, 30, 0}}));

} // namespace
} // namespace korvel::domain
