#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/platform/local_store/local_table.h"
#include "app/platform/local_store/sqlite_statement.h"

#include <QString>

#include <QByteArray>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace korvel::data {

// One option of a modifier group as stored inside a product row or a modifier-group row. Every value is
// optional; absent values take their defaults when the option becomes an entity.
struct OpcionPersonalizacionCache {
    std::optional<bool> activo;
    std::optional<QString> idGrupo;
    std::optional<QString> idOpcion;
    std::optional<QString> nombreOpcion;
    std::optional<double> precioExtra;

    static OpcionPersonalizacionCache fromEntity(const domain::OpcionPersonalizacion& opcion);
    // Absent values: empty texts, no added price, available.
    domain::OpcionPersonalizacion toEntity() const;

    core::json::Json toJson() const;
    static OpcionPersonalizacionCache fromJson(const core::json::Json& object);
};

// One active variant stored inside its product row.
struct ProductoVarianteCache {
    std::optional<bool> activo;
    std::optional<QString> idProducto;
    std::optional<QString> idVariante;
    std::optional<QString> nombre;
    std::optional<double> precio;
    std::optional<QString> sku;
    std::optional<std::int64_t> stock;

    // The vehicle size of a car-wash variant is not kept.
    static ProductoVarianteCache fromEntity(const domain::ProductoVariante& variante);
    // Absent values: empty texts, price 0, stock 0, active; never a vehicle size.
    domain::ProductoVariante toEntity() const;

    core::json::Json toJson() const;
    static ProductoVarianteCache fromJson(const core::json::Json& object);
};

// A modifier group as assigned to one product, with the assignment's conditions.
struct GrupoPersonalizacionEmbedded {
    std::optional<bool> activo;
    std::optional<QString> etiquetaDistintiva;
    std::optional<QString> idGrupo;
    std::optional<QString> idNegocio;
    std::optional<QString> idOpcionCondicion;
    std::optional<QString> idVarianteCondicion;
    std::optional<std::int64_t> maxSeleccion;
    std::optional<std::int64_t> minSeleccion;
    std::optional<QString> nombreGrupo;
    std::optional<std::vector<OpcionPersonalizacionCache>> opciones;
    std::optional<bool> permitirRepeticion;

    // The quantity link is not kept.
    static GrupoPersonalizacionEmbedded fromEntity(const domain::GrupoPersonalizacion& grupo);
    // Absent values: empty texts, limits 0 and 1, no repetition, active, no options.
    domain::GrupoPersonalizacion toEntity() const;

    core::json::Json toJson() const;
    static GrupoPersonalizacionEmbedded fromJson(const core::json::Json& object);
};

// The local copy of one product, with its active variants, its modifier groups and its packages.
struct ProductoCache {
    QString id;
    QString idNegocio;
    std::optional<QString> idCategoria;
    QString nombre;
    std::optional<QString> descripcion;
    double precioBase = 0.0;
    QString unidadMedida;
    double enStock = 0.0;
    std::optional<QString> imagenUrl;
    std::optional<QString> sku;
    bool activo = false;
    bool controlarStock = false;
    bool publicadoB2c = true;
    QString tipoProducto = QStringLiteral("fisico");
    std::optional<QString> modalidadServicio;
    std::vector<std::int64_t> diasDisponible{1, 2, 3, 4, 5, 6, 7};
    QString horaDisponibleInicio = QStringLiteral("00:00:00");
    QString horaDisponibleFin = QStringLiteral("23:59:59");
    std::vector<ProductoVarianteCache> variantes;
    std::vector<GrupoPersonalizacionEmbedded> gruposPersonalizacion;
    // JSON array of the packages as their own JSON form writes them; absent when there are none.
    std::optional<QString> paquetesCantidadJson;

    std::int64_t isarId() const;

    // Inactive variants are left out; the packages become JSON text.
    static ProductoCache fromEntity(const domain::Producto& producto);
    // Never fails: packages that cannot be read all give none. From a row no longer needed, texts and lists
    // move instead of being copied.
    domain::Producto toEntity() const&;
    domain::Producto toEntity() &&;

    // The row's binary form (compact_row.h), stored beside its columns so a large catalogue loads without
    // parsing JSON. `desdeCompacto` gives nullopt for bytes this version did not write whole.
    QByteArray compacto() const;
    static std::optional<ProductoCache> desdeCompacto(std::string_view bytes);

    static const platform::LocalTable& table();
    void bindTo(platform::SqliteStatement& statement, int first) const;
    // From the columns (the binary form is not read).
    static ProductoCache readFrom(const platform::SqliteStatement& statement);
};

// A stored product row read with its embedded lists still as text: decoding them is most of the cost of a
// large read, and `decodificar` can run on any thread, so a whole catalogue is decoded in parallel.
struct ProductoCacheSinDecodificar {
    ProductoCache fila;
    QString variantesJson;
    QString gruposJson;

    ProductoCache decodificar() const;

    static const platform::LocalTable& table() { return ProductoCache::table(); }
    static ProductoCacheSinDecodificar readFrom(const platform::SqliteStatement& statement);
};

// A stored product row as a large read takes it: its name's bytes (to sort by, as SQLite orders text) and
// its binary form, empty for a row written before rows had one.
struct ProductoCacheCompacta {
    std::string nombreUtf8;
    QByteArray compacto;

    // The columns read, in this order.
    static std::string columnas() { return "\"nombre\", \"compacto\""; }
    static ProductoCacheCompacta readFrom(const platform::SqliteStatement& statement);
};

} // namespace korvel::data
