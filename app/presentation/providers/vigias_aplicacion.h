#pragma once

class QThreadPool;

namespace korvel::ui {

// The application's own background threads: work that has no narrower holder (a service wiring's call, an alert
// sent in the background) runs here, never on Qt's shared pool, so the program's close waits for it before the
// store it uses goes. Safe to call from any thread.
QThreadPool* hilosDeLaAplicacion();

// The watchers the application holds that have not ended (a charge's last steps, its receipt and the drawer, outlive
// their screen and hang on the application object), and the jobs still queued or running on the application's own
// threads or on a pool the application object holds.
int vigiasPendientesDeLaAplicacion();
// Runs the event loop (without user input) until those watchers and jobs ended, at most `ms`; false when some still
// wait. Whoever closes the services they hold calls it first.
bool esperarVigiasDeLaAplicacion(int ms);

} // namespace korvel::ui
