/*
 * Computes one employee's pay: picks the base, adds the extra earnings, and decides how much of
 * the debt to withhold. Amounts are converted to whole centavos on entry and back to pesos only
 * when the result is filled in, so sums and comparisons between them are exact.
 */
#include "app/domain/services/calculo_nomina.h"

#include "app/core/utils/montos.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace korvel::domain {

using core::aCentavos;
using core::desdeCentavos;

// A vector of pairs keeps the entries in this order, which a sorted map would not.
std::vector<std::pair<QString, double>> CalculoNomina::toMap() const {
    return {{QStringLiteral("sueldoBase"), sueldoBase},
            {QStringLiteral("propinas"), propinas},
            {QStringLiteral("bonoPuntualidad"), bonoPuntualidad},
            {QStringLiteral("percepcionesExtra"), percepcionesExtra},
            {QStringLiteral("totalPercepciones"), totalPercepciones},
            {QStringLiteral("deduccionPrestamo"), deduccionPrestamo},
            {QStringLiteral("deduccionesExtra"), deduccionesExtra},
            {QStringLiteral("totalDeducciones"), totalDeducciones},
            {QStringLiteral("sueldoNeto"), sueldoNeto},
            {QStringLiteral("maxRetenible"), maxRetenible},
            {QStringLiteral("saldoDeudorAnterior"), saldoDeudorAnterior},
            {QStringLiteral("saldoDeudorRestante"), saldoDeudorRestante}};
}

CalculoNomina calcularNominaAutomatica(const Empleado& empleado, const EntradaCalculoNomina& entrada) {
    std::int64_t base = 0;
    // A base given by the caller wins even when it is zero; next comes a positive pending pay
    // balance, then the employee's regular base.
    if (entrada.sueldoBase) {
        base = aCentavos(*entrada.sueldoBase);
    } else if (aCentavos(empleado.saldoSueldoPendiente) > 0) {
        base = aCentavos(empleado.saldoSueldoPendiente);
    } else {
        base = aCentavos(empleado.sueldoBase);
    }
    // A share of the gross: never above all of it, whatever the record holds.
    const double tope = empleado.topeRetencion > 0 ? std::min(empleado.topeRetencion, 100.0) : 50.0;
    const std::int64_t propinas = aCentavos(entrada.propinas);
    const std::int64_t bono = aCentavos(entrada.bonoPuntualidad);
    const std::int64_t extra = aCentavos(entrada.percepcionesExtra);
    const std::int64_t bruto = base + propinas + bono + extra;
    // The cap is a share of the gross, brought to the centavo.
    const auto maxRetenible = static_cast<std::int64_t>(std::llround(static_cast<double>(bruto) * tope / 100.0));
    const std::int64_t deuda = aCentavos(entrada.deudaActual);
    const std::int64_t cuota = aCentavos(empleado.descuentoPrestamoSemanal);

    std::int64_t deduccion = 0;
    // The three cases exclude each other, and maxRetenible limits only the last. With gross 1,000,
    // debt 800 and a cap of 50 percent, a weekly instalment of 200 withholds 200; with neither
    // instalment nor manual amount, 500 is withheld and 300 stays owed.
    if (entrada.deduccionManual) {
        // Never more than the pay covers: what the pay does not cover is not settled.
        deduccion = std::min({aCentavos(*entrada.deduccionManual), deuda, bruto});
    } else if (cuota > 0 && deuda > 0) {
        // The debt bound makes the final instalment shrink to what is left.
        deduccion = std::min({cuota, deuda, bruto});
    } else {
        deduccion = std::min({deuda, maxRetenible, bruto});
    }
    // Applied after all three cases, so a negative manual amount, debt or gross cannot turn the
    // deduction into extra pay.
    deduccion = std::max<std::int64_t>(deduccion, 0);

    CalculoNomina c;
    c.sueldoBase = desdeCentavos(base);
    c.propinas = desdeCentavos(propinas);
    c.bonoPuntualidad = desdeCentavos(bono);
    c.percepcionesExtra = desdeCentavos(extra);
    c.totalPercepciones = desdeCentavos(bruto);
    c.maxRetenible = desdeCentavos(maxRetenible);
    c.deduccionPrestamo = desdeCentavos(deduccion);
    // No other deductions are computed here, so totalDeducciones equals the loan deduction.
    c.deduccionesExtra = 0.0;
    c.totalDeducciones = desdeCentavos(deduccion);
    // A negative gross is reported as zero net pay, though totalPercepciones keeps its sign.
    c.sueldoNeto = desdeCentavos(std::max<std::int64_t>(bruto - deduccion, 0));
    c.saldoDeudorAnterior = desdeCentavos(deuda);
    c.saldoDeudorRestante = desdeCentavos(std::max<std::int64_t>(deuda - deduccion, 0));
    return c;
}

} // namespace korvel::domain
