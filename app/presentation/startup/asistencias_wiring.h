#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// Attendance: its data source, repository, the one state holder of the shown week and the one badge reader.
void registerAsistenciasServices(core::ServiceContainer& c);

} // namespace korvel::ui
