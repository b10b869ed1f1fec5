/*
 * Passes the loaded business's id and delivery fees to the cart, or the settings' take-away fee
 * alone when no business is loaded. One lambda does this for both change signals and for the first
 * call.
 */
#include "app/presentation/providers/cart/cart_feed.h"

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/settings_provider.h"

namespace korvel::ui {

void alimentarCarrito(CartProvider& cart, const NegocioProvider& negocios, const SettingsProvider& settings) {
    if (const auto& negocio = negocios.negocio()) {
        cart.actualizarDesdeNegocio(negocio->id, negocio->tarifaEnvioBase, negocio->tarifaEnvioLlevar);
        return;
    }
    cart.actualizarDesdeNegocio(std::nullopt, std::nullopt, settings.tarifaEnvioLlevar());
}

void conectarAlimentacionCarrito(const std::shared_ptr<CartProvider>& cart,
                                 const std::shared_ptr<NegocioProvider>& negocios,
                                 const std::shared_ptr<SettingsProvider>& settings) {
    // The stored lambda holds weak references, so the connections don't keep either provider
    // alive. The raw cart pointer is usable because the cart is the connections' context object,
    // and Qt drops them when it is destroyed.
    const std::weak_ptr<NegocioProvider> n = negocios;
    const std::weak_ptr<SettingsProvider> s = settings;
    const auto alimentar = [c = cart.get(), n, s] {
        const auto negocio = n.lock();
        const auto ajustes = s.lock();
        if (negocio && ajustes) {
            alimentarCarrito(*c, *negocio, *ajustes);
        }
    };
    QObject::connect(negocios.get(), &NegocioProvider::changed, cart.get(), alimentar);
    QObject::connect(settings.get(), &SettingsProvider::changed, cart.get(), alimentar);
    alimentar();
}

} // namespace korvel::ui
