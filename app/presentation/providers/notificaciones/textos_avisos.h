#pragma once

#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QString>

#include <optional>

namespace korvel::ui {

// One desktop notice as the person reads it.
struct TextoAviso {
    QString id;
    QString titulo;
    QString cuerpo;

    bool operator==(const TextoAviso&) const = default;
};

TextoAviso avisoNuevoPedido(const domain::Venta& venta);
// The date and time as "dd/MM hh:mm AM" in local time.
TextoAviso avisoNuevaReservacion(const domain::Reservacion& reservacion);
TextoAviso avisoSolicitud(const domain::SolicitudCancelacion& solicitud);

// At most one of a kind per interval: a burst of new items (the first reload after a reconnection) rings and
// shows once. Milliseconds of a monotonic clock.
class LimitadorAvisos {
public:
    static constexpr qint64 kIntervaloMs = 1500;
    // True (and remembered) when nothing passed within the interval before `ahoraMs`.
    bool permitir(qint64 ahoraMs);

private:
    std::optional<qint64> _ultimo;
};

} // namespace korvel::ui
