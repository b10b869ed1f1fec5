#pragma once

#include <memory>

namespace korvel::ui {

class CartProvider;
class NegocioProvider;
class SettingsProvider;

// Gives the cart the loaded business's id and fees; with no business loaded, the take-away fee is the
// device's own copy from the settings. The cart applies a changed fee on the next turn of the event loop.
void alimentarCarrito(CartProvider& cart, const NegocioProvider& negocios, const SettingsProvider& settings);

// Feeds the cart now and again each time the business or the settings change, for as long as the cart
// lives.
void conectarAlimentacionCarrito(const std::shared_ptr<CartProvider>& cart,
                                 const std::shared_ptr<NegocioProvider>& negocios,
                                 const std::shared_ptr<SettingsProvider>& settings);

} // namespace korvel::ui
