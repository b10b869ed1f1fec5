#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/erp_categoria.h"

namespace korvel::data {

// A row of `erp_categorias`. Strict: a value of another kind than the column's throws TypeError.
struct ErpCategoriaModel : domain::ErpCategoria {
    static ErpCategoriaModel fromJson(const core::json::Json& row);
    static ErpCategoriaModel fromEntity(const domain::ErpCategoria& categoria);
    // Row times are never written.
    core::json::Json toJson() const;
};

} // namespace korvel::data
