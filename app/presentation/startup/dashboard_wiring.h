#pragma once

class QWidget;

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The sales dashboard: its repository over the backend and the state holder the drawer, the rail, the
// selling header and the reports screen read.
void registerDashboardServices(core::ServiceContainer& c);
// The product and partner report opened from the reports screen: its labelled place until the sheet exists.
void abrirReporteProductosProvisional(QWidget* desde);

} // namespace korvel::ui
