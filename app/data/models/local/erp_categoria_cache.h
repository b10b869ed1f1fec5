#pragma once

#include "app/domain/entities/erp/erp_categoria.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QString>

#include <cstdint>
#include <optional>

namespace korvel::data {

// The local copy of one ledger category.
struct ErpCategoriaCache {
    QString idCategoriaErp;
    QString idNegocio;
    // Kept so that the device's copy lists subcategories under their parent and a delete can follow the
    // backend's cascade.
    std::optional<QString> idCategoriaPadre;
    std::optional<QString> idGrupo;
    QString nombre;
    QString tipo;
    QString icono;
    QString color;
    double presupuestoMensual = 0.0;
    std::int64_t orden = 0;
    bool activo = true;

    std::int64_t isarId() const;

    // The supplier, employee, system flag and times are not kept.
    static ErpCategoriaCache fromEntity(const domain::ErpCategoria& categoria);
    // Reads back as a non-system category.
    domain::ErpCategoria toEntity() const;

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    static ErpCategoriaCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
