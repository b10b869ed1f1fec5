#pragma once

#include "app/domain/entities/catalogo/producto.h"
#include "app/presentation/providers/cart/cart_state.h"
#include "app/presentation/widgets/pos/configuracion_pedido.h"
#include "app/presentation/widgets/pos/product_card_values.h"

#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

class CartProvider;

// What adding a product to the cart opens. Each opener answers once through its continuation.
struct AgregarAlCarritoDeps {
    // The customer identification dialog asking for a vehicle (car-wash products); `listo` runs once it
    // has closed, whatever was chosen.
    using IdentificarCliente = std::function<void(QWidget* contexto, std::function<void()> listo)>;
    // The modifier sheet of one product with options ticked in advance; answers the configuration or none.
    using AbrirModificadores = std::function<void(QWidget* contexto, const domain::Producto& producto,
                                                  const std::vector<domain::OpcionPersonalizacion>& preseleccionadas,
                                                  std::function<void(std::optional<ConfiguracionPedido>)> alTerminar)>;

    CartProvider* carrito = nullptr;
    IdentificarCliente identificarCliente;
    AbrirModificadores abrirModificadores;
    // The scheduled price in force when ordering; none: the catalogue price.
    PrecioFinal precioFinal;
};

inline const QString kMensajeAutolavadoSinVehiculo =
    QStringLiteral("Se requiere identificar al cliente y asignar un vehículo para este servicio de autolavado");

// The unit price a configured line carries: the scheduled price when it differs from the catalogue price
// by more than 0.001, else none.
std::optional<double> precioAjustadoDe(double precioFinal, double precioBase);

// The cart line a configuration becomes (a weighed line is one unit of its weight).
ConfiguracionLinea lineaDesdeConfiguracion(const ConfiguracionPedido& configuracion, const PrecioFinal& precioFinal);

// Adds one configured line of the product: a car-wash product first needs a vehicle in the cart (the
// identification dialog is offered; without one an amber message says why and nothing is added); then the
// modifier sheet; a closed sheet adds nothing. Returns before the sheet has answered.
void onAddProductoAlCarrito(QWidget* contexto, const AgregarAlCarritoDeps& deps, const domain::Producto& producto,
                            std::vector<domain::OpcionPersonalizacion> opcionesPreseleccionadas = {});

// A tap on a product's card: an out-of-stock product without variants is refused with a message (heavy haptic), any
// other is added (light haptic) from a copy, which outlives a catalogue refresh while its sheet is open.
void tocarTarjetaProducto(QWidget* contexto, const AgregarAlCarritoDeps& deps, const domain::Producto& producto,
                          std::vector<domain::OpcionPersonalizacion> opcionesPreseleccionadas = {});

} // namespace korvel::ui
