#pragma once

#include <QWidget>

#include <functional>

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The opening hours: their repository and the state holder the selling screens read.
void registerHorariosServices(core::ServiceContainer& c);

// The "Horarios de Atención" screen with the holders of the container.
std::function<QWidget*()> fabricaHorarios(core::ServiceContainer& c);

} // namespace korvel::ui
