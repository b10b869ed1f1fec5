#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The waste records' data source, repository and state holder in the container, and the console's "Mermas y
// Pérdidas" screen.
void registrarMermasErp(core::ServiceContainer& c);

} // namespace korvel::ui
