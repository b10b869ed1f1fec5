#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/catalogo/producto_paquete.h"

#include <QString>
#include <QUuid>

#include <optional>
#include <vector>

namespace korvel::domain {

// One line of the cart. Lines never merge: every product added gets its own key.
struct CartItem {
    QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    Producto producto;
    std::optional<ProductoVariante> variante;
    std::vector<OpcionPersonalizacion> opciones; // in the order chosen
    int qty = 1;                                 // a line sold by weight has 1
    // Carried only while qty is at least the package's cantidad.
    std::optional<ProductoPaquete> paquete;
    std::optional<double> pesoGramos; // grams or millilitres, for bulk products
    std::optional<QString> nota;
    // Base unit price fixed by a scheduled-price rule; replaces the catalogue price.
    std::optional<double> precioUnitarioAjustado;

    bool tieneGrupoVinculado() const;
    // Neither price is rounded.
    double precioUnitario() const;
    double subtotal() const;

private:
    double _precioBase() const;
    double _extras() const;
    // Packages and quantity-linked groups price the whole line; the unit price then follows from it.
    bool _precioDesdeElImporte() const;
};

} // namespace korvel::domain
