#pragma once

#include "app/data/models/local/categoria_cache.h"
#include "app/data/models/local/grupo_modificador_cache.h"
#include "app/data/models/local/producto_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::data {

// The local side of the catalogue: products, categories and modifier groups of a business, shown at once
// on opening and usable while the backend cannot be reached. Catches nothing: store failures reach the
// caller, and a failed write leaves the collections as they were.
class CatalogoLocalDataSource {
public:
    explicit CatalogoLocalDataSource(platform::LocalStore& db);

    // After a set save the collection holds, for that business, exactly the given rows; other businesses'
    // rows are never deleted.
    void saveProductos(const QString& idNegocio, const std::vector<domain::Producto>& productos);
    void saveCategorias(const QString& idNegocio, const std::vector<domain::Categoria>& categorias);
    void saveGruposModificadores(const QString& idNegocio, const std::vector<domain::GrupoPersonalizacion>& grupos);

    void saveProducto(const domain::Producto& producto);
    void saveCategoria(const domain::Categoria& categoria);
    void saveGrupoModificador(const domain::GrupoPersonalizacion& grupo);
    // Marks the group inactive (it is no longer listed); an id that is not cached does nothing.
    void eliminarGrupoModificador(const QString& idGrupo);
    // Sets the active flag (and, when given, the published flag) of every product of the category.
    void setEstadoProductosDeCategoria(const QString& idNegocio, const QString& idCategoria, bool activo,
                                       std::optional<bool> publicadoB2c = std::nullopt);

    // By name; empty when nothing is cached for the business.
    std::vector<domain::Producto> getProductos(const QString& idNegocio, bool soloActivos) const;
    std::vector<domain::Categoria> getCategorias(const QString& idNegocio, bool soloActivas) const;
    // Active groups only, by name.
    std::vector<domain::GrupoPersonalizacion> getGruposModificadores(const QString& idNegocio) const;

private:
    // From the rows' binary forms; nullopt when a row has none (or a damaged one), to be read from columns.
    std::optional<std::vector<domain::Producto>> productosCompactos(const QString& idNegocio, bool soloActivos) const;

    platform::LocalCollection<ProductoCache> _productos;
    platform::LocalCollection<ProductoCacheSinDecodificar> _productosSinDecodificar;
    platform::LocalCollection<CategoriaCache> _categorias;
    platform::LocalCollection<GrupoModificadorCache> _grupos;
};

} // namespace korvel::data
