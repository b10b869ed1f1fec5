/*
 * Builds the products, variants, options, vehicles, coupons and charges that cart tests work on.
 * Each builder fills a few fields and leaves the rest at the domain type's defaults; ids come from
 * the name, the price or a fixed literal, so expected values can be written by hand. Builders
 * return by value and nest, as in conStock(producto(...), 3.7), and agregar then puts the product
 * into a CartState as a line.
 */
#pragma once

#include "app/presentation/providers/cart/cart_state.h"

#include <QString>

#include <initializer_list>
#include <utility>

namespace korvel::ui::testing {

inline domain::Producto producto(const QString& id, double precio) {
    domain::Producto p;
    p.id = id;
    p.nombre = id;
    p.precioBase = precio;
    return p;
}

// Changes its own copy, so the caller's product stays as it was. The stock is a double and may be
// fractional.
inline domain::Producto conStock(domain::Producto p, double stock) {
    p.controlarStock = true;
    p.enStock = stock;
    return p;
}

inline domain::ProductoVariante variante(const QString& id, double precio, const QString& tipoVehiculo = {}) {
    domain::ProductoVariante v;
    v.idVariante = id;
    v.nombre = id;
    v.precio = precio;
    // Without a vehicle type the field keeps its default instead of being assigned an empty
    // string.
    if (!tipoVehiculo.isEmpty()) {
        v.tipoVehiculo = tipoVehiculo;
    }
    return v;
}

// A car wash priced by vehicle size: sedan 100, suv 150.
inline domain::Producto lavado() {
    domain::Producto p = producto(QStringLiteral("lavado"), 0);
    p.modalidadServicio = QStringLiteral("autolavado");
    p.variantes = {variante(QStringLiteral("v-sedan"), 100, QStringLiteral("sedan")),
                   variante(QStringLiteral("v-suv"), 150, QStringLiteral("suv"))};
    return p;
}

// The id is built from the price, so opcion(10) gives op-10 and two options of equal price share
// an id.
inline domain::OpcionPersonalizacion opcion(double precio) {
    domain::OpcionPersonalizacion o;
    o.id = QStringLiteral("op-%1").arg(precio);
    o.precioAdicional = precio;
    return o;
}

inline domain::ClienteVehiculo vehiculo(const QString& tipo) {
    domain::ClienteVehiculo v;
    v.id = QStringLiteral("veh-1");
    v.marcaModelo = QStringLiteral("Aveo");
    v.tipoTamano = tipo;
    v.numeroTapetesDefault = 2;
    return v;
}

inline domain::Cupon cupon(const QString& tipo, double valor, double compraMinima = 0) {
    domain::Cupon c;
    c.idCupon = QStringLiteral("cup-1");
    c.tipoDescuento = tipo;
    c.valor = valor;
    c.compraMinima = compraMinima;
    return c;
}

inline domain::CargoExtraItem cargo(const QString& concepto, double monto, double porcentaje = 0) {
    domain::CargoExtraItem c;
    c.id = concepto;
    c.concepto = concepto;
    c.monto = monto;
    c.porcentaje = porcentaje;
    return c;
}

// Adds a line and returns its id.
inline QString agregar(CartState& cart, const domain::Producto& p, int qty = 1,
                       std::optional<domain::ProductoVariante> v = std::nullopt) {
    // If the cart refuses the line, the id returned is that of the line already last.
    ConfiguracionLinea c;
    c.producto = p;
    c.qty = qty;
    c.variante = std::move(v);
    cart.addConfiguracion(c);
    return cart.items().empty() ? QString() : cart.items().back().id;
}

} // namespace korvel::ui::testing
