#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/menu_ai_extraido.h"
#include "app/domain/entities/catalogo/producto.h"

#include <QString>

#include <map>
#include <vector>

namespace korvel::domain {

// The ids a reviewed menu is stored under, made on the device at the first confirm and kept with the menu,
// so that a repeated confirm writes the same rows again instead of a second copy. Mirrors the menu by
// position; the holder keeps it in step with the review's deletions.
struct IdsMenu {
    struct Producto {
        QString id;
        std::vector<QString> variantes;
    };
    struct Categoria {
        QString id;
        std::vector<Producto> productos;
    };
    struct Grupo {
        QString id;
        std::vector<QString> opciones;
    };
    std::vector<Categoria> categorias;
    // By group key (see claveGrupo).
    std::map<QString, Grupo> grupos;

    void eliminarCategoria(std::size_t i);
    void eliminarProducto(std::size_t categoria, std::size_t producto);
};

// What a confirm writes: categories, the shared groups once each, and products linking them.
struct PlanImportacionMenu {
    std::vector<Categoria> categorias;
    std::vector<GrupoPersonalizacion> grupos;
    std::vector<Producto> productos;
};

// The name in lower case (accented capitals too), trimmed: groups with the same key are one stored group.
QString claveGrupo(const QString& nombre);

// Builds the rows of `menu` for `idNegocio`, giving an id to every item of `ids` that has none yet. A category
// without products writes nothing. The first product with a group key defines the stored group (name, limits,
// options); every product with that key links that group.
PlanImportacionMenu construirPlanImportacion(const MenuAiExtraido& menu, const QString& idNegocio, IdsMenu& ids);

} // namespace korvel::domain
