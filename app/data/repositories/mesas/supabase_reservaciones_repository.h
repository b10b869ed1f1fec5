#pragma once

#include "app/domain/repositories/reservaciones_repository.h"

#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// Reservations live only in the backend: every call is one request, and its failures (among them a
// refusal whose text holds "MESA_NO_DISPONIBLE") reach the caller unchanged.
class SupabaseReservacionesRepository : public domain::ReservacionesRepository {
public:
    explicit SupabaseReservacionesRepository(std::shared_ptr<platform::BackendClient> backend);

    std::vector<domain::Reservacion> getReservaciones(const QString& idNegocio) override;
    domain::Reservacion crearReservacion(const domain::Reservacion& reservacion) override;
    void editarReservacion(const domain::Reservacion& reservacion) override;
    void actualizarEstatus(domain::EstatusReservacion estatus, const std::optional<QString>& idMesa,
                           const QString& idReservacion) override;
    std::vector<domain::Reservacion> getReservacionesEntrantesB2C(const QString& idNegocio) override;
    void aceptarReservacionB2C(const QString& idReservacion, bool anticipoVerificado) override;
    void rechazarReservacionB2C(const QString& idReservacion, const std::optional<QString>& motivo,
                                const std::optional<QString>& notasActuales) override;
    void marcarAnticipoVerificado(const QString& idReservacion, bool verificado) override;

    // The notes a rejection leaves, or none when the motive is blank (the notes are then not written).
    static std::optional<QString> notasDeRechazo(const std::optional<QString>& motivo,
                                                 const std::optional<QString>& notasActuales);

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
