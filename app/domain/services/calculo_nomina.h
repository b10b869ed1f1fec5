#pragma once

#include "app/domain/entities/empleados/empleado.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {

// One employee's payroll as the liquidation dialogs show and store it; pesos, exact centavos.
struct CalculoNomina {
    double sueldoBase = 0.0;
    double propinas = 0.0;
    double bonoPuntualidad = 0.0;
    double percepcionesExtra = 0.0;
    double totalPercepciones = 0.0;
    double deduccionPrestamo = 0.0;
    double deduccionesExtra = 0.0;
    double totalDeducciones = 0.0;
    double sueldoNeto = 0.0;
    double maxRetenible = 0.0;
    double saldoDeudorAnterior = 0.0;
    double saldoDeudorRestante = 0.0;

    // The twelve keys, in this order.
    std::vector<std::pair<QString, double>> toMap() const;
};

struct EntradaCalculoNomina {
    std::optional<double> sueldoBase; // absent: the accrued pending salary, else the base salary
    double bonoPuntualidad = 0.0;
    double propinas = 0.0;
    double deudaActual = 0.0;
    double percepcionesExtra = 0.0;
    std::optional<double> deduccionManual; // absent when the user typed none
};

// Gross, deduction (never above the debt nor the gross), net and debt after; pure.
CalculoNomina calcularNominaAutomatica(const Empleado& empleado, const EntradaCalculoNomina& entrada);

} // namespace korvel::domain
