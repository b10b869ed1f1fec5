#pragma once

#include "app/domain/entities/mesas/reservacion.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

class ReservacionesRepository {
public:
    virtual ~ReservacionesRepository() = default;

    // Earliest fechaHora first.
    virtual std::vector<Reservacion> getReservaciones(const QString& idNegocio) = 0;
    // Returns the reservation as stored.
    virtual Reservacion crearReservacion(const Reservacion& reservacion) = 0;
    virtual void editarReservacion(const Reservacion& reservacion) = 0;
    // Changes the state, and the table when one is given.
    virtual void actualizarEstatus(EstatusReservacion estatus, const std::optional<QString>& idMesa,
                                   const QString& idReservacion) = 0;
    // Consumer-app reservations still pending, newest first.
    virtual std::vector<Reservacion> getReservacionesEntrantesB2C(const QString& idNegocio) = 0;
    virtual void aceptarReservacionB2C(const QString& idReservacion, bool anticipoVerificado) = 0;
    // Cancels it, recording the reason in its notes.
    virtual void rechazarReservacionB2C(const QString& idReservacion, const std::optional<QString>& motivo,
                                        const std::optional<QString>& notasActuales) = 0;
    // Marks the deposit verified and confirms the reservation.
    virtual void marcarAnticipoVerificado(const QString& idReservacion, bool verificado) = 0;
};

} // namespace korvel::domain
