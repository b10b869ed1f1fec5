/*
 * Shows notices through the session bus's notification service, or as log lines where that service
 * is not running. Callers name a notice with their own string, while the service answers with a
 * number, so two hashes translate between the names. Notify is asynchronous: until its reply
 * arrives the id waits in a pending set, and a close requested meanwhile is carried out once the
 * number is known. Later signals carry the number, which leads back to the stored callbacks.
 */
#include "app/platform/desktop/freedesktop_notifier.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDebug>
#include <QPointer>
#include <QVariantMap>

namespace korvel::platform {

namespace {

const QString kServicio = QStringLiteral("org.freedesktop.Notifications");
const QString kRuta = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterfaz = QStringLiteral("org.freedesktop.Notifications");

QDBusMessage llamada(const QString& metodo) {
    return QDBusMessage::createMethodCall(kServicio, kRuta, kInterfaz, metodo);
}

} // namespace

std::unique_ptr<DesktopNotifier> DesktopNotifier::paraEsteEscritorio(const QString& aplicacion) {
    if (FreedesktopNotifier::disponible()) {
        return std::make_unique<FreedesktopNotifier>(aplicacion);
    }
    return std::make_unique<LogNotifier>();
}

// Counts only a service that owns its name on the bus right now. The interface pointer is null
// without a connection, hence the checks before it is used.
bool FreedesktopNotifier::disponible() {
    auto bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() && bus.interface()->isServiceRegistered(kServicio).value();
}

FreedesktopNotifier::FreedesktopNotifier(QString aplicacion, QObject* parent)
    : QObject(parent), _aplicacion(std::move(aplicacion)) {
    // These connections match by text, so the slot signatures must keep the argument types the
    // signals carry.
    auto bus = QDBusConnection::sessionBus();
    bus.connect(kServicio, kRuta, kInterfaz, QStringLiteral("ActionInvoked"), this,
                SLOT(accionInvocada(uint, QString)));
    bus.connect(kServicio, kRuta, kInterfaz, QStringLiteral("NotificationClosed"), this,
                SLOT(avisoCerrado(uint, uint)));
}

FreedesktopNotifier::~FreedesktopNotifier() = default;

void FreedesktopNotifier::mostrar(const QString& id, const QString& titulo, const QString& cuerpo,
                                  std::function<void()> alClic, std::function<void()> alCerrar) {
    auto mensaje = llamada(QStringLiteral("Notify"));
    // 0 asks the service for a new notice; a number already held for this id replaces that notice.
    const uint reemplaza = _porId.value(id, 0);
    // Actions go as key and label pairs, "default" being the click on the notice itself. The final
    // -1 leaves the display time to the service.
    mensaje << _aplicacion << reemplaza << QString() << titulo << cuerpo
            << QStringList{QStringLiteral("default"), QStringLiteral("Abrir")} << QVariantMap() << -1;
    // Showing an id again withdraws a close still waiting for its number.
    _cerrarAlLlegar.remove(id);
    _pendientes.insert(id);
    auto* vigia = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(mensaje), this);
    connect(vigia, &QDBusPendingCallWatcher::finished, this,
            [this, id, alClic = std::move(alClic), alCerrar = std::move(alCerrar)](QDBusPendingCallWatcher* w) {
                w->deleteLater();
                _pendientes.remove(id);
                const bool cerrarYa = _cerrarAlLlegar.remove(id);
                const QDBusPendingReply<uint> respuesta = *w;
                if (respuesta.isError()) {
                    qWarning().noquote() << "[DesktopNotifier] No se pudo mostrar el aviso" << id << ":"
                                         << respuesta.error().message();
                    return;
                }
                const uint numero = respuesta.value();
                _porServicio.insert(numero, Mostrado{id, alClic, alCerrar});
                _porId.insert(id, numero);
                // The number is stored by now, so cerrar() finds it and sends the request instead
                // of queuing it again.
                if (cerrarYa) {
                    cerrar(id);
                }
            });
}

// Sends the request but keeps both hash entries: avisoCerrado() needs them to run alCerrar when
// the service confirms. An id neither shown nor pending is ignored.
void FreedesktopNotifier::cerrar(const QString& id) {
    const auto it = _porId.find(id);
    if (it == _porId.end()) {
        if (_pendientes.contains(id)) {
            _cerrarAlLlegar.insert(id);
        }
        return;
    }
    auto mensaje = llamada(QStringLiteral("CloseNotification"));
    mensaje << it.value();
    QDBusConnection::sessionBus().asyncCall(mensaje);
}

void FreedesktopNotifier::accionInvocada(uint idServicio, const QString& accion) {
    const auto it = _porServicio.constFind(idServicio);
    if (it == _porServicio.constEnd() || accion != u"default" || !it->alClic) {
        return;
    }
    // The copy keeps the function alive even if the callback leads to its entry being removed.
    const auto alClic = it->alClic;
    alClic();
}

void FreedesktopNotifier::avisoCerrado(uint idServicio, uint) {
    // An unknown number yields a default entry, recognised by its empty id.
    const auto mostrado = _porServicio.take(idServicio);
    if (mostrado.id.isEmpty()) {
        return;
    }
    // The id may have moved on to another number: if it was 7 and is now 9, closing 7 must leave
    // the link to 9.
    if (_porId.value(mostrado.id) == idServicio) {
        _porId.remove(mostrado.id);
    }
    if (mostrado.alCerrar) {
        mostrado.alCerrar();
    }
}

void LogNotifier::mostrar(const QString& id, const QString& titulo, const QString& cuerpo, std::function<void()>,
                          std::function<void()>) {
    qInfo().noquote() << "[DesktopNotifier]" << id << "·" << titulo << "·" << cuerpo;
}

} // namespace korvel::platform
