/*
 * Checks the credit entities in two parts: the sums over debts and vouchers, and the reading of
 * rows from JSON. Amounts are compared with a small tolerance, so a remainder below it counts as
 * settled. The voucher and payment readers fill missing texts and dates with defaults, taking the
 * date from the shared clock, which is why those tests fix it first. Amounts of the wrong type
 * throw.
 */
#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/domain/entities/creditos/credito_cliente.h"
#include "app/domain/entities/creditos/credito_empleado.h"
#include "app/domain/entities/creditos/puntos_cliente_negocio.h"
#include "app/domain/entities/creditos/transaccion_abono_cliente.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

using core::json::Json;

ValeCliente vale(const char* estado, double monto, double pagado) {
    ValeCliente v;
    v.estado = estado;
    v.monto = monto;
    v.montoPagado = pagado;
    return v;
}

TEST(CreditosEntitiesTest, VoucherToleranceAndTotals) {
    // The remainder is 0.0005, too small to count as owed; one centavo, in the next check, does
    // count.
    EXPECT_FALSE(vale("pendiente", 100, 99.9995).esPendiente());
    EXPECT_TRUE(vale("pendiente", 100, 99.99).esPendiente());
    // The state decides before the amounts: a voucher marked as paid is not pending even with
    // nothing paid.
    EXPECT_FALSE(vale("pagado", 100, 0).esPendiente());

    CreditoCliente cuenta;
    // Only the second voucher adds to the sum. The first is within the tolerance and the third is
    // marked as paid, which leaves 0.01.
    cuenta.vales = {vale("pendiente", 100, 99.9995), vale("pendiente", 100, 99.99), vale("pagado", 100, 0)};
    // Compared with a margin because 100 - 99.99 has no exact binary result.
    EXPECT_NEAR(cuenta.totalValesAdeudado(), 0.01, 1e-9);
    cuenta.totalDeuda = 50;
    EXPECT_NEAR(cuenta.totalDeudaConsolidada(), 50.01, 1e-9);
}

TEST(CreditosEntitiesTest, LimitUse) {
    // No limit, or one as small as 0.0005, gives zero for both answers and so avoids a division by
    // almost nothing. With 900 of debt and 300 in vouchers against 1000, the use is capped at 1
    // and the available credit stops at 0 instead of -200.
    const struct {
        std::optional<double> limite;
        double deuda;
        double vales;
        double porcentaje;
        double disponible;
    } cases[] = {{std::nullopt, 100, 0, 0, 0},
                 {0.0005, 100, 0, 0, 0},
                 {1000, 900, 300, 1, 0},
                 {1000, 250, 0, 0.25, 750},
                 {1000, 0, 0, 0, 1000}};
    for (const auto& c : cases) {
        CreditoCliente cuenta;
        cuenta.limiteCredito = c.limite;
        cuenta.totalDeuda = c.deuda;
        if (c.vales > 0) {
            cuenta.vales = {vale("pendiente", c.vales, 0)};
        }
        EXPECT_DOUBLE_EQ(cuenta.porcentajeUtilizado(), c.porcentaje) << c.deuda;
        EXPECT_DOUBLE_EQ(cuenta.disponibleCredito(), c.disponible) << c.deuda;
    }
}

TEST(CreditosEntitiesTest, VoucherRow) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    // Must exist before the rows are read, since a row without a usable date takes the clock's
    // time.
    core::ScopedFixedClock reloj(ahora);
    const auto leido = ValeCliente::fromMap(Json::parse(
        R"({"id_vale":"v1","id_cliente":7,"monto":100,"monto_pagado":20.5,"fecha":"2025-02-01T18:00:00Z"})"));
    EXPECT_EQ(leido.idVale, "v1");
    // The numeric id 7 is accepted and turned into text.
    EXPECT_EQ(leido.idCliente, "7");
    EXPECT_EQ(leido.nombreCliente, "Cliente");
    EXPECT_EQ(leido.concepto, "Vale en efectivo");
    EXPECT_EQ(leido.estado, "pendiente");
    EXPECT_DOUBLE_EQ(leido.montoPagado, 20.5);
    EXPECT_EQ(leido.fecha, QDateTime(QDate(2025, 2, 1), QTime(18, 0), Qt::UTC));
    // Checked apart because QDateTime equality compares the instant and would also accept the same
    // moment in another zone.
    EXPECT_EQ(leido.fecha.timeSpec(), Qt::UTC);

    EXPECT_EQ(ValeCliente::fromMap(Json::parse(R"({})")).fecha, ahora);
    // A date that cannot be read becomes the current time, whereas an amount sent as text is an
    // error.
    EXPECT_EQ(ValeCliente::fromMap(Json::parse(R"({"fecha":"ayer"})")).fecha, ahora);
    EXPECT_THROW(ValeCliente::fromMap(Json::parse(R"({"monto":"100"})")), core::TypeError);
}

