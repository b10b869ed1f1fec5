#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

enum class EstatusReservacion {
    pendiente,
    confirmada,
    // The party has been seated.
    sentada,
    cancelada,
    // The party did not come.
    noAsistio,
};

// "pendiente", "confirmada", "sentada", "cancelada", "no_asistio".
QString toWire(EstatusReservacion estatus);
// Exact and case-sensitive; "no_asistio" and "noAsistio" both give noAsistio; anything else pendiente.
EstatusReservacion estatusReservacionFromWire(const std::optional<QString>& text);

} // namespace korvel::domain
