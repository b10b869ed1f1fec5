#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The console's reminders: the "Recordatorios" screen, the drawer's count (the pending reminders, red while one is
// overdue) and the reminders' load when a dashboard starts. Needs the reminders' holder in the container.
void registrarPantallaRecordatorios(core::ServiceContainer& c);

} // namespace korvel::ui
