#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/grupo_negocio.h"

namespace korvel::data {

// A row of `grupos_negocio`. Strict: a value of another kind than the column's throws TypeError.
struct GrupoNegocioModel : domain::GrupoNegocio {
    static GrupoNegocioModel fromJson(const core::json::Json& row);
    static GrupoNegocioModel fromEntity(const domain::GrupoNegocio& grupo);
    // id_grupo last and only when set; row times never written.
    core::json::Json toJson() const;
};

} // namespace korvel::data
