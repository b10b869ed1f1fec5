#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

namespace korvel::ui {

// The price a customer pays now for a product (or one of its variants): the scheduled-price rule in force
// when ordering, else the catalogue price.
using PrecioFinal = std::function<double(const domain::Producto&, const std::optional<domain::ProductoVariante>&)>;

// The catalogue price: the variant's when one is given, else the product's base price.
double precioBase(const domain::Producto& producto, const std::optional<domain::ProductoVariante>& variante);

// Under stock control with nothing left (fractional stock counts as stock).
bool estaSinStock(const domain::Producto& producto);
// Under stock control, above 0 and at most 5.
bool tienePocoStock(const domain::Producto& producto);

// The variant a car-wash product prices for the cart's vehicle; none without vehicle, for another kind of
// product or one without variants.
std::optional<domain::ProductoVariante> varianteParaVehiculo(const domain::Producto& producto,
                                                             const std::optional<domain::ClienteVehiculo>& vehiculo);

// "$80" for the matched variant or a product without variants; "Desde $65" (the lowest variant) otherwise.
// Centavos are kept ("$82.50"); whole amounts drop ".00".
QString textoPrecioTarjeta(const domain::Producto& producto,
                           const std::optional<domain::ProductoVariante>& varianteVehiculo, const PrecioFinal& precio);

struct InsigniaTarjeta {
    enum class Tipo {
        ninguna,
        sinStock,
        pocoStock,
        vehiculo
    };
    Tipo tipo = Tipo::ninguna;
    QString texto; // upper case, as shown
    QColor color;
};

// Out of stock before low stock before the matched vehicle's size.
InsigniaTarjeta resolverInsignia(const domain::Producto& producto,
                                 const std::optional<domain::ProductoVariante>& varianteVehiculo,
                                 const std::optional<domain::ClienteVehiculo>& vehiculo);

// What a tap on the card does: an out-of-stock product without variants is refused.
enum class ToqueTarjeta {
    agregar,
    rechazarSinStock
};
ToqueTarjeta resolverToque(const domain::Producto& producto);

inline const QString kMensajeSinStock = QStringLiteral("Este producto está sin stock");

} // namespace korvel::ui