TEST(CreditosEntitiesTest, PaymentRow) {
    const QDateTime ahora(QDate(2025, 3, 1), QTime(9, 0));
    core::ScopedFixedClock reloj(ahora);
    // This row uses other key names: id_transaccion gives the id, descripcion the concept and
    // creado_en the date.
    const auto abono = TransaccionAbonoCliente::fromMap(
        Json::parse(R"({"id_transaccion":"t9","monto":50,"descripcion":"Pago","creado_en":"2025-02-01T10:00:00"})"));
    EXPECT_EQ(abono.id, "t9");
    EXPECT_DOUBLE_EQ(abono.monto, 50);
    EXPECT_EQ(abono.concepto, "Pago");
    EXPECT_EQ(abono.metodoPago, "efectivo");
    // The text carries no zone, so it is read as local time.
    EXPECT_EQ(abono.fecha, QDateTime(QDate(2025, 2, 1), QTime(10, 0)));
    EXPECT_EQ(abono.cajero, std::nullopt);

    const auto vacio = TransaccionAbonoCliente::fromMap(Json::parse(R"({"id_movimiento":"m","id":"i"})"));
    // When both keys are present, id is preferred to id_movimiento.
    EXPECT_EQ(vacio.id, "i");
    EXPECT_EQ(vacio.fecha, ahora);
    EXPECT_EQ(vacio.concepto, QString::fromUtf8("Abono a crédito"));
    EXPECT_THROW(TransaccionAbonoCliente::fromMap(Json::parse(R"({"monto":"5"})")), core::TypeError);
}

TEST(CreditosEntitiesTest, PointsRow) {
    const auto puntos = PuntosClienteNegocio::fromJson(Json::parse(
        R"({"id_cliente":"c","id_negocio":"n","puntos_saldo":120,"total_puntos_vencidos":null,"total_puntos_obtenidos":300})"));
    EXPECT_EQ(puntos.puntosSaldo, 120);
    EXPECT_EQ(puntos.totalPuntosVencidos, 0);
    // Each row breaks one rule: a missing client id, a numeric one, fractional points, and points
    // sent as text. The voucher reader does accept a numeric client id.
    for (const char* bad : {R"({"id_negocio":"n"})", R"({"id_cliente":1,"id_negocio":"n"})",
                            R"({"id_cliente":"c","id_negocio":"n","puntos_saldo":1.5})",
                            R"({"id_cliente":"c","id_negocio":"n","total_puntos_canjeados":"2"})"}) {
        EXPECT_THROW(PuntosClienteNegocio::fromJson(Json::parse(bad)), core::TypeError) << bad;
    }
}

TEST(CreditosEntitiesTest, StaffCredit) {
    // A difference of 0.005 is no debt and one of 0.02 is, so the tolerance lies between them.
    EXPECT_FALSE((EmpleadoCartera{.totalCargos = 100.00, .totalAbonos = 99.995}).tieneDeuda());
    EXPECT_TRUE((EmpleadoCartera{.totalCargos = 100.00, .totalAbonos = 99.98}).tieneDeuda());
    EXPECT_TRUE((CreditoEmpleado{.tipo = "abono"}).esAbono());
    EXPECT_TRUE((CreditoEmpleado{.tipo = "cargo"}).esCargo());
    EXPECT_FALSE((CreditoEmpleado{.tipo = "Cargo"}).esCargo());
}

} // namespace
} // namespace korvel::domain
