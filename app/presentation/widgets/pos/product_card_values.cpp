/*
 * Works out, from a product, the cart's vehicle and a price callback, the text and badge of a card
 * and its reaction to a tap. The variant that varianteParaVehiculo finds is handed back in by the
 * caller for both price and badge, so the two agree. Badge and tap share the same stock test.
 * Apart from two cached colours, nothing is kept between calls.
 */
#include "app/presentation/widgets/pos/product_card_values.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/utils/formatters.h"
#include "app/core/utils/rounding.h"
#include "app/domain/services/vehiculo_variant_matcher.h"

#include <algorithm>

namespace korvel::ui {

using domain::Producto;
using domain::ProductoVariante;

namespace {

// An empty callback falls back to the catalogue price.
double precioDe(const PrecioFinal& precio, const Producto& producto, const std::optional<ProductoVariante>& variante) {
    return precio ? precio(producto, variante) : precioBase(producto, variante);
}

} // namespace

double precioBase(const Producto& producto, const std::optional<ProductoVariante>& variante) {
    return variante ? variante->precio : producto.precioBase;
}

bool estaSinStock(const Producto& producto) {
    // Negated so that negative stock, say -2, also counts as none left.
    return producto.controlarStock && !(producto.enStock > 0);
}

bool tienePocoStock(const Producto& producto) {
    return producto.controlarStock && producto.enStock > 0 && producto.enStock <= 5;
}

std::optional<ProductoVariante> varianteParaVehiculo(const Producto& producto,
                                                     const std::optional<domain::ClienteVehiculo>& vehiculo) {
    if (!vehiculo || !producto.esAutolavado() || producto.variantes.empty()) {
        return std::nullopt;
    }
    return domain::VehiculoVariantMatcher::encontrarVariantePara(producto, vehiculo->tipoTamano);
}

QString textoPrecioTarjeta(const Producto& producto, const std::optional<ProductoVariante>& varianteVehiculo,
                           const PrecioFinal& precio) {
    if (varianteVehiculo) {
        return core::formatMetaMoney(precioDe(precio, producto, varianteVehiculo));
    }
    if (producto.variantes.empty()) {
        return core::formatMetaMoney(precioDe(precio, producto, std::nullopt));
    }
    // The empty case has returned, so front() exists. Final prices are compared, not catalogue
    // ones: with variants at 80 and 65, a rule taking the first to 60 gives "Desde $60".
    double menor = precioDe(precio, producto, producto.variantes.front());
    for (const ProductoVariante& variante : producto.variantes) {
        menor = std::min(menor, precioDe(precio, producto, variante));
    }
    return QStringLiteral("Desde ") + core::formatMetaMoney(menor);
}

InsigniaTarjeta resolverInsignia(const Producto& producto, const std::optional<ProductoVariante>& varianteVehiculo,
                                 const std::optional<domain::ClienteVehiculo>& vehiculo) {
    static const QColor kRojo = core::brand::danger;
    static const QColor kAzul = theme::color(theme::Rol::info);
    if (estaSinStock(producto)) {
        return {InsigniaTarjeta::Tipo::sinStock, QStringLiteral("SIN STOCK"), kRojo};
    }
    if (tienePocoStock(producto)) {
        return {InsigniaTarjeta::Tipo::pocoStock, QStringLiteral("POCO STOCK"), kRojo};
    }
    // The variant shows that a size matched; the vehicle supplies the text.
    if (varianteVehiculo && vehiculo) {
        return {InsigniaTarjeta::Tipo::vehiculo, domain::ClienteVehiculo::formatearTipo(vehiculo->tipoTamano).toUpper(),
                kAzul};
    }
    return {};
}

ToqueTarjeta resolverToque(const Producto& producto) {
    // With variants the tap still goes through, even though the badge reads SIN STOCK.
    return estaSinStock(producto) && producto.variantes.empty() ? ToqueTarjeta::rechazarSinStock
                                                                : ToqueTarjeta::agregar;
}

} // namespace korvel::ui
