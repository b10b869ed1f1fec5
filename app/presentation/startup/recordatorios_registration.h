#pragma once

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The reminders' data source, repository and state holder.
void registerRecordatoriosServices(core::ServiceContainer& c);

} // namespace korvel::ui
