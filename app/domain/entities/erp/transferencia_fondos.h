#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// Money moved from one business group to another, as a pair of "transferencia" entries.
struct TransferenciaFondos {
    // Made on the device once per transfer (core::nuevoId): both entries' ids come from it, so a repeat of the
    // same transfer, after a lost answer, moves nothing.
    QString idOperacion;
    QString idGrupoOrigen;
    QString idGrupoDestino;
    QString idNegocio;
    std::optional<QString> idUsuario;
    QString nota;
    // Pesos, positive.
    double monto = 0.0;
};

} // namespace korvel::domain
