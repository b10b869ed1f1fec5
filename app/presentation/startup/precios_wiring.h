#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The scheduled-price rules: their repository and state holder.
void registerPreciosServices(core::ServiceContainer& c);
// Loads the active business's rules at every profile change and lets the cart, the product cards and the
// modifier dialog price through them.
void conectarPreciosProgramados(core::ServiceContainer& c);

} // namespace korvel::ui
