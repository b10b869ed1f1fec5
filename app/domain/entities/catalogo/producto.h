#pragma once

#include "app/domain/entities/catalogo/personalizacion.h"
#include "app/domain/entities/catalogo/producto_paquete.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// A price variant of a product (a size, a presentation; a car-wash vehicle size).
struct ProductoVariante {
    QString idVariante;
    QString idProducto;
    QString nombre;
    // Replaces the product's base price.
    double precio = 0.0;
    int stock = 0;
    std::optional<QString> sku;
    bool activo = true;
    // Set on a car-wash variant: the vehicle size code this price applies to.
    std::optional<QString> tipoVehiculo;
};

// A catalogue product. A list of weekdays uses 1 = Monday to 7 = Sunday; hours are "HH:mm:ss" texts.
struct Producto {
    QString id;
    QString idNegocio;
    std::optional<QString> idCategoria;
    QString nombre;
    std::optional<QString> descripcion;
    double precioBase = 0.0;
    // "pza" sells by the piece; any other unit ("kg", "lts", "gr", "ml") marks a bulk product.
    QString unidadMedida = QStringLiteral("pza");
    // A real so that bulk quantities fit.
    double enStock = 0.0;
    std::optional<QString> imagenUrl;
    std::optional<QString> sku;
    bool activo = true;
    bool controlarStock = false;
    bool publicadoB2c = true;
    // "fisico" or "servicio".
    QString tipoProducto = QStringLiteral("fisico");
    std::vector<int> diasDisponible{1, 2, 3, 4, 5, 6, 7};
    QString horaDisponibleInicio = QStringLiteral("00:00:00");
    QString horaDisponibleFin = QStringLiteral("23:59:59");
    // "general", "autolavado" or "barberia".
    std::optional<QString> modalidadServicio;
    std::vector<ProductoVariante> variantes;
    // The linked groups, each carrying the conditions of its link to this product.
    std::vector<GrupoPersonalizacion> gruposPersonalizacion;
    std::vector<ProductoPaquete> paquetesCantidad;

    // Modality "autolavado", or any variant with a vehicle size (even an empty one).
    bool esAutolavado() const;
    bool esBarberia() const { return modalidadServicio == QStringLiteral("barberia"); }
    bool esServicio() const { return tipoProducto == QStringLiteral("servicio"); }
};

} // namespace korvel::domain
