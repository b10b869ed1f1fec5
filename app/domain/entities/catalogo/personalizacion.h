#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// One option of a modifier group. Scheduled-price rules put an adjusted extra price on a copy.
struct OpcionPersonalizacion {
    QString id;
    QString idGrupo;
    QString nombre;
    // 0 for a free option.
    double precioAdicional = 0.0;
    bool disponible = true;
};

// A modifier group (sauces, extras). Inside `Producto::gruposPersonalizacion` the two conditions are
// those of the link between that product and the group, not of the group itself.
struct GrupoPersonalizacion {
    QString id;
    QString idNegocio;
    QString nombre;
    // Caption shown with the name ("Elige 2"); the row's `descripcion` column.
    std::optional<QString> etiquetaDistintiva;
    // 0 makes the group optional.
    int minSelecciones = 0;
    int maxSelecciones = 0;
    bool permitirRepeticion = false;
    // Selections scale with the line quantity.
    bool vincularCantidad = false;
    // Deleting a group deactivates it.
    bool activo = true;
    // Applies only when this variant of the product is chosen.
    std::optional<QString> idVarianteCondicion;
    // Applies only when this option of another group is chosen.
    std::optional<QString> idOpcionCondicion;
    std::vector<OpcionPersonalizacion> opciones;
};

} // namespace korvel::domain
