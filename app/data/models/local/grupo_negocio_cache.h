#pragma once

#include "app/domain/entities/erp/grupo_negocio.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korvel::data {

// The local copy of one business group (cost centre) with its last known balance.
struct GrupoNegocioCache {
    QString idGrupo;
    QString idNegocio;
    QString nombre;
    QString color;
    std::optional<QString> icono;
    std::int64_t orden = 0;
    double balance = 0.0;
    bool activo = true;

    std::int64_t isarId() const;

    // The catalogue filter and the times are not kept.
    static GrupoNegocioCache fromEntity(const domain::GrupoNegocio& grupo);
    // Reads back covering the whole catalogue.
    domain::GrupoNegocio toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static GrupoNegocioCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
