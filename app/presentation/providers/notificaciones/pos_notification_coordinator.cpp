/*
 * Gathers who is operating the terminal, for which business and with what session, and hands that
 * to the notification service again whenever one of its sources signals a change. Each signal
 * leads to sincronizar, which builds a fresh snapshot with registro, so nothing is cached between
 * calls. The providers are held as QPointer and may be null or disappear; each read falls back to
 * a default. dispose ends the signals and the session subscription, and the destructor calls it
 * too.
 */
#include "app/presentation/providers/notificaciones/pos_notification_coordinator.h"

#include "app/platform/app_lifecycle.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"

#include <QPromise>

namespace korvel::ui {

// The promise is started and finished before its future is returned, so a caller that waits does
// not block.
QFuture<void> PosNotificationService::sync(const RegistroNotificacionesPos&) {
    QPromise<void> hecho;
    hecho.start();
    hecho.finish();
    return hecho.future();
}

PosNotificationCoordinator::PosNotificationCoordinator(std::shared_ptr<PosNotificationService> servicio,
                                                       SettingsProvider* ajustes, ActiveEmpleadoProvider* operador,
                                                       ProfileProvider* perfil, platform::AppLifecycle* ciclo,
                                                       Sesion sesion, QObject* parent)
    : QObject(parent), _servicio(std::move(servicio)), _ajustes(ajustes), _operador(operador), _perfil(perfil),
      _sesion(std::move(sesion)) {
    if (ajustes) {
        _conexiones.push_back(connect(ajustes, &SettingsProvider::changed, this, [this] { sincronizar(); }));
    }
    if (operador) {
        _conexiones.push_back(connect(operador, &ActiveEmpleadoProvider::changed, this, [this] { sincronizar(); }));
    }
    if (perfil) {
        _conexiones.push_back(connect(perfil, &ProfileProvider::changed, this, [this] { sincronizar(); }));
    }
    if (ciclo) {
        _conexiones.push_back(connect(ciclo, &platform::AppLifecycle::resumed, this, [this] { sincronizar(); }));
    }
    if (_sesion.alCambiar) {
        // The session callback is not a Qt connection and is not dropped with this object, so it
        // checks a QPointer before calling in.
        QPointer<PosNotificationCoordinator> yo(this);
        _cambiosSesion = _sesion.alCambiar([yo] {
            if (yo) {
                yo->sincronizar();
            }
        });
    }
    // The first registration, made without waiting for a change.
    sincronizar();
}

PosNotificationCoordinator::~PosNotificationCoordinator() {
    dispose();
}

// May be called twice: the second call finds the list empty and the subscription already reset.
void PosNotificationCoordinator::dispose() {
    for (const auto& c : _conexiones) {
        disconnect(c);
    }
    _conexiones.clear();
    _cambiosSesion.reset();
}

bool PosNotificationCoordinator::tieneSesionActiva() const {
    // A profile still loading counts as a session, so start-up does not register the terminal as
    // signed out.
    if (_perfil && (_perfil->profile() || _perfil->status() == ProfileProvider::Status::loading)) {
        return true;
    }
    if (_sesion.sesionEscritorio && _sesion.sesionEscritorio()) {
        return true;
    }
    try {
        return _sesion.usuarioIdentidad && _sesion.usuarioIdentidad();
    } catch (const std::exception&) {
        return false;
    }
}

RegistroNotificacionesPos PosNotificationCoordinator::registro() const {
    RegistroNotificacionesPos r;
    // The business of the profile wins; the one selected in the session is asked for only when the
    // profile gives none.
    r.idNegocio = _perfil ? _perfil->idNegocioActivo() : std::nullopt;
    if (!r.idNegocio && _sesion.negocioSeleccionado) {
        r.idNegocio = _sesion.negocioSeleccionado();
    }
    // With no operator, idEmpleado, rol and esAdmin all stay empty, which is different from
    // esAdmin being false. rol is the role being acted in, while esAdmin looks at the roles held:
    // an admin acting in another role still registers esAdmin as true.
    if (const auto* empleado = _operador && _operador->empleadoActivo() ? &*_operador->empleadoActivo() : nullptr) {
        r.idEmpleado = empleado->id;
        r.rol = _operador->actingRole();
        r.esAdmin = empleado->tieneRol(domain::UserRole::admin) || empleado->tieneRol(domain::UserRole::superAdmin);
    }
    r.esTerminal = _sesion.esTerminal && _sesion.esTerminal();
    r.notificacionesAndroid = !_ajustes || _ajustes->notificacionesSistemaAndroid();
    r.tieneSesion = tieneSesionActiva();
    return r;
}

void PosNotificationCoordinator::sincronizar() {
    // A skipped call is not queued; the next signal sends whatever the state is by then.
    if (!_servicio || (_operador && _operador->mostrarSelectorRol())) {
        return;
    }
    // Not waited for: the registration never holds the terminal up.
    (void)_servicio->sync(registro());
}

} // namespace korvel::ui
