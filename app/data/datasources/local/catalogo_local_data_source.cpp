#include "app/data/datasources/local/catalogo_local_data_source.h"

#include "app/data/datasources/local/local_conversions.h"

#include <QtConcurrent/QtConcurrentMap>

#include <algorithm>
#include <atomic>
#include <numeric>

namespace korvel::data {

using platform::LocalQuery;

namespace {

LocalQuery delNegocio(const QString& idNegocio, bool soloActivos) {
    LocalQuery query;
    query.equalTo("idNegocio", idNegocio);
    if (soloActivos) {
        query.equalTo("activo", true);
    }
    return query;
}

} // namespace

CatalogoLocalDataSource::CatalogoLocalDataSource(platform::LocalStore& db)
    : _productos(db), _productosSinDecodificar(db), _categorias(db), _grupos(db) {}

void CatalogoLocalDataSource::saveProductos(const QString& idNegocio, const std::vector<domain::Producto>& productos) {
    _productos.replaceWhere(LocalQuery().equalTo("idNegocio", idNegocio), filasDe<ProductoCache>(productos));
}

void CatalogoLocalDataSource::saveCategorias(const QString& idNegocio,
                                             const std::vector<domain::Categoria>& categorias) {
    _categorias.replaceWhere(LocalQuery().equalTo("idNegocio", idNegocio), filasDe<CategoriaCache>(categorias));
}

void CatalogoLocalDataSource::saveGruposModificadores(const QString& idNegocio,
                                                      const std::vector<domain::GrupoPersonalizacion>& grupos) {
    _grupos.replaceWhere(LocalQuery().equalTo("idNegocio", idNegocio), filasDe<GrupoModificadorCache>(grupos));
}

void CatalogoLocalDataSource::saveProducto(const domain::Producto& producto) {
    _productos.put(ProductoCache::fromEntity(producto));
}

void CatalogoLocalDataSource::saveCategoria(const domain::Categoria& categoria) {
    _categorias.put(CategoriaCache::fromEntity(categoria));
}

void CatalogoLocalDataSource::saveGrupoModificador(const domain::GrupoPersonalizacion& grupo) {
    _grupos.put(GrupoModificadorCache::fromEntity(grupo));
}

void CatalogoLocalDataSource::eliminarGrupoModificador(const QString& idGrupo) {
    _grupos.store().write([&] {
        auto row = _grupos.first(LocalQuery().equalTo("idGrupo", idGrupo));
        if (row) {
            row->activo = false;
            _grupos.put(*row);
        }
    });
}

void CatalogoLocalDataSource::setEstadoProductosDeCategoria(const QString& idNegocio, const QString& idCategoria,
                                                            bool activo, std::optional<bool> publicadoB2c) {
    _productos.store().write([&] {
        auto rows = _productos.where(LocalQuery().equalTo("idNegocio", idNegocio).equalTo("idCategoria", idCategoria));
        if (rows.empty()) {
            return;
        }
        for (ProductoCache& row : rows) {
            row.activo = activo;
            if (publicadoB2c) {
                row.publicadoB2c = *publicadoB2c;
            }
        }
        _productos.putAll(rows);
    });
}

std::vector<domain::Producto> CatalogoLocalDataSource::getProductos(const QString& idNegocio, bool soloActivos) const {
    if (auto productos = productosCompactos(idNegocio, soloActivos)) {
        return std::move(*productos);
    }
    // Rows stored before the binary form existed (until the next full save): the store is read in one pass
    // and the embedded lists are decoded across the thread pool, in order.
    const auto filas =
        _productosSinDecodificar.where(delNegocio(idNegocio, soloActivos).sortBy("nombre").sortBy("isarId"));
    return QtConcurrent::blockingMapped<std::vector<domain::Producto>>(
        filas, [](const ProductoCacheSinDecodificar& fila) { return fila.decodificar().toEntity(); });
}

std::optional<std::vector<domain::Producto>> CatalogoLocalDataSource::productosCompactos(const QString& idNegocio,
                                                                                         bool soloActivos) const {
    // Names and binary forms only, in record order (no SQL sort carries whole rows); a stable sort of the
    // names' UTF-8 bytes then gives SQLite's own text order, equal names by record id.
    const auto filas = _productos.select<ProductoCacheCompacta>(delNegocio(idNegocio, soloActivos).sortBy("isarId"));
    if (std::any_of(filas.begin(), filas.end(),
                    [](const ProductoCacheCompacta& fila) { return fila.compacto.isEmpty(); })) {
        return std::nullopt;
    }
    std::vector<std::size_t> orden(filas.size());
    std::iota(orden.begin(), orden.end(), std::size_t{0});
    std::stable_sort(orden.begin(), orden.end(),
                     [&](std::size_t a, std::size_t b) { return filas[a].nombreUtf8 < filas[b].nombreUtf8; });
    // Decoded across the thread pool, each product straight into its place.
    std::vector<domain::Producto> productos(filas.size());
    std::vector<std::size_t> posiciones(filas.size());
    std::iota(posiciones.begin(), posiciones.end(), std::size_t{0});
    std::atomic<bool> danada = false;
    QtConcurrent::blockingMap(posiciones, [&](std::size_t i) {
        const QByteArray& compacto = filas[orden[i]].compacto;
        if (auto fila = ProductoCache::desdeCompacto(
                std::string_view(compacto.constData(), static_cast<size_t>(compacto.size())))) {
            productos[i] = std::move(*fila).toEntity();
        } else {
            danada = true;
        }
    });
    if (danada) {
        return std::nullopt;
    }
    return productos;
}

std::vector<domain::Categoria> CatalogoLocalDataSource::getCategorias(const QString& idNegocio,
                                                                      bool soloActivas) const {
    return entidadesDe(_categorias.where(delNegocio(idNegocio, soloActivas).sortBy("nombre")));
}

std::vector<domain::GrupoPersonalizacion>
CatalogoLocalDataSource::getGruposModificadores(const QString& idNegocio) const {
    return entidadesDe(_grupos.where(delNegocio(idNegocio, true).sortBy("nombreGrupo")));
}

} // namespace korvel::data
