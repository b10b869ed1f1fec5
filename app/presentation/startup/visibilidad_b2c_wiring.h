#pragma once

#include <QWidget>

#include <functional>

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// What the business publishes in the consumer app: its state holder, over the catalogue and business repositories,
// with the configuration doorbell.
void registerVisibilidadB2cServices(core::ServiceContainer& c);

// The "App Korvel" screen with the holders of the container; its "Horarios de Atención" opens `horarios`.
std::function<QWidget*()> fabricaVisibilidadB2c(core::ServiceContainer& c, std::function<QWidget*()> horarios);

} // namespace korvel::ui
