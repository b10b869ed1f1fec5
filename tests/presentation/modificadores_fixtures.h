/*
 * Builds customization options and groups for tests, with the id doubling as the name: options
 * come from op() and go to grupo(), which fills in their group id.
 */
#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"

#include <QString>

#include <utility>
#include <vector>

namespace korvel::ui::testing {

inline domain::OpcionPersonalizacion op(const QString& id, double precio = 0, bool disponible = true) {
    domain::OpcionPersonalizacion o;
    o.id = id;
    o.nombre = id;
    o.precioAdicional = precio;
    o.disponible = disponible;
    return o;
}

// A group named by its id; its options point back at it.
inline domain::GrupoPersonalizacion grupo(const QString& id, int min, int max,
                                          std::vector<domain::OpcionPersonalizacion> opciones, bool vinculado = false,
                                          bool repetir = false) {
    domain::GrupoPersonalizacion g;
    g.id = id;
    g.nombre = id;
    g.minSelecciones = min;
    g.maxSelecciones = max;
    g.vincularCantidad = vinculado;
    g.permitirRepeticion = repetir;
    // The vector was taken by value, so stamping idGrupo leaves the caller's options as they were;
    // it has to happen before the move below.
    for (auto& o : opciones) {
        o.idGrupo = id;
    }
    g.opciones = std::move(opciones);
    return g;
}

} // namespace korvel::ui::testing
