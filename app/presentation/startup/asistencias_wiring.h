#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// Attendance: its data source, repository and the one state holder of the shown week.
void registerAsistenciasServices(core::ServiceContainer& c);

} // namespace korvel::ui
