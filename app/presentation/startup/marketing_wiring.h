#pragma once

#include "app/presentation/navigation/drawer_navigation.h"

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The owner's coupons and loyalty screen ("marketing") and scheduled prices screen ("precios_programados"),
// with the state holders of the container.
void registrarPantallasMarketing(core::ServiceContainer& c);
void quitarPantallasMarketing();

} // namespace korvel::ui
