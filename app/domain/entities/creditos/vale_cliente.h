#pragma once

#include "app/core/json/json.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {

// A cash voucher: money lent to a customer (one `vales_clientes` row).
struct ValeCliente {
    QString idVale;
    std::optional<QString> idCliente;
    QString nombreCliente = QStringLiteral("Cliente");
    std::optional<QString> telefonoCliente;
    std::optional<QString> folio;
    QString concepto = QStringLiteral("Vale en efectivo");
    double monto = 0.0;
    double montoPagado = 0.0;
    // "pendiente" while money is owed, "pagado" once paid back.
    QString estado = QStringLiteral("pendiente");
    std::optional<QString> autorizadoPor;
    // The cash cut the money left from.
    std::optional<QString> idCorte;
    QDateTime fecha;

    // "pendiente" and at least a centavo still owed.
    bool esPendiente() const;
    // What is still owed when pending, else 0.
    double saldoPendiente() const;

    // Texts through their text form; a present non-number amount throws TypeError; a missing or
    // unreadable "fecha" gives the current time (a zoned text stays UTC).
    static ValeCliente fromMap(const core::json::Json& row);
};

} // namespace korvel::domain
