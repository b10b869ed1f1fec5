#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/erp_configuracion.h"

namespace korvel::data {

// The `erp_configuracion` row of a business. A row holding only "id_negocio" reads as the defaults.
struct ErpConfiguracionModel : domain::ErpConfiguracion {
    // "id_negocio" is required; a value of another kind than the column's throws TypeError (a real in
    // "dias_anticipacion_recordatorio", even 3.0, too).
    static ErpConfiguracionModel fromMap(const core::json::Json& row);
    static ErpConfiguracionModel fromEntity(const domain::ErpConfiguracion& configuracion);
    // "actualizado_en" is always now, in UTC.
    core::json::Json toMap() const;

    // The default split template: numbers as reals, numeric texts read (0 when unreadable), other kinds
    // left out; anything but a map gives an empty template.
    static domain::PlantillaProrrateo parseProrrateo(const core::json::Json* value);
};

} // namespace korvel::data
