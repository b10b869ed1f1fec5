#pragma once

#include "app/domain/entities/ventas/solicitud_cancelacion.h"
#include "app/domain/entities/ventas/venta.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::domain {
class CortesCajaRepository;
class RegistroActividadRepository;
class VentasRepository;
} // namespace korvel::domain

namespace korvel::ui {

// What remote approval and rejection of a staff request do on the backend, step by step and blocking: run it
// on a worker. The cash movements carry ids derived from the request and their purpose, so a second device or
// a retry of the same approval meets the movement already stored instead of taking the money out twice.
class DecisionesSolicitud {
public:
    DecisionesSolicitud(domain::VentasRepository& ventas, domain::CortesCajaRepository& cortes,
                        domain::RegistroActividadRepository& actividad);

    // Records the cash exit or carries out the whole cancellation with its refund, then writes the decision and
    // the activity entry. A movement that could not be recorded (queued offline counts as recorded) throws
    // before any decision is written, so the request stays pending and the approver can try again.
    void aprobar(const QString& idNegocio, const QString& idAdmin, const QString& nombreAdmin,
                 const domain::SolicitudCancelacion& solicitud, const QDateTime& ahora);
    // Writes the rejection (a failure throws before anything else), then the activity entry.
    void rechazar(const QString& idNegocio, const QString& idAdmin, const QString& nombreAdmin,
                  const std::optional<QString>& motivoRechazo, const domain::SolicitudCancelacion& solicitud,
                  const QDateTime& ahora);

    // The id of a movement an approval records: one per request and purpose on every terminal.
    static QString idMovimientoAprobacion(const QString& idSolicitud, const QString& proposito);

private:
    // The cut of the refund, when one was recorded; throws when a movement fails.
    std::optional<QString> reembolsarCancelacion(const QString& idNegocio, const QString& idAdmin,
                                                 const QString& nombreAdmin,
                                                 const domain::SolicitudCancelacion& solicitud,
                                                 const domain::Venta& venta, const QDateTime& ahora);

    domain::VentasRepository& _ventas;
    domain::CortesCajaRepository& _cortes;
    domain::RegistroActividadRepository& _actividad;
};

} // namespace korvel::ui
