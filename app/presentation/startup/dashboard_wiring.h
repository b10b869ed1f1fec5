#pragma once

#include <functional>

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The sales dashboard: its repository over the backend and the state holder the drawer, the rail, the
// selling header and the reports screen read.
void registerDashboardServices(core::ServiceContainer& c);
// The partners of the active business, emptied whenever the signed-in profile is cleared.
void registerSociosServices(core::ServiceContainer& c);
// Opens the product and partner report over a screen.
std::function<void(QWidget*)> aperturaReporteProductos(core::ServiceContainer& c);

} // namespace korvel::ui
