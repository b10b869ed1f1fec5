/*
 * Supplies catalogue data without a database or a network: two builders for small records and a
 * repository that answers from its own vectors. Product reads are counted first, then may be held,
 * then may fail, and only then take the lock and copy the list; category reads just lock and copy.
 * Some writes are recorded for a test to inspect and the rest do nothing, and none of them changes
 * the lists that reads return. Switches and counters are atomic, so they can be changed while a
 * read is held on another thread.
 */
#pragma once

// The catalogue's repository in memory, for the state holder and the selling screens' tests.

#include "app/core/errors/korvel_exception.h"
#include "app/domain/repositories/catalogo_repository.h"

#include <QThread>

#include <atomic>
#include <mutex>
#include <tuple>

namespace korvel::test {

using domain::Categoria;
using domain::GrupoPersonalizacion;
using domain::Producto;

inline Categoria categoria(const QString& id, const QString& nombre, bool activo = true) {
    Categoria c;
    c.idCategoria = id;
    c.idNegocio = QStringLiteral("n1");
    c.nombre = nombre;
    c.activo = activo;
    return c;
}

// Without a category id the product is uncategorised. It belongs to business "n1", like the
// categories built above.
inline Producto producto(const QString& id, const QString& nombre, const std::optional<QString>& idCategoria = {}) {
    Producto p;
    p.id = id;
    p.idNegocio = QStringLiteral("n1");
    p.nombre = nombre;
    p.idCategoria = idCategoria;
    return p;
}

// Answers from its lists; counts the calls; can hold reads until released, or fail them.
class RepoEnMemoria : public domain::CatalogoRepository {
public:
    std::vector<Categoria> categorias;
    std::vector<Producto> productos;
    std::atomic<int> lecturas{0};
    std::atomic<int> lecturasForzadas{0};
    std::atomic<bool> retener{false};
    std::atomic<bool> fallar{false};
    std::vector<std::tuple<QString, bool, std::optional<bool>>> estados;
    std::vector<Producto> preciosGuardados;
    std::atomic<int> guardadosLocales{0};
    std::mutex mutex;

    std::vector<Producto> getProductos(const QString& idNegocio, bool, bool forzar) override {
        // Both operands are atomics of the same type, so the increment applies to the one chosen.
        // Counting comes before the hold, which lets a test see that a read has started while it
        // is still held.
        ++(forzar ? lecturasForzadas : lecturas);
        // Answered before the hold and the failure switch, so a read for "n2" completes even while
        // one for "n1" is held.
        if (idNegocio == QStringLiteral("n2")) {
            return {producto("q1", "Otro negocio")};
        }
        // Polls every 2 ms without holding the mutex, so other calls go through meanwhile. The
        // read does not return until retener is cleared.
        while (retener) {
            QThread::msleep(2);
        }
        // Checked after the hold, so a read already in progress can be made to fail by setting
        // fallar before releasing it.
        if (fallar) {
            throw core::InvalidStateError(QStringLiteral("almacén dañado"));
        }
        std::lock_guard lock(mutex);
        return productos;
    }
    std::vector<Categoria> getCategorias(const QString&, bool, bool) override {
        std::lock_guard lock(mutex);
        return categorias;
    }
    std::vector<GrupoPersonalizacion> getGruposModificadores(const QString&, bool) override { return {}; }
    void guardarProductoLocal(const Producto&) override { ++guardadosLocales; }
    void upsertProducto(const Producto&, const std::optional<domain::ExistenciasCargadas>&) override {}
    void actualizarPreciosProducto(const Producto& p) override {
        // Throws before recording, so preciosGuardados holds only the saves that succeeded.
        if (fallar) {
            throw core::InvalidArgumentError(QStringLiteral("El precio no puede ser negativo."));
        }
        std::lock_guard lock(mutex);
        preciosGuardados.push_back(p);
    }
    void upsertCategoria(const Categoria& c) override {
        if (fallar) {
            throw core::InvalidStateError(QStringLiteral("sin red"));
        }
        std::lock_guard lock(mutex);
        categoriaGuardada = c;
    }
    void upsertGrupoModificador(const GrupoPersonalizacion&) override {}
    void eliminarGrupoModificador(const QString&) override {}
    void setDisponibilidadProducto(const QString&, const QString&, bool, double) override {}
    void setStockVariante(const QString&, const QString&, const QString&, int) override {}
    void setDisponibilidadOpcion(const QString&, const QString&, const QString&, bool) override {}
    void setEstadoProductosDeCategoria(const QString&, const QString& idCategoria, bool activo,
                                       std::optional<bool> publicado) override {
        std::lock_guard lock(mutex);
        estados.emplace_back(idCategoria, activo, publicado);
    }
    void setProductoHorarioDisponibilidad(const QString&, const std::vector<int>&, const QString&,
                                          const QString&) override {}
    void setCategoriaHorarioDisponibilidad(const QString&, const std::vector<int>&, const QString&,
                                           const QString&) override {}
    void setProductoPublicadoB2c(const QString&, bool) override {}
    void setProductosDeCategoriaPublicadoB2c(const QString&, const QString&, bool) override {}
    void setCategoriaPublicadoB2c(const QString&, bool) override {}
    void setTodosProductosPublicadoB2c(const QString&, bool) override {}
    void setTodasCategoriasPublicadoB2c(const QString&, bool) override {}

    // Keeps only the last category saved, and stays empty if no save succeeded.
    std::optional<Categoria> categoriaGuardada;
};

} // namespace korvel::test
