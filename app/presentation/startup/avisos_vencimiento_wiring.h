#pragma once

#include <QString>

namespace korvel::core {
class ServiceContainer;
}

class QWidget;

namespace korvel::ui {

// The due notices, fed after every load of reminders and of recurring payments and when the ledger settings arrive,
// once none of the three is loading; each shows as a warning snack bar over the console's current screen.
void conectarAvisosVencimientoErp(core::ServiceContainer& c);

// The screen on top of the ERP console that is shown, or null when no console is shown.
QWidget* pantallaActualConsolaErp();
// Shows `texto` as a warning snack bar over the console's current screen; throws when no console is shown.
void mostrarAvisoEnConsola(const QString& texto);

} // namespace korvel::ui
