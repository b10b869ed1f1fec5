// The automatic payroll computation: gross, the deduction under its caps, net and the debt after, in centavos.

#include "app/core/utils/montos.h"
#include "app/domain/services/calculo_nomina.h"

#include <gtest/gtest.h>

using korvel::domain::calcularNominaAutomatica;
using korvel::domain::Empleado;
using korvel::domain::EntradaCalculoNomina;

namespace {

// One row of the payroll table. The four amounts after the name describe the employee, entrada
// describes the pay run, and the last five are the expected results in pesos.
struct Caso {
    // Also becomes part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores.
    const char* nombre;
    double sueldoBase;
    double saldoPendiente;
    double tope;
    double cuotaSemanal;
    EntradaCalculoNomina entrada;
    double bruto;
    double deduccion;
    double neto;
    double maxRetenible;
    double restante;
};

class CalculoNominaCasos : public ::testing::TestWithParam<Caso> {};

TEST_P(CalculoNominaCasos, DeduccionNetoYDeuda) {
    const Caso& c = GetParam();
    Empleado e;
    e.sueldoBase = c.sueldoBase;
    e.saldoSueldoPendiente = c.saldoPendiente;
    e.topeRetencion = c.tope;
    e.descuentoPrestamoSemanal = c.cuotaSemanal;
    const auto r = calcularNominaAutomatica(e, c.entrada);
    EXPECT_DOUBLE_EQ(r.totalPercepciones, c.bruto);
    EXPECT_DOUBLE_EQ(r.deduccionPrestamo, c.deduccion);
    // The same figure as the loan deduction, because no row has extra deductions.
    EXPECT_DOUBLE_EQ(r.totalDeducciones, c.deduccion);
    EXPECT_DOUBLE_EQ(r.sueldoNeto, c.neto);
    EXPECT_DOUBLE_EQ(r.maxRetenible, c.maxRetenible);
    // The debt before the payment is passed through as given, even when it is 0 or the deduction
    // is limited.
    EXPECT_DOUBLE_EQ(r.saldoDeudorAnterior, c.entrada.deudaActual);
    EXPECT_DOUBLE_EQ(r.saldoDeudorRestante, c.restante);
    EXPECT_DOUBLE_EQ(r.deduccionesExtra, 0.0);
}

// An empty base leaves the gross to the employee's own pending or base salary; a given one is used
// in their place. An empty manual deduction leaves the amount to the instalment or the cap, which
// is not the same as a manual 0.
EntradaCalculoNomina entrada(std::optional<double> base, double bono, double deuda,
                             std::optional<double> manual = std::nullopt, double extra = 0, double propinas = 0) {
    EntradaCalculoNomina e;
    e.sueldoBase = base;
    e.bonoPuntualidad = bono;
    e.deudaActual = deuda;
    e.deduccionManual = manual;
    e.percepcionesExtra = extra;
    e.propinas = propinas;
    return e;
}

// maxRetenible comes from the cap even when something else sets the deduction: in "cuota" 30 % of
// 2000 is 600, yet the instalment takes 800 and the debt falls from 5000 to 4200. In
// "cuota_sobre_bruto" the cap gives 150, but the instalment of 800 is cut to the gross of 500. In
// "tercio" 33.3333 % of 100.01 is about 33.337, rounded to 33.34, which leaves 66.67 net and
// 966.66 owed. A negative manual value counts as 0.
INSTANTIATE_TEST_SUITE_P(
    Casos, CalculoNominaCasos,
    ::testing::Values(
        // Nothing pending: the base salary; the default cap of 50 percent.
        Caso{"sin_deuda", 3000, 0, 0, 0, entrada(std::nullopt, 150, 0), 3150, 0, 3150, 1575, 0},
        // The accrued pending salary comes first.
        Caso{"pendiente", 3000, 6000.50, 50, 0, entrada(std::nullopt, 0, 0), 6000.50, 0, 6000.50, 3000.25, 0},
        // An advance (negative pending) pays the base salary.
        Caso{"anticipo", 3000, -500, 50, 0, entrada(std::nullopt, 0, 0), 3000, 0, 3000, 1500, 0},
        Caso{"tope_30", 0, 0, 30, 0, entrada(2000, 0, 5000), 2000, 600, 1400, 600, 4400},
        // A weekly instalment ignores the cap, but never passes the debt or the gross.
        Caso{"cuota", 0, 0, 30, 800, entrada(2000, 0, 5000), 2000, 800, 1200, 600, 4200},
        Caso{"cuota_sobre_deuda", 0, 0, 30, 800, entrada(2000, 0, 300), 2000, 300, 1700, 600, 0},
        Caso{"cuota_sobre_bruto", 0, 0, 30, 800, entrada(500, 0, 5000), 500, 500, 0, 150, 4500},
        // A manual value above the gross settles only what the pay covers.
        Caso{"manual_sobre_bruto", 0, 0, 50, 0, entrada(1000, 0, 5000, 1500), 1000, 1000, 0, 500, 4000},
        Caso{"manual_sobre_deuda", 0, 0, 50, 0, entrada(1000, 0, 200, 500), 1000, 200, 800, 500, 0},
        Caso{"manual_negativo", 0, 0, 50, 0, entrada(1000, 0, 200, -5), 1000, 0, 1000, 500, 200},
        // Centavos: 10.50 base, 0.01 debt; a third of 100.01 rounds to the centavo.
        Caso{"centavos", 0, 0, 50, 0, entrada(10.50, 0, 0.01), 10.50, 0.01, 10.49, 5.25, 0},
        Caso{"tercio", 0, 0, 33.3333, 0, entrada(100.01, 0, 1000), 100.01, 33.34, 66.67, 33.34, 966.66},
        // A stored cap above 100 % withholds at most the whole gross.
        Caso{"tope_150", 0, 0, 150, 0, entrada(1000, 0, 5000), 1000, 1000, 0, 1000, 4000},
        Caso{"extras_y_propinas", 0, 0, 50, 0, entrada(0.10, 0.20, 0, std::nullopt, 0.30, 0.40), 1.00, 0, 1.00, 0.50,
             0}),
    [](const ::testing::TestParamInfo<Caso>& info) { return std::string(info.param.nombre); });

// The map is a sequence of pairs, so the order of its keys is part of what it promises and is
// compared along with the names.
TEST(CalculoNomina, ElMapaTraeLasDoceClavesEnOrden) {
    Empleado e;
    e.sueldoBase = 3000;
    const auto mapa = calcularNominaAutomatica(e, entrada(std::nullopt, 150, 0)).toMap();
    std::vector<QString> claves;
    for (const auto& [clave, valor] : mapa) {
        claves.push_back(clave);
    }
    EXPECT_EQ(claves,
              (std::vector<QString>{"sueldoBase", "propinas", "bonoPuntualidad", "percepcionesExtra",
                                    "totalPercepciones", "deduccionPrestamo", "deduccionesExtra", "totalDeducciones",
                                    "sueldoNeto", "maxRetenible", "saldoDeudorAnterior", "saldoDeudorRestante"}));
    // Position 8, counted from 0, is sueldoNeto: 3000 of base salary plus the bonus of 150, with
    // no debt to deduct.
    EXPECT_DOUBLE_EQ(mapa[8].second, 3150.0);
}

// Caps 0-200 % over gross pays from 0.01 to 20,000 and debts around them: the gross is the net plus the
// deductions, and no deduction passes the gross or the debt.
TEST(CalculoNomina, NingunaDeduccionPasaElBrutoNiLaDeuda) {
    // The lists mix single centavos, amounts with decimals and large sums, so both rounding and
    // the limits come into play.
    const std::vector<double> brutos = {0.01, 0.99, 10.50, 333.33, 1000, 2350.75, 19999.99, 20000};
    const std::vector<double> deudas = {0, 0.01, 5.25, 999.99, 1500, 50000};
    const std::vector<double> cuotas = {0, 0.01, 250, 30000};
    int casos = 0;
    for (int tope = 0; tope <= 200; tope += 5) {
        for (const double bruto : brutos) {
            for (const double deuda : deudas) {
                for (const double cuota : cuotas) {
                    // Half of the cases carry a manual deduction of twice the gross, which has to
                    // be cut down to what the pay and the debt allow.
                    for (const std::optional<double> manual : {std::optional<double>(), std::optional(bruto * 2)}) {
                        Empleado e;
                        e.topeRetencion = tope;
                        e.descuentoPrestamoSemanal = cuota;
                        const auto r = calcularNominaAutomatica(e, entrada(bruto, 0, deuda, manual));
                        // Compares whole centavos, since sums of pesos held as doubles need not
                        // match to the last bit.
                        const auto c = [](double pesos) { return korvel::core::aCentavos(pesos); };
                        SCOPED_TRACE(::testing::Message() << "tope " << tope << " bruto " << bruto << " deuda " << deuda
                                                          << " cuota " << cuota);
                        ASSERT_EQ(c(r.totalPercepciones), c(r.sueldoNeto) + c(r.totalDeducciones));
                        // The smaller of gross and debt is the ceiling: with a gross of 1000 and a
                        // debt of 5.25, at most 5.25 may be withheld.
                        ASSERT_LE(c(r.totalDeducciones), std::min(c(r.totalPercepciones), c(deuda)));
                        ASSERT_GE(c(r.totalDeducciones), 0);
                        // Holds for caps above 100 % too, where the plain percentage would exceed
                        // the gross.
                        ASSERT_LE(c(r.maxRetenible), c(r.totalPercepciones));
                        ASSERT_EQ(c(r.saldoDeudorRestante), c(deuda) - c(r.totalDeducciones));
                        ++casos;
                    }
                }
            }
        }
    }
    // Caps from 0 to 200 in steps of 5 are 41 values, so 15,744 cases in all. The count shows that
    // no loop was skipped; a failed ASSERT leaves the test before reaching it.
    EXPECT_EQ(casos, 41 * 8 * 6 * 4 * 2);
}

} // namespace
