#pragma once

#include "app/domain/entities/mesas/reservacion.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QString>

#include <functional>

namespace korvel::ui {

// Where the inbox announces what is new and closes what left (desktop toasts, sound). `abrir` opens the
// notifications sheet when the person clicks the notice. Keys: the order id, "reserva_<id>" for a reservation.
class AvisosBandeja {
public:
    virtual ~AvisosBandeja() = default;
    virtual void nuevoPedido(const domain::Venta& venta, std::function<void()> abrir) = 0;
    virtual void nuevaReservacion(const domain::Reservacion& reservacion, std::function<void()> abrir) = 0;
    virtual void nuevaSolicitud(const domain::SolicitudCancelacion& solicitud, std::function<void()> abrir) = 0;
    virtual void cerrar(const QString& clave) = 0;
};

} // namespace korvel::ui
