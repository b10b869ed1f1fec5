#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// A cash-drawer movement as the register books it into the ledger.
struct MovimientoCajaErp {
    QString concepto;
    QString idCorte;
    // None: the business's default group.
    std::optional<QString> idGrupo;
    QString idNegocio;
    std::optional<QString> idProveedor;
    double monto = 0.0;
    std::optional<QString> idUsuario;
    std::optional<QString> metodoPago;
    // The kind of exit, when the register names one.
    std::optional<QString> subtipo;
    // "entrada", "salida" or "reembolso".
    QString tipo;
    // The register's own movement id: the ledger row is derived from it, so booking it again books nothing.
    std::optional<QString> idMovimiento;
};

} // namespace korvel::domain
