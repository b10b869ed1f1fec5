#pragma once

#include "app/core/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// One past payment on a customer's credit, from a cash movement or a ledger entry.
struct TransaccionAbonoCliente {
    QString id;
    double monto = 0.0;
    QDateTime fecha;
    // A MetodoPago wire string.
    QString metodoPago = QStringLiteral("efectivo");
    QString concepto = QStringLiteral("Abono a crédito");
    // Who took the payment.
    std::optional<QString> cajero;

    // From a `movimientos_caja` or `erp_transacciones` row; texts through their text form; a present
    // non-number "monto" throws TypeError; a missing or unreadable date gives the current time.
    static TransaccionAbonoCliente fromMap(const core::json::Json& row);
};

} // namespace korvel::domain
