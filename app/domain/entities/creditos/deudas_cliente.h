#pragma once

#include "app/core/errors/korvel_exception.h"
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
    // The sale's line rows as read (maps only).
    std::vector<core::json::Json> detalles;

    // A non-number "total" or "monto_pagado" throws TypeError; a missing or unreadable "creado_en" is now.
    static DeudaItem fromMap(const core::json::Json& row);
    // The same, taking the line rows out of `row` instead of copying them (the rest of `row` is left as it was).
    static DeudaItem fromMap(core::json::Json&& row);
};

// What one payment did to one ticket or cash voucher.
struct AbonoImpactoItem {
    // The sale id, or the voucher id for a voucher.
    QString idVenta;
    // "S/F" when the ticket or voucher had none.
    QString folio;
    bool esVenta = true;
    double montoAbonado = 0.0;
    // Fully paid after this payment.
    bool liquidado = false;

    // {"id_venta", "folio", "tipo", "monto_abonado", "liquidado"} in that order.
    core::json::Json toTicketJson() const;
};

// A payment spread over a customer's debts, oldest first.
struct AbonoGeneralResultado {
    std::vector<AbonoImpactoItem> impactos;

    // The sale impacts only, in order.
    std::vector<AbonoImpactoItem> ticketsImpactados() const;
    // toTicketJson of each sale impact (what the cash movement stores in `tickets_json`).
    core::json::Json ticketsRelacionadosJson() const;
};

// How a credit payment or voucher ended when it did not end done. `nadaAplicado`: nothing changed, it may be
// tried again freely. `aplicadoEnParte`: some rows changed; only a retry with the same operation id completes
// it without counting anything twice.
class AbonoCreditoException : public core::KorvelException {
public:
    enum class Alcance {
        nadaAplicado,
        aplicadoEnParte,
    };
    AbonoCreditoException(Alcance alcance, QString mensaje)
        : core::KorvelException(std::move(mensaje)), _alcance(alcance) {}

    Alcance alcance() const noexcept { return _alcance; }
    bool aplicadoEnParte() const noexcept { return _alcance == Alcance::aplicadoEnParte; }

private:
    Alcance _alcance;
};

namespace creditos_mensajes {
inline QString aplicadoEnParte() {
    return QStringLiteral("El abono se aplicó solo en parte; revisa la cuenta antes de volver a cobrar.");
}
inline QString montoSuperaSaldo() {
    return QStringLiteral("El monto no puede superar el saldo pendiente.");
}
} // namespace creditos_mensajes

} // namespace korvel::domain
