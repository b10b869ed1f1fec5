#pragma once

#include "app/domain/entities/catalogo/categoria.h"
#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/empleados/empleado.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui {

class CatalogoProvider;

// The operator's own catalogue: listed products show whatever their category; listed categories count only
// while no product is listed.
struct CatalogoRestringido {
    QStringList productos;
    QStringList categorias;
};
std::optional<CatalogoRestringido> catalogoRestringidoDe(const std::optional<domain::Empleado>& operador);

// The products the selling grids show, in the catalogue's order: active, of an active category, inside the
// operator's catalogue, then the search text (across every category) or else the category filter.
std::vector<const domain::Producto*> filtrarProductosPos(const CatalogoProvider& catalogo,
                                                         const std::optional<CatalogoRestringido>& restringido);

// The categories that get a chip: the active ones, within the operator's catalogue.
std::vector<domain::Categoria> categoriasParaChips(const CatalogoProvider& catalogo,
                                                   const std::optional<CatalogoRestringido>& restringido);

// What a chip tap does: the filter to set (none clears it) and the key the grid scrolls to the top for.
struct AccionChip {
    std::optional<QString> filtro;
    QString scrollKey;
};
AccionChip accionDeChip(const std::optional<QString>& tocado, const std::optional<QString>& filtroActual);

} // namespace korvel::ui
