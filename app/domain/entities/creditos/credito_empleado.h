#pragma once

#include "app/core/utils/montos.h"

#include <QString>

namespace korvel::domain {

// One movement of an employee's credit: a charge to the employee or a payment.
struct CreditoEmpleado {
    QString idEmpleado;
    // "cargo" or "abono".
    QString tipo;
    double monto = 0.0;

    bool esAbono() const { return tipo == QStringLiteral("abono"); }
    bool esCargo() const { return tipo == QStringLiteral("cargo"); }
};

// One employee's line in the staff receivables.
struct EmpleadoCartera {
    // The employee's id.
    QString id;
    QString nombre;
    double totalCargos = 0.0;
    double totalAbonos = 0.0;

    // Owes more than 0.01, compared to the centavo.
    bool tieneDeuda() const { return core::compararMontos(totalCargos - totalAbonos, 0.01) > 0; }
};

} // namespace korvel::domain
