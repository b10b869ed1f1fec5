#pragma once

#include "app/data/models/local/producto_cache.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::data {

// The local copy of one modifier group of a business, apart from the products it is assigned to. It has
// no conditions: those belong to an assignment (GrupoPersonalizacionEmbedded).
struct GrupoModificadorCache {
    QString idGrupo;
    QString idNegocio;
    QString nombreGrupo;
    std::optional<QString> etiquetaDistintiva;
    std::int64_t minSeleccion = 0;
    std::int64_t maxSeleccion = 0;
    bool permitirRepeticion = false;
    // False for an inactive group and once the group was deleted on this device.
    bool activo = false;
    std::vector<OpcionPersonalizacionCache> opciones;

    std::int64_t isarId() const;

    // The group's conditions and quantity link are not kept.
    static GrupoModificadorCache fromEntity(const domain::GrupoPersonalizacion& grupo);
    // Values as stored, no defaults: a missing limit reads as the smallest integer.
    domain::GrupoPersonalizacion toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static GrupoModificadorCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
