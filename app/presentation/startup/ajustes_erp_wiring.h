#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The ledger's export sheet (its services) and the console's "Ajustes" screen.
void registrarAjustesErp(core::ServiceContainer& c);

} // namespace korvel::ui
