#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/catalogo/personalizacion.h"

#include <QString>

#include <optional>

namespace korvel::data {

// An `opciones_modificadores` row.
struct OpcionPersonalizacionModel : domain::OpcionPersonalizacion {
    static OpcionPersonalizacionModel fromEntity(const domain::OpcionPersonalizacion& opcion) { return {opcion}; }

    // Throws TypeError on a missing required text or a value of another type.
    static OpcionPersonalizacionModel fromJson(const core::json::Json& row);
    core::json::Json toJson() const;
};

// A `grupos_modificadores` row with its `opciones_modificadores`.
struct GrupoPersonalizacionModel : domain::GrupoPersonalizacion {
    static GrupoPersonalizacionModel fromEntity(const domain::GrupoPersonalizacion& grupo) { return {grupo}; }

    // The conditions of a product's link, when given, replace the group row's own.
    static GrupoPersonalizacionModel fromJson(const core::json::Json& row,
                                              const std::optional<QString>& idVarianteCondicion = std::nullopt,
                                              const std::optional<QString>& idOpcionCondicion = std::nullopt);
    // The group row only: conditions belong to the product links and options are rows of their own.
    core::json::Json toJson() const;
};

} // namespace korvel::data
