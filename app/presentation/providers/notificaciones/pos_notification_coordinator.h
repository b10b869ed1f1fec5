#pragma once

#include "app/core/utils/subscription.h"
#include "app/domain/enums/user_role.h"

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::platform {
class AppLifecycle;
}

namespace korvel::ui {

class ActiveEmpleadoProvider;
class ProfileProvider;
class SettingsProvider;

// Who operates the terminal and for which business, as the device registers for system notifications.
struct RegistroNotificacionesPos {
    std::optional<QString> idEmpleado;
    bool esTerminal = false;
    std::optional<QString> idNegocio;
    bool notificacionesAndroid = true;
    std::optional<domain::UserRole> rol;
    bool tieneSesion = false;
    std::optional<bool> esAdmin;

    bool operator==(const RegistroNotificacionesPos&) const = default;
};

// Where the device would register for system notifications. A desktop has no such registration: `sync` takes
// the values and finishes at once.
class PosNotificationService {
public:
    virtual ~PosNotificationService() = default;
    virtual QFuture<void> sync(const RegistroNotificacionesPos& registro);
};

// Keeps the notification service told who operates the terminal: on every change of the device settings, the
// operator, the profile or the backend session, and when the application comes back, except while an operator
// with several roles has not chosen this shift's yet. GUI thread only.
class PosNotificationCoordinator : public QObject {
    Q_OBJECT
public:
    // What the backend session lends: each may be empty.
    struct Sesion {
        std::function<bool()> esTerminal;
        std::function<std::optional<QString>()> negocioSeleccionado;
        // A desktop sign-in is installed.
        std::function<bool()> sesionEscritorio;
        // The identity service has a signed-in user; may throw (then: none).
        std::function<bool()> usuarioIdentidad;
        // Calls back on every change of the session; the subscription ends it.
        std::function<core::Subscription(std::function<void()>)> alCambiar;
    };

    PosNotificationCoordinator(std::shared_ptr<PosNotificationService> servicio, SettingsProvider* ajustes,
                               ActiveEmpleadoProvider* operador, ProfileProvider* perfil, platform::AppLifecycle* ciclo,
                               Sesion sesion, QObject* parent = nullptr);
    ~PosNotificationCoordinator() override;

    void dispose();

    // What `sync` is handed now.
    RegistroNotificacionesPos registro() const;

private:
    void sincronizar();
    bool tieneSesionActiva() const;

    std::shared_ptr<PosNotificationService> _servicio;
    QPointer<SettingsProvider> _ajustes;
    QPointer<ActiveEmpleadoProvider> _operador;
    QPointer<ProfileProvider> _perfil;
    Sesion _sesion;
    std::vector<QMetaObject::Connection> _conexiones;
    core::Subscription _cambiosSesion;
};

} // namespace korvel::ui
