/*
 * Builds the resolved copy of a request; the original stays unchanged, so callers have to use the
 * returned one.
 */
#include "app/domain/entities/ventas/solicitud_cancelacion.h"

namespace korvel::domain {

SolicitudCancelacion SolicitudCancelacion::resuelta(const QString& nuevoEstado, const QString& resueltaPor,
                                                    const std::optional<QString>& nuevoMotivoRechazo) const {
    SolicitudCancelacion copia = *this;
    // Stored as given; esAprobada and esRechazada match only their exact words.
    copia.estado = nuevoEstado;
    copia.autorizadoPor = resueltaPor;
    copia.autorizadoMetodo = QStringLiteral("remoto");
    if (nuevoMotivoRechazo) {
        copia.motivoRechazo = nuevoMotivoRechazo;
    }
    return copia;
}

} // namespace korvel::domain
