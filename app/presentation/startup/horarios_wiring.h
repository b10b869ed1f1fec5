#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The opening hours: their repository and the state holder the selling screens read.
void registerHorariosServices(core::ServiceContainer& c);

} // namespace korvel::ui
