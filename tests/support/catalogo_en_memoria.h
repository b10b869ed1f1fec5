/*
 * Serves a fixed catalogue from two lists held in memory, so code that needs the repository
 * interface runs without a database or network. The constructor fills the lists, the getters hand
 * out copies, and reemplazar is the one method that changes them afterwards. The write methods
 * have empty bodies, so a getter called after one of them still returns the old data.
 */
#pragma once

#include "app/domain/repositories/catalogo_repository.h"

#include <mutex>
#include <vector>

namespace korvel::test {

// A catalogue repository that answers from its two lists and writes nothing: enough to load a
// CatalogoProvider for screens and benchmarks.
class CatalogoEnMemoria : public domain::CatalogoRepository {
public:
    CatalogoEnMemoria(std::vector<domain::Categoria> categorias, std::vector<domain::Producto> productos)
        : _categorias(std::move(categorias)), _productos(std::move(productos)) {}

    // The id and both flags are ignored: a caller gets the whole list, whatever business or filter
    // it asks for. The copy is made while the lock is held, so a later reemplazar cannot alter
    // what the caller already has.
    std::vector<domain::Producto> getProductos(const QString&, bool, bool) override {
        std::lock_guard lock(_mutex);
        return _productos;
    }
    std::vector<domain::Categoria> getCategorias(const QString&, bool, bool) override {
        std::lock_guard lock(_mutex);
        return _categorias;
    }
    // Always empty, so products load without modifier groups; with no shared state to read, it
    // takes no lock.
    std::vector<domain::GrupoPersonalizacion> getGruposModificadores(const QString&, bool) override { return {}; }
    void guardarProductoLocal(const domain::Producto&) override {}
    void upsertProducto(const domain::Producto&, const std::optional<domain::ExistenciasCargadas>&) override {}
    void actualizarPreciosProducto(const domain::Producto&) override {}
    void upsertCategoria(const domain::Categoria&) override {}
    void upsertGrupoModificador(const domain::GrupoPersonalizacion&) override {}
    void eliminarGrupoModificador(const QString&) override {}
    void setDisponibilidadProducto(const QString&, const QString&, bool, double) override {}
    void setStockVariante(const QString&, const QString&, const QString&, int) override {}
    void setDisponibilidadOpcion(const QString&, const QString&, const QString&, bool) override {}
    void setEstadoProductosDeCategoria(const QString&, const QString&, bool, std::optional<bool>) override {}
    void setProductoHorarioDisponibilidad(const QString&, const std::vector<int>&, const QString&,
                                          const QString&) override {}
    void setCategoriaHorarioDisponibilidad(const QString&, const std::vector<int>&, const QString&,
                                           const QString&) override {}
    void setProductoPublicadoB2c(const QString&, bool) override {}
    void setProductosDeCategoriaPublicadoB2c(const QString&, const QString&, bool) override {}
    void setCategoriaPublicadoB2c(const QString&, bool) override {}
    void setTodosProductosPublicadoB2c(const QString&, bool) override {}
    void setTodasCategoriasPublicadoB2c(const QString&, bool) override {}

    // Both lists change under one lock, so no getter reads a half-moved vector. Nothing is
    // notified: a reader sees the new lists at its next call.
    void reemplazar(std::vector<domain::Categoria> categorias, std::vector<domain::Producto> productos) {
        std::lock_guard lock(_mutex);
        _categorias = std::move(categorias);
        _productos = std::move(productos);
    }

private:
    // Guards both lists, as getters and reemplazar may run on different threads.
    std::mutex _mutex;
    std::vector<domain::Categoria> _categorias;
    std::vector<domain::Producto> _productos;
};

} // namespace korvel::test
