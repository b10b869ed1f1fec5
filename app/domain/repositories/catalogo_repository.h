#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {

// The stock figures a product form loaded, handed with a save whose stock fields were edited: the save
// writes stock only when the stored figures are still these, so another terminal's sales are not undone.
struct ExistenciasCargadas {
    // The product's stock as loaded (none for a product that was not stored yet).
    std::optional<double> enStock;
    // Variant id and its stock as loaded; variants not listed are new.
    std::vector<std::pair<QString, int>> variantes;

    static ExistenciasCargadas de(const Producto& cargado);
};

// Storage of a business's catalogue. Calls block until answered and throw on failure. Lists answer from
// the local copy when it is not empty and `forceRefresh` is false (refreshing it in the background), else
// from the backend, and from the local copy when the backend fails.
class CatalogoRepository {
public:
    virtual ~CatalogoRepository() = default;

    // Ordered by name, with variants, linked groups (with their link conditions) and packages.
    virtual std::vector<Producto> getProductos(const QString& idNegocio, bool soloActivos = false,
                                               bool forceRefresh = false) = 0;
    // Ordered by name; a list read with `soloActivas` is not kept as the local copy.
    virtual std::vector<Categoria> getCategorias(const QString& idNegocio, bool soloActivas = false,
                                                 bool forceRefresh = false) = 0;
    // The active groups with their options, ordered by name.
    virtual std::vector<GrupoPersonalizacion> getGruposModificadores(const QString& idNegocio,
                                                                     bool forceRefresh = false) = 0;

    // Local copy only (the stock discount of a sale uses it).
    virtual void guardarProductoLocal(const Producto& producto) = 0;
    // The product, its variants (those left out are switched off) and its group links in the product's
    // order, all or nothing. Stock is written only with `existencias` (the figures the form loaded), and
    // refused when they moved since. A negative price or a code another active product uses is refused.
    virtual void upsertProducto(const Producto& producto,
                                const std::optional<ExistenciasCargadas>& existencias = std::nullopt) = 0;
    // The quick price edit: base price, packages and the prices of the product's variants; nothing else.
    virtual void actualizarPreciosProducto(const Producto& producto) = 0;
    virtual void upsertCategoria(const Categoria& categoria) = 0;
    // The group with its options; options no longer listed are removed.
    virtual void upsertGrupoModificador(const GrupoPersonalizacion& grupo) = 0;
    // Deactivates the group instead of deleting it.
    virtual void eliminarGrupoModificador(const QString& idGrupo) = 0;

    // Availability alone, by id within the business, then the local copy: nothing else of the row is written, so
    // what another terminal changed meanwhile stays. A row that is not the business's is refused.
    virtual void setDisponibilidadProducto(const QString& idNegocio, const QString& idProducto, bool activo,
                                           double enStock) = 0;
    virtual void setStockVariante(const QString& idNegocio, const QString& idProducto, const QString& idVariante,
                                  int stock) = 0;
    virtual void setDisponibilidadOpcion(const QString& idNegocio, const QString& idGrupo, const QString& idOpcion,
                                         bool disponible) = 0;

    virtual void setEstadoProductosDeCategoria(const QString& idNegocio, const QString& idCategoria, bool activo,
                                               std::optional<bool> publicadoB2c = std::nullopt) = 0;
    virtual void setProductoHorarioDisponibilidad(const QString& idProducto, const std::vector<int>& dias,
                                                  const QString& horaInicio, const QString& horaFin) = 0;
    virtual void setCategoriaHorarioDisponibilidad(const QString& idCategoria, const std::vector<int>& dias,
                                                   const QString& horaInicio, const QString& horaFin) = 0;
    virtual void setProductoPublicadoB2c(const QString& idProducto, bool publicado) = 0;
    virtual void setProductosDeCategoriaPublicadoB2c(const QString& idNegocio, const QString& idCategoria,
                                                     bool publicado) = 0;
    virtual void setCategoriaPublicadoB2c(const QString& idCategoria, bool publicado) = 0;
    virtual void setTodosProductosPublicadoB2c(const QString& idNegocio, bool publicado) = 0;
    virtual void setTodasCategoriasPublicadoB2c(const QString& idNegocio, bool publicado) = 0;

    // A category in the consumer app; publishing it also publishes every product of it (inactive ones too),
    // hiding it leaves the products' flags. One transaction where the backend has one; by default two writes.
    virtual void publicarCategoriaB2c(const QString& idNegocio, const QString& idCategoria, bool publicado);
    // Every category and product of the business, inactive ones too; likewise.
    virtual void publicarTodoB2c(const QString& idNegocio, bool publicado);
};

} // namespace korvel::domain
