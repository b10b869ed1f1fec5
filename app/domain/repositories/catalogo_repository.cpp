/*
 * Snapshots a product's stock figures for a guarded save, and gives the default two-step
 * publishing of a category or the whole catalogue.
 */
#include "app/domain/repositories/catalogo_repository.h"

namespace korvel::domain {

ExistenciasCargadas ExistenciasCargadas::de(const Producto& cargado) {
    ExistenciasCargadas existencias;
    existencias.enStock = cargado.enStock;
    for (const ProductoVariante& variante : cargado.variantes) {
        existencias.variantes.emplace_back(variante.idVariante, variante.stock);
    }
    return existencias;
}

void CatalogoRepository::publicarCategoriaB2c(const QString& idNegocio, const QString& idCategoria, bool publicado) {
    setCategoriaPublicadoB2c(idCategoria, publicado);
    if (publicado) {
        // A separate write: if it throws, the category's flag has already been sent and is not
        // rolled back here.
        setProductosDeCategoriaPublicadoB2c(idNegocio, idCategoria, true);
    }
}

void CatalogoRepository::publicarTodoB2c(const QString& idNegocio, bool publicado) {
    setTodasCategoriasPublicadoB2c(idNegocio, publicado);
    setTodosProductosPublicadoB2c(idNegocio, publicado);
}

} // namespace korvel::domain
