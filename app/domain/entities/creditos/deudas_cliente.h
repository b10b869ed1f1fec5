#pragma once

#include "app/core/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// A customer's outstanding debt at one business; the default value (0) stands for "no debt" and is also
// what a failed query gives.
struct ResumenDeudaCliente {
    double totalDeuda = 0.0;
};

// One unpaid credit sale of a customer, read from a `ventas` row with its `detalles_venta` join.
struct DeudaItem {
    // "" when absent.
    QString idVenta;
    std::optional<QString> folio;
    double total = 0.0;
    double montoPagado = 0.0;
    // total - montoPagado, 0 when not positive.
    double saldoPendiente = 0.0;
    QDateTime creadoEn;
    std::optional<QString> nombreClienteMostrador;
    std::optional<QString> telefonoCliente;
    // The sale's line rows as read.
    std::vector<core::json::Json> detalles;
};

// What one payment on a credit account reached: a debt or a voucher, oldest first.
struct AbonoAplicado {
    // The sale id or the voucher id.
    QString id;
    QString folio;
    bool esVale = false;
    double montoAplicado = 0.0;
    // Settled in full by this payment.
    bool liquidado = false;
};

struct AbonoGeneralResultado {
    std::vector<AbonoAplicado> aplicaciones;
};

} // namespace korvel::domain
