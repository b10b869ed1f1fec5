#pragma once

#include <QString>

#include <functional>
#include <memory>

namespace korvel::platform {

// Puts short notices on the desktop and closes them by the caller's identifier. Calls come from the GUI
// thread and never block it; a notice that cannot be shown is only written as a diagnostic line.
class DesktopNotifier {
public:
    virtual ~DesktopNotifier() = default;

    // Shows (or replaces) the notice `id`; `alClic` runs when the person clicks it, `alCerrar` when it goes away
    // for any reason. Both on the GUI thread; either may be empty.
    virtual void mostrar(const QString& id, const QString& titulo, const QString& cuerpo, std::function<void()> alClic,
                         std::function<void()> alCerrar) = 0;
    // Closes the notice `id`; one never shown changes nothing.
    virtual void cerrar(const QString& id) = 0;

    // The desktop's notification service (freedesktop over the session bus) when there is one, else a notifier
    // that writes each notice as a log line.
    static std::unique_ptr<DesktopNotifier> paraEsteEscritorio(const QString& aplicacion);
};

} // namespace korvel::platform
