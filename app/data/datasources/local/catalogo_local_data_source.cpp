#include "app/data/datasources/local/catalogo_local_data_source.h"

#include "app/data/datasources/local/local_conversions.h"

#include "app/core/utils/reparto.h"
#include "app/core/utils/traspaso.h"

#include <QThreadPool>

#include <algorithm>
#include <memory>
#include <utility>

namespace korvel::data {

using platform::LocalQuery;

namespace {

// A stretch of product rows in record order, decoded on a worker while the scan reads on.
struct TramoDeProductos {
    static constexpr size_t kFilas = 512;

    std::vector<ProductoCacheCompacta> filas;
    std::vector<domain::Producto> productos;
    // False when a row had no whole binary form: the read then goes to the columns.
    bool completo = true;
    QFuture<void> decodificado;

    TramoDeProductos() { filas.reserve(kFilas); }
    TramoDeProductos(const TramoDeProductos&) = delete;
    TramoDeProductos& operator=(const TramoDeProductos&) = delete;
    // A scan that failed midway still lets its workers finish before their stretches go.
    ~TramoDeProductos() {
        try {
            decodificado.waitForFinished();
        } catch (...) {
            // Only the first failure is passed on; the rest end here.
        }
    }

    void decodificar() {
        productos.reserve(filas.size());
        for (const ProductoCacheCompacta& fila : filas) {
            auto row = ProductoCache::desdeCompacto(
                std::string_view(fila.compacto.constData(), static_cast<size_t>(fila.compacto.size())));
            if (!row) {
                completo = false;
                return;
            }
            productos.push_back(std::move(*row).toEntity());
        }
    }
};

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
    std::vector<std::optional<domain::Producto>> decodificados(filas.size());
    core::paraCada(filas.size(), [&](std::size_t i) { decodificados[i] = filas[i].decodificar().toEntity(); });
    std::vector<domain::Producto> productos;
    productos.reserve(decodificados.size());
    for (auto& producto : decodificados) {
        productos.push_back(std::move(*producto));
    }
    return productos;
}

std::optional<std::vector<domain::Producto>> CatalogoLocalDataSource::productosCompactos(const QString& idNegocio,
                                                                                         bool soloActivos) const {
    // Names and binary forms only, in record order (no SQL sort carries whole rows). Each stretch of rows is
    // decoded on a worker while the scan reads on.
    std::vector<std::unique_ptr<TramoDeProductos>> tramos;
    const auto decodificarUltimo = [&tramos] {
        TramoDeProductos* tramo = tramos.back().get();
        tramo->decodificado = core::enHilo(QThreadPool::globalInstance(), [tramo] {
            tramo->decodificar();
            // What it decoded is read after the wait (core::recibirTraspaso below).
            const auto entregado = core::traspaso();
        });
    };
    _productos.forEach<ProductoCacheCompacta>(
        delNegocio(idNegocio, soloActivos).sortBy("isarId"), [&](ProductoCacheCompacta fila) {
            if (tramos.empty() || tramos.back()->filas.size() == TramoDeProductos::kFilas) {
                if (!tramos.empty()) {
                    decodificarUltimo();
                }
                tramos.push_back(std::make_unique<TramoDeProductos>());
            }
            tramos.back()->filas.push_back(std::move(fila));
        });
    if (!tramos.empty()) {
        decodificarUltimo();
    }
    std::vector<std::pair<const std::string*, domain::Producto*>> porNombre;
    bool completo = true;
    for (const auto& tramo : tramos) {
        tramo->decodificado.waitForFinished();
        core::recibirTraspaso();
        completo = completo && tramo->completo;
        for (size_t i = 0; completo && i < tramo->productos.size(); ++i) {
            porNombre.emplace_back(&tramo->filas[i].nombreUtf8, &tramo->productos[i]);
        }
    }
    if (!completo) {
        return std::nullopt;
    }
    // A stable sort of the names' UTF-8 bytes is SQLite's own text order, equal names by record id.
    std::stable_sort(porNombre.begin(), porNombre.end(),
                     [](const auto& a, const auto& b) { return *a.first < *b.first; });
    std::vector<domain::Producto> productos;
    productos.reserve(porNombre.size());
    for (const auto& [nombre, producto] : porNombre) {
        productos.push_back(std::move(*producto));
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
