#include "app/domain/enums/estatus_reservacion.h"

namespace korvel::domain {

QString toWire(EstatusReservacion estatus) {
    switch (estatus) {
    case EstatusReservacion::confirmada:
        return QStringLiteral("confirmada");
    case EstatusReservacion::sentada:
        return QStringLiteral("sentada");
    case EstatusReservacion::cancelada:
        return QStringLiteral("cancelada");
    case EstatusReservacion::noAsistio:
        return QStringLiteral("no_asistio");
    case EstatusReservacion::pendiente:
        break;
    }
    return QStringLiteral("pendiente");
}

EstatusReservacion estatusReservacionFromWire(const std::optional<QString>& text) {
    if (!text) {
        return EstatusReservacion::pendiente;
    }
    if (*text == u"confirmada") {
        return EstatusReservacion::confirmada;
    }
    if (*text == u"sentada") {
        return EstatusReservacion::sentada;
    }
    if (*text == u"cancelada") {
        return EstatusReservacion::cancelada;
    }
    if (*text == u"noAsistio" || *text == u"no_asistio") {
        return EstatusReservacion::noAsistio;
    }
    return EstatusReservacion::pendiente;
}

} // namespace korvel::domain
