#include "app/domain/enums/corte_caja_estado.h"

namespace korvel::domain {

QString toWire(CorteCajaEstado value) {
    return value == CorteCajaEstado::cerrada ? QStringLiteral("cerrada") : QStringLiteral("abierta");
}

CorteCajaEstado corteCajaEstadoFromWire(const std::optional<QString>& wire) {
    return wire == QStringLiteral("cerrada") ? CorteCajaEstado::cerrada : CorteCajaEstado::abierta;
}

} // namespace korvel::domain
