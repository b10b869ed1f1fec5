#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// Attendance: its data source, repository, the one state holder of the shown week and the one badge reader.
void registerAsistenciasServices(core::ServiceContainer& c);

// The staff screen's "Asistencias" tab over those state holders; quitar takes it away again.
void registrarPestanaAsistencias(core::ServiceContainer& c);
void quitarPestanaAsistencias();

} // namespace korvel::ui
