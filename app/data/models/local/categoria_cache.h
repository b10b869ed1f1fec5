/*
 * Declares the row that holds a product category on the device, with conversions to and from the
 * domain entity and SQLite statements. Until a conversion overwrites them, the defaults describe a
 * category available on days 1 to 7 from 00:00:00 to 23:59:59.
 */
#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace korvel::data {

// The local copy of one product category. Values are stored exactly as the entity holds them.
struct CategoriaCache {
    QString idCategoria;
    QString idNegocio;
    QString nombre;
    std::optional<QString> imagenUrl;
    bool activo = false;
    bool publicadoB2c = true;
    std::vector<std::int64_t> diasDisponible{1, 2, 3, 4, 5, 6, 7};
    QString horaDisponibleInicio = QStringLiteral("00:00:00");
    QString horaDisponibleFin = QStringLiteral("23:59:59");
    QString tipoProducto = QStringLiteral("fisico");
    QString modalidadServicio = QStringLiteral("general");

    std::int64_t isarId() const;

    static CategoriaCache fromEntity(const domain::Categoria& categoria);
    domain::Categoria toEntity() const;

    static const platform::LocalTable& table();
    // Uses eleven consecutive positions starting at first.
    void bindTo(platform::SqliteStatement& statement, int first) const;
    // Reads from column 0, so the query must select the columns in table() order.
    static CategoriaCache readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
