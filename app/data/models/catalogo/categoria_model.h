#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/catalogo/categoria.h"

namespace korvel::data {

// A `categorias` row.
struct CategoriaModel : domain::Categoria {
    static CategoriaModel fromEntity(const domain::Categoria& categoria);

    // Throws TypeError on a missing required text or a value of another type.
    static CategoriaModel fromJson(const core::json::Json& row);
    // Without "tipo_producto" the write can be repeated against a backend that lacks that column.
    core::json::Json toJson(bool incluirTipoProducto = true) const;
};

} // namespace korvel::data
