/*
 * Turns each new order, reservation or staff request into a desktop notice and takes down toasts
 * that no longer apply. The three entry points first pass through avisar, which reads the
 * settings, rings and flashes, and then hand a text built by the avisos functions to mostrar.
 * Sound and toasts have separate limiters fed by one clock, so a notice can ring without a toast
 * or show a toast without ringing. Everything that touches the desktop goes through the callbacks
 * of Escritorio, which paraEsteEscritorio fills with the Qt versions.
 */
#include "app/presentation/providers/notificaciones/pos_desktop_notification_service.h"

#include "app/platform/desktop/sonido_aviso.h"
#include "app/platform/notifications/desktop_notifier.h"
#include "app/platform/preferences/preferences.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QWidget>

// The sound lives in the static library's resources: nothing would pull them in unless named.
static void registrarSonidoAviso() {
    // Called from a function at global scope because Q_INIT_RESOURCE does not work inside a
    // namespace.
    Q_INIT_RESOURCE(app_resources);
}

namespace korvel::ui {

namespace {

// Prefers the window that has the focus, which exists only while the application is in front.
// Otherwise takes the first visible top-level window without a parent, and null when there is
// none, so callers must test the result.
QWidget* ventanaPrincipal() {
    if (auto* activa = QApplication::activeWindow()) {
        return activa;
    }
    for (auto* w : QApplication::topLevelWidgets()) {
        if (w->isWindow() && w->isVisible() && !w->parentWidget()) {
            return w;
        }
    }
    return nullptr;
}

} // namespace

PosDesktopNotificationService::PosDesktopNotificationService(std::shared_ptr<platform::DesktopNotifier> notificador,
                                                             std::shared_ptr<platform::Preferences> preferencias,
                                                             Escritorio escritorio)
    : _notificador(std::move(notificador)), _preferencias(std::move(preferencias)), _escritorio(std::move(escritorio)) {
}

PosDesktopNotificationService::~PosDesktopNotificationService() {
    *_vivo = false;
}

std::shared_ptr<PosDesktopNotificationService>
PosDesktopNotificationService::paraEsteEscritorio(std::shared_ptr<platform::Preferences> preferencias) {
    // The static initializer runs registrarSonidoAviso once per process, through the comma
    // operator, and has to come before the sound is created from its qrc path.
    static const bool registrado = (registrarSonidoAviso(), true);
    Q_UNUSED(registrado);
    // Shared because a std::function may be copied: all copies must measure from the same start
    // for the limiters to compare like with like.
    auto reloj = std::make_shared<QElapsedTimer>();
    reloj->start();
    auto sonido = std::make_shared<platform::SonidoAviso>(QUrl(QStringLiteral("qrc:/sounds/nuevo_pedido.wav")));
    Escritorio e;
    e.relojMs = [reloj] { return reloj->elapsed(); };
    e.sonar = [sonido] {
        if (!sonido->reproducir()) {
            QApplication::beep();
        }
    };
    e.destellar = [] {
        if (auto* w = ventanaPrincipal()) {
            QApplication::alert(w);
        }
    };
    e.restaurar = [] {
        if (auto* w = ventanaPrincipal()) {
            // Only a minimized window goes through showNormal; calling it on a maximized one would
            // shrink it.
            if (w->isMinimized()) {
                w->showNormal();
            }
            w->raise();
            w->activateWindow();
        }
    };
    return std::make_shared<PosDesktopNotificationService>(
        platform::DesktopNotifier::paraEsteEscritorio(QStringLiteral("Korvel POS")), std::move(preferencias),
        std::move(e));
}

// Without a clock the time stays at 0, so each limiter lets through only its first notice.
qint64 PosDesktopNotificationService::ahora() const {
    return _escritorio.relojMs ? _escritorio.relojMs() : 0;
}

bool PosDesktopNotificationService::avisar() {
    const auto activo = [this](const char* clave) {
        // With no preferences object, or a key never stored, the setting counts as on.
        return !_preferencias || _preferencias->getBool(QString::fromLatin1(clave)).value_or(true);
    };
    if (!activo(kClaveEscritorio)) {
        return false;
    }
    // The order of the tests matters: with the sound setting off, permitir is not called and the
    // limiter's slot is not used up. The flash below has no limit and follows each notice that is
    // enabled.
    if (activo(kClaveSonido) && _sonido.permitir(ahora()) && _escritorio.sonar) {
        _escritorio.sonar();
    }
    if (_escritorio.destellar) {
        _escritorio.destellar();
    }
    return true;
}

void PosDesktopNotificationService::mostrar(const TextoAviso& texto, std::function<void()> abrir) {
    if (!_notificador) {
        return;
    }
    // The click may arrive after this service is gone. The handler holds a weak reference to
    // _vivo, which expires with the object, and tests it before touching any member; a shared_ptr
    // here would keep the flag alive and the test would never stop it.
    std::weak_ptr<bool> vivo = _vivo;
    auto alClic = [this, vivo, abrir = std::move(abrir)] {
        if (vivo.expired()) {
            return;
        }
        qInfo().noquote() << "[PosDesktopNotificationService] Notificación clickeada por el cajero.";
        if (_escritorio.restaurar) {
            _escritorio.restaurar();
        }
        if (abrir) {
            abrir();
        }
    };
    // A toast that fails is logged and goes no further, so the code that received the order
    // carries on.
    try {
        _notificador->mostrar(texto.id, texto.titulo, texto.cuerpo, std::move(alClic), {});
    } catch (const std::exception& e) {
        qWarning().noquote() << "[PosDesktopNotificationService] Error al mostrar toast: " +
                                    QString::fromUtf8(e.what());
    }
}

void PosDesktopNotificationService::nuevoPedido(const domain::Venta& venta, std::function<void()> abrir) {
    // avisar comes first, so notices that are switched off do not use the toast slot. Orders and
    // reservations share _toasts: a reservation 500 ms after an order's toast gets none of its
    // own.
    if (avisar() && _toasts.permitir(ahora())) {
        mostrar(avisoNuevoPedido(venta), std::move(abrir));
    }
}

void PosDesktopNotificationService::nuevaReservacion(const domain::Reservacion& reservacion,
                                                     std::function<void()> abrir) {
    if (avisar() && _toasts.permitir(ahora())) {
        mostrar(avisoNuevaReservacion(reservacion), std::move(abrir));
    }
}

void PosDesktopNotificationService::nuevaSolicitud(const domain::SolicitudCancelacion& solicitud,
                                                   std::function<void()> abrir) {
    // Leaves _toasts alone, so a request neither waits for a slot nor takes one from an order
    // arriving next to it. Its sound still shares the limit.
    if (avisar()) {
        mostrar(avisoSolicitud(solicitud), std::move(abrir));
    }
}

// Builds the same id the toast was shown with: key "15" becomes "pedido_15", while "reserva_15" is
// used as it is. The prefixes must stay equal to those in avisoNuevoPedido and
// avisoNuevaReservacion.
void PosDesktopNotificationService::cerrar(const QString& clave) {
    if (!_notificador) {
        return;
    }
    // Closed even when this run never showed it: a toast of an earlier run may still be up.
    const QString id = clave.startsWith(u"reserva_") ? clave : QStringLiteral("pedido_") + clave;
    try {
        _notificador->cerrar(id);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("[PosDesktopNotificationService] Error al cerrar toast de pedido %1: %2")
                                    .arg(clave, QString::fromUtf8(e.what()));
    }
}

} // namespace korvel::ui
