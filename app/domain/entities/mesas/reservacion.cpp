#include "app/domain/entities/mesas/reservacion.h"

namespace korvel::domain {

QStringList Reservacion::todasMesasIds() const {
    if (!mesasIds.isEmpty()) {
        return mesasIds;
    }
    if (idMesa && !idMesa->isEmpty()) {
        return {*idMesa};
    }
    return {};
}

} // namespace korvel::domain
