#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// What one pre-ordered line of a reservation ("carrito_draft") names, as read: ids and texts in their text
// form (empty when absent), numbers as numbers or numeric texts (an absent or unreadable one is absent, or 0
// for the amounts). Options that are not maps are passed over.
struct LineaCarritoReservacion {
    struct Opcion {
        QString idOpcion;
        QString idGrupo;
        QString nombre;
        double precioExtra = 0.0;
    };

    QString idProducto;
    QString nombre;
    QString idVariante;
    QString varianteNombre;
    QString idPaquete;
    std::optional<double> qty;
    double precioUnitario = 0.0;
    double subtotal = 0.0;
    std::optional<double> pesoGramos;
    std::optional<QString> notas;
    std::vector<Opcion> opciones;
};

// nullopt when the line is not a map.
std::optional<LineaCarritoReservacion> leerLineaCarritoReservacion(const core::json::Json& linea);

} // namespace korvel::domain
