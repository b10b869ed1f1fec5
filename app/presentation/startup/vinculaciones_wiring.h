#pragma once

#include <functional>

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The device-linking screens: the "Vinculaciones" and "Vincular PC" navigation entries, the staff screen's
// "Vincular Dispositivo" dialog and the settings hub's "Terminales Vinculadas" row.
void registrarVinculaciones(core::ServiceContainer& container);
// The shared cart's holder (CartSyncProvider), fed by the profile's active business.
void registerCarritoCompartido(core::ServiceContainer& container);
// Opens the cart-pairing sheet over a widget, with or without the scanner hint.
std::function<void(QWidget*, bool)> abridorCarritoCompartido(core::ServiceContainer& container);
// Drops what registrarVinculaciones left in the process-wide registries.
void quitarVinculaciones();

} // namespace korvel::ui
