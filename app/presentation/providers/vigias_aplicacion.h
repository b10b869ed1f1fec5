#pragma once

namespace korvel::ui {

// The watchers the application holds that have not ended: a charge's last steps (its receipt, the drawer) outlive
// their screen and hang on the application object.
int vigiasPendientesDeLaAplicacion();
// Runs the event loop (without user input) until those watchers ended, at most `ms`; false when some still wait.
// Whoever closes the services they hold calls it first.
bool esperarVigiasDeLaAplicacion(int ms);

} // namespace korvel::ui
