#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// One line of a stored sale (a `detalles_venta` row). A repricing copy assigns `opciones`,
// `precioUnitario` and `subtotal` and keeps the rest.
struct DetalleVenta {
    QString idDetalle;
    QString idVenta;
    std::optional<QString> idProducto;
    std::optional<QString> idVariante;
    // The chosen modifier options, one map each (extra price under "precio_adicional", else "precioExtra").
    std::vector<core::json::Json> opciones;
    int cantidad = 0;
    // Unit price including the options.
    double precioUnitario = 0.0;
    double subtotal = 0.0;
    std::optional<QString> notasCocina;
    bool preparado = false;
    bool pagado = false;
    // The line at catalogue prices; set only when a sale is loaded with its catalogue, never stored.
    std::optional<double> subtotalPos;
    // Weight of a line sold by weight; absent or above 0.
    std::optional<double> pesoGramos;
    std::optional<QString> unidadMedida;
};

} // namespace korvel::domain
