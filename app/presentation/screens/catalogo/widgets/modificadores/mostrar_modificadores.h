#pragma once

#include "app/presentation/providers/cart/cart_state.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_engine.h"

#include <QGradientStops>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace korvel::ui {

class CartProvider;
class CatalogoProvider;

// What the modifier dialog reads around it: the cart (units left, bound vehicle), the catalogue (category
// badge) and the prices in force. Each may be missing: no cart reads as the catalogue's stock, no catalogue
// hides the badge, no prices keeps the catalogue's.
struct ContextoModificadores {
    QPointer<CartProvider> carrito;
    QPointer<CatalogoProvider> catalogo;
    std::shared_ptr<const FuentePreciosModificadores> precios;
    // The gradient of a product's placeholder picture, by product id (none: the default blue).
    std::function<QGradientStops(const QString& idProducto)> gradiente;

    // The application's own, set once at start; callers that pass nothing get it.
    static ContextoModificadores& predeterminado();
};

using AlTerminarModificadores = std::function<void(std::optional<ConfiguracionPedido>)>;

// From this width of the window the counter's dialog opens, below it the phone sheet.
inline constexpr int kAnchoDialogoModificadores = 750;

// Opens the modifier dialog of one product over `parent`'s window and returns at once (no nested loop).
// `inicial` edits an existing line; `preseleccionadas` are ticked in advance on a new line. `alTerminar`
// runs exactly once, after the dialog has closed: with the configuration on a confirm, with none on any
// other way out (Escape, close button, a tap outside, the sheet dragged away). Returns the dialog's top
// widget (a QDialog from 750 wide, else the sheet).
QWidget* mostrarModificadoresBottomSheet(
    QWidget* parent, const domain::Producto& producto, const std::optional<ConfiguracionPedido>& inicial,
    const std::vector<domain::OpcionPersonalizacion>& preseleccionadas, AlTerminarModificadores alTerminar,
    const ContextoModificadores& contexto = ContextoModificadores::predeterminado());

// A cart line as the dialog's starting point when the line is edited.
ConfiguracionPedido configuracionDesdeLinea(const domain::CartItem& linea);

// What a confirmed configuration changes on that line (same id and place). The price in force becomes the
// line's override when it differs from the catalogue price by more than 0.001; when they are equal the line
// keeps its override while its variant is unchanged, else it has none. Without a weight the line's keeps.
EdicionLinea edicionDesdeConfiguracion(const domain::CartItem& linea, const ConfiguracionPedido& configuracion,
                                       const FuentePreciosModificadores* precios);

} // namespace korvel::ui
