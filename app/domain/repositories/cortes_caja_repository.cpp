/*
 * Reads a refused cash record's date from its JSON, giving none when that is not an object.
 */
#include "app/domain/repositories/cortes_caja_repository.h"

#include "app/core/json/json_read.h"

namespace korvel::domain {

std::optional<QDateTime> RegistroCajaRechazado::hechoEn() const {
    if (!registro.is_object()) {
        return std::nullopt;
    }
    // Any tipo other than "movimiento" is read as a cut.
    return core::json::optDateTime(registro, tipo == u"movimiento" ? "creado_en" : "fecha_apertura");
}

} // namespace korvel::domain
