/*
 * Keeps the inbox lists on the GUI thread and fills them from two paths: refresh() reads orders
 * and reservations on a worker, while the cancellation requests arrive whole through a stream.
 * start() resets the state, loads the discarded ids, subscribes and then reloads; stop() undoes
 * this. Each new list is compared with the previous one to close alerts of what has gone and raise
 * alerts for what is new. Decisions run one at a time on a private single-thread pool, and their
 * callbacks update the lists before the caller's future ends. The business id and a generation
 * counter decide whether a late answer still counts.
 */
#include "app/presentation/providers/notifications_provider.h"

#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/errors/ventas_errors.h"
#include "app/domain/repositories/cortes_caja_repository.h"
#include "app/domain/repositories/registro_actividad_repository.h"
#include "app/domain/repositories/reservaciones_repository.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/domain/usecases/ventas/aceptar_pedido_use_case.h"
#include "app/domain/usecases/ventas/cancelar_pedido_use_case.h"
#include "app/platform/app_lifecycle.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/notificaciones/avisos_bandeja.h"
#include "app/presentation/providers/notificaciones/decisiones_solicitud.h"

#include <QDebug>
#include <QThreadPool>

#include <algorithm>

namespace korvel::ui {

using domain::Reservacion;
using domain::SolicitudCancelacion;
using domain::Venta;

namespace {

// Preference key that keeps one discarded list per business: for id n1 it is
// pos_cancelados_descartados_n1. Changing the prefix would orphan the lists already stored.
QString claveDescartados(const QString& idNegocio) {
    return QStringLiteral("pos_cancelados_descartados_") + idNegocio;
}
// Reservations share the alert keys and _quitadosAqui with orders, which use their bare id. The
// prefix keeps the two apart: reservation 7 becomes reserva_7 and cannot match order 7.
QString claveReserva(const QString& id) {
    return QStringLiteral("reserva_") + id;
}

// Collects one string member of each element, chosen by a pointer to member, so the same helper
// serves orders, reservations and requests. Duplicate ids collapse into one.
template <typename T>
QSet<QString> idsDe(const std::vector<T>& lista, QString T::*campo) {
    QSet<QString> ids;
    for (const auto& x : lista) {
        ids.insert(x.*campo);
    }
    return ids;
}

// Passes the outcome of a worker's step to the caller's future, after `despues` ran on the GUI thread.
template <typename R>
void entregar(QPromise<void>& promesa, const R& r) {
    // The exception must be stored before finish(), because a finished promise accepts no more
    // results or errors. Callers have already called start() on the promise.
    if (!r.ok()) {
        promesa.setException(r.fallo);
    }
    promesa.finish();
}

} // namespace

// Leaves every other dependency empty. Orders can then be read and decided, but there are no
// doorbells, alerts, reservations or stored discards, and the approval calls return a finished
// future without doing anything.
NotificationsProvider::NotificationsProvider(std::shared_ptr<domain::VentasRepository> ventas, QObject* parent)
    : NotificationsProvider(Dependencias{std::move(ventas), {}, {}, {}, {}, {}, {}, {}, {}}, parent) {}

NotificationsProvider::NotificationsProvider(Dependencias dependencias, QObject* parent)
    : QObject(parent), _d(std::move(dependencias)), _pool(new QThreadPool(this)) {
    // Decisions in the order they were taken.
    _pool->setMaxThreadCount(1);
    _temporizador.setInterval(kIntervaloRecargaMs);
    connect(&_temporizador, &QTimer::timeout, this, [this] { refresh(); });
    // The lifecycle object is optional. A resume before start() or after stop() has no business to
    // ask about, so it is ignored.
    if (_d.ciclo) {
        connect(_d.ciclo.data(), &platform::AppLifecycle::resumed, this, [this] {
            if (_idNegocio) {
                refresh();
            }
        });
    }
}

// Subscriptions go first so that no doorbell or timer starts new work, then the destructor blocks
// until the decisions already queued in the pool have run. An accepted order is therefore still
// sent to the backend when the window closes.
NotificationsProvider::~NotificationsProvider() {
    soltarSuscripciones();
    _pool->waitForDone();
}

QDateTime NotificationsProvider::ahora() const {
    return _d.reloj ? _d.reloj() : QDateTime::currentDateTime();
}

// Restarts the watch when the business, role, admin flag or employee differs, or when nothing is
// being watched; otherwise it is just a reload and its future is already finished. The role and
// employee take part because they decide who gets alerts for requests.
QFuture<void> NotificationsProvider::start(const QString& idNegocio, std::optional<domain::UserRole> rol, bool esAdmin,
                                           const std::optional<QString>& idEmpleado) {
    const bool mismos = _idNegocio == idNegocio && _rol == rol && _esAdmin == esAdmin && _idEmpleado == idEmpleado;
    if (mismos && _escuchando) {
        refresh();
        return futuroTerminado();
    }
    _idNegocio = idNegocio;
    _rol = rol;
    _esAdmin = esAdmin;
    _idEmpleado = idEmpleado;
    soltarSuscripciones();
    _solicitudes.clear();
    _reservaciones.clear();
    // With these flags down, the first list of each kind after a start serves as the baseline: it
    // is shown but raises no alerts, so opening a session with ten waiting orders does not produce
    // ten notices.
    _pedidosCargados = _reservacionesCargadas = _solicitudesRecibidas = false;
    // From here on, detail reads and request lists belonging to the previous start fail their
    // generation check and are dropped.
    ++_generacion;
    emit changed();
    // Has to precede the reload, since aplicarPedidos filters the orders with this set.
    cargarDescartados();
    suscribir();
    return refresh();
}

// Needs _idNegocio set and the previous subscriptions released. The callbacks hold a QPointer and
// the business id by value, so one that fires after destruction or after a change of business does
// nothing.
void NotificationsProvider::suscribir() {
    _escuchando = true;
    const QString negocio = *_idNegocio;
    QPointer<NotificationsProvider> yo(this);
    const int generacion = _generacion;
    // A doorbell carries no data that is used here; whatever the event says, it only triggers a
    // reload. Both signal paths share this one handler.
    auto timbre = [yo, negocio](const data::RtdbSignalEvent&) -> QFuture<void> {
        if (yo && yo->_idNegocio == negocio) {
            return yo->refresh();
        }
        return futuroTerminado();
    };
    if (_d.senales) {
        _timbrePedidos =
            _d.senales->subscribeSignal(QStringLiteral("negocios/%1/signals/pedidos").arg(negocio), timbre);
        _timbreReservaciones =
            _d.senales->subscribeSignal(QStringLiteral("negocios/%1/signals/reservaciones").arg(negocio), timbre);
        // Signals rung while the connection was down may have been missed, so a reconnect reloads
        // as well.
        _reconexion = _d.senales->addReconnectListener([yo, negocio] {
            if (yo && yo->_idNegocio == negocio) {
                yo->refresh();
            }
        });
    }
    _temporizador.start();
    if (!_d.ventas) {
        return;
    }
    // A stream that cannot be opened is logged and the start goes on: orders and reservations do
    // not depend on it and keep coming through the doorbells and the timer.
    try {
        _streamSolicitudes = _d.ventas->streamSolicitudesCancelacion(
            negocio,
            [yo, generacion](const std::vector<SolicitudCancelacion>& lista) {
                // The generation is compared rather than the business id, because a restart for
                // the same business with another role must also ignore lists meant for the earlier
                // stream.
                if (yo && yo->_generacion == generacion) {
                    yo->recibirSolicitudes(lista);
                }
            },
            [](const QString& error) {
                qWarning().noquote() << "[NotificationsProvider] Error en stream solicitudes cancelación: " + error;
            });
    } catch (const std::exception& e) {
        qWarning().noquote() << "[NotificationsProvider] Error en stream solicitudes cancelación: " +
                                    QString::fromUtf8(e.what());
    }
}

// Ends every source of reloads but leaves the lists alone, so start(), stop() and the destructor
// can each decide what to clear. Calling it with nothing subscribed is harmless.
void NotificationsProvider::soltarSuscripciones() {
    _escuchando = false;
    _timbrePedidos.reset();
    _timbreReservaciones.reset();
    _reconexion.reset();
    _temporizador.stop();
    _streamSolicitudes.reset();
}

// Clearing _idNegocio makes a reload still in flight discard its result, and the new generation
// does the same for detail reads and request lists. Decisions already queued are not cancelled;
// they finish and resolve their futures.
void NotificationsProvider::stop() {
    soltarSuscripciones();
    ++_generacion;
    _idNegocio.reset();
    _rol.reset();
    _esAdmin = false;
    _idEmpleado.reset();
    _pedidos.clear();
    _reservaciones.clear();
    _solicitudes.clear();
    _pedidosCargados = _reservacionesCargadas = _solicitudesRecibidas = false;
    _ventasExpandidas.clear();
    _lineas.clear();
    _totalesPos.clear();
    emit changed();
}

// Reads orders and reservations on a worker and applies them back on the GUI thread. The future
// tells only that the reload is over, not that it worked: read errors are logged and never passed
// on. Without a business or an order repository it finishes at once.
QFuture<void> NotificationsProvider::refresh() {
    if (!_idNegocio || !_d.ventas) {
        return futuroTerminado();
    }
    if (_refreshEnCurso) {
        return *_refreshEnCurso;
    }
    const QString negocio = *_idNegocio;
    auto ventas = _d.ventas;
    auto reservaciones = _d.reservaciones;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    // Stored before the worker starts, so a doorbell, the timer and a resume that coincide share
    // one round of reads.
    _refreshEnCurso = promesa->future();
    // Runs off the GUI thread, so it works on copies of the shared pointers and touches no member.
    // Each read has its own try block: if the orders fail, the reservations are still fetched and
    // applied, and the reverse.
    const auto trabajo = [ventas, reservaciones, negocio] {
        Recarga r;
        try {
            r.pedidos = ventas->getPedidosEntrantes(negocio);
            r.pedidosOk = true;
        } catch (const std::exception& e) {
            r.errorPedidos = QString::fromUtf8(e.what());
        }
        if (reservaciones) {
            try {
                r.reservaciones = reservaciones->getReservacionesEntrantesB2C(negocio);
                r.reservacionesOk = true;
            } catch (const std::exception& e) {
                r.errorReservaciones = QString::fromUtf8(e.what());
            }
        }
        return r;
    };
    enSegundoPlano(this, trabajo, [this, negocio, promesa](const Resultado<Recarga>& resultado) {
        // Cleared before the lists are applied. These emit changed(), and a listener that calls
        // refresh() in response then gets a new reload instead of joining the one that is ending.
        _refreshEnCurso.reset();
        // Results read for a business that has since been stopped or replaced are dropped here,
        // though the promise below is still finished so nobody waits forever.
        if (_idNegocio == negocio && resultado.ok()) {
            const Recarga& r = *resultado.valor;
            if (r.pedidosOk) {
                aplicarPedidos(r.pedidos);
            } else {
                qWarning().noquote() << "[NotificationsProvider] Error en refresh pedidos entrantes: " + r.errorPedidos;
                // A failed read keeps the orders already listed. Listeners are told only when
                // there are neither orders nor reservations on display.
                if (_pedidos.empty() && _reservaciones.empty()) {
                    emit changed();
                }
            }
            if (r.reservacionesOk) {
                aplicarReservaciones(r.reservaciones);
            } else if (!r.errorReservaciones.isEmpty()) {
                qWarning().noquote() << "[NotificationsProvider] Error en refresh reservaciones entrantes: " +
                                            r.errorReservaciones;
            }
        }
        promesa->finish();
    });
    // Relies on the completion running later than this line, because it empties the optional that
    // is read here.
    return *_refreshEnCurso;
}

// Replaces the order list and turns the difference into alerts. With A and B listed and B and C
// received, the alert of A is closed, B is left alone and C raises a new alert, unless this is the
// first list since the start.
void NotificationsProvider::aplicarPedidos(std::vector<Venta> recibidos) {
    std::vector<Venta> nuevos;
    for (auto& v : recibidos) {
        // Orders put away by the staff are removed before comparing, so one that was still listed
        // counts as gone and its alert is closed too.
        if (!_descartados.contains(v.idVenta)) {
            nuevos.push_back(std::move(v));
        }
    }
    const QSet<QString> viejos = idsDe(_pedidos, &Venta::idVenta);
    const QSet<QString> actuales = idsDe(nuevos, &Venta::idVenta);
    for (const QString& id : viejos) {
        if (!actuales.contains(id)) {
            cerrarAviso(id);
        }
    }
    if (_pedidosCargados && _d.avisos) {
        for (const Venta& v : nuevos) {
            // An order decided here leaves the list at once. If the decision fails, the reload
            // brings it back and it looks new, but it was already seen on this terminal, so no
            // second alert is raised.
            if (!viejos.contains(v.idVenta) && !_quitadosAqui.contains(v.idVenta)) {
                _d.avisos->nuevoPedido(v, [this] { triggerOpenNotificationsSheet(); });
            }
        }
    }
    _pedidosCargados = true;
    _pedidos = std::move(nuevos);
    emit changed();
    // Reads the lines of orders that have none cached. An order already expanded with lines is not
    // read again, while one whose read failed or came back without lines is tried at every reload.
    for (const Venta& v : _pedidos) {
        const auto it = _ventasExpandidas.find(v.idVenta);
        if (it == _ventasExpandidas.end() || it->second.detalles.empty()) {
            cargarDetalles(v);
        }
    }
}

// Same comparison as for orders, with alerts kept under the prefixed key. There is no discarded
// set for reservations and no further detail to load.
void NotificationsProvider::aplicarReservaciones(std::vector<Reservacion> nuevas) {
    const QSet<QString> viejas = idsDe(_reservaciones, &Reservacion::id);
    const QSet<QString> actuales = idsDe(nuevas, &Reservacion::id);
    for (const QString& id : viejas) {
        if (!actuales.contains(id)) {
            cerrarAviso(claveReserva(id));
        }
    }
    if (_reservacionesCargadas && _d.avisos) {
        for (const Reservacion& r : nuevas) {
            if (!viejas.contains(r.id) && !_quitadosAqui.contains(claveReserva(r.id))) {
                _d.avisos->nuevaReservacion(r, [this] { triggerOpenNotificationsSheet(); });
            }
        }
    }
    _reservacionesCargadas = true;
    _reservaciones = std::move(nuevas);
    emit changed();
}

// The stream delivers the complete list each time, so it replaces the old one instead of being
// merged. Resolved requests stay in it, which is why the alert below also checks that the request
// is pending.
void NotificationsProvider::recibirSolicitudes(std::vector<SolicitudCancelacion> lista) {
    const QSet<QString> viejos = idsDe(_solicitudes, &SolicitudCancelacion::id);
    // Only someone who can decide gets alerts, and never for the first list after a start.
    if (_solicitudesRecibidas && puedeAutorizar() && _d.avisos) {
        for (const SolicitudCancelacion& s : lista) {
            // Without an employee id no request counts as the operator's own, so all new pending
            // ones raise an alert.
            const bool propia = _idEmpleado && s.solicitadoPorId == *_idEmpleado;
            if (!viejos.contains(s.id) && s.esPendiente() && !propia) {
                _d.avisos->nuevaSolicitud(s, [this] { triggerOpenNotificationsSheet(); });
            }
        }
    }
    _solicitudesRecibidas = true;
    _solicitudes = std::move(lista);
    emit changed();
}

// Fills the three per-order caches from a worker. Both reads belong to the same job, so if the
// total cannot be obtained the lines are not kept either, and the next reload tries again.
void NotificationsProvider::cargarDetalles(const Venta& venta) {
    auto ventas = _d.ventas;
    const QString id = venta.idVenta;
    const int generacion = _generacion;
    enSegundoPlano(
        this,
        [ventas, id] {
            auto leida = ventas->getVentaParaEditar(id);
            return std::make_pair(std::move(leida), ventas->obtenerTotalPos(id));
        },
        [this, id, generacion](const Resultado<std::pair<domain::VentaParaEditar, double>>& r) {
            // stop() clears these caches; an answer from before it must not put entries back.
            if (generacion != _generacion) {
                return;
            }
            if (!r.ok()) {
                qWarning().noquote() << QStringLiteral(
                                            "[NotificationsProvider] Error al expandir detalles de venta %1: %2")
                                            .arg(id, r.error);
                return;
            }
            if (r.valor->first.venta.idVenta != id) {
                return; // nothing read for this order
            }
            // The three maps are written together on the GUI thread, so a screen that finds the
            // expanded order also finds its lines and its total.
            _ventasExpandidas[id] = r.valor->first.venta;
            _lineas[id] = r.valor->first.lineas;
            _totalesPos[id] = r.valor->second;
            emit changed();
        });
}

void NotificationsProvider::cargarDescartados() {
    if (!_d.preferencias || !_idNegocio) {
        return;
    }
    try {
        const auto lista = _d.preferencias->getStringList(claveDescartados(*_idNegocio));
        if (lista) {
            _descartados = QSet<QString>(lista->begin(), lista->end());
        } else {
            // Without a stored list the set is emptied, otherwise the ids of the previous business
            // would carry over into this one and be saved under its key.
            _descartados.clear();
        }
    } catch (const std::exception&) {
        // An unreadable list leaves the set as it was.
    }
}

// Hides the order in memory first and then stores the whole set. A failed save is only logged: the
// order stays hidden until the set is loaded again. Without a business or preferences it is
// remembered in memory only.
void NotificationsProvider::marcarCanceladoDescartado(const QString& idVenta) {
    _descartados.insert(idVenta);
    const auto antes = _pedidos.size();
    std::erase_if(_pedidos, [&](const Venta& v) { return v.idVenta == idVenta; });
    if (_pedidos.size() != antes) {
        emit changed();
    }
    if (_idNegocio && _d.preferencias) {
        try {
            QStringList lista(_descartados.begin(), _descartados.end());
            // QSet has no fixed order, so sorting makes equal sets produce the same stored list.
            lista.sort();
            _d.preferencias->setStringList(claveDescartados(*_idNegocio), lista);
        } catch (const std::exception& e) {
            qWarning().noquote() << "[NotificationsProvider] Error al guardar descarte local: " +
                                        QString::fromUtf8(e.what());
        }
    }
}

void NotificationsProvider::descartarPedidoCancelado(const QString& idVenta) {
    marcarCanceladoDescartado(idVenta);
}

int NotificationsProvider::notificacionesCount() const {
    return static_cast<int>(_pedidos.size() + _reservaciones.size() + _solicitudes.size());
}

// An absent role equals neither constant, so without the admin flag it gives false.
bool NotificationsProvider::puedeAutorizar() const {
    return _esAdmin || _rol == domain::UserRole::admin || _rol == domain::UserRole::superAdmin;
}

// A request carries the id of the order it is about, which is why the order id is compared with
// the request's own id. Approving a request relies on the same rule to hide the order.
std::optional<SolicitudCancelacion> NotificationsProvider::getSolicitudPendiente(const QString& idVenta) const {
    for (const auto& s : _solicitudes) {
        if (s.id == idVenta && s.estado == QStringLiteral("pendiente")) {
            return s;
        }
    }
    return std::nullopt;
}

Venta NotificationsProvider::getVentaExpandida(const Venta& venta) const {
    const auto it = _ventasExpandidas.find(venta.idVenta);
    return it == _ventasExpandidas.end() ? venta : it->second;
}

std::optional<NotificationsProvider::Lineas> NotificationsProvider::getDraftsForVenta(const QString& idVenta) const {
    const auto it = _lineas.find(idVenta);
    return it == _lineas.end() ? std::nullopt : std::optional(it->second);
}

std::optional<double> NotificationsProvider::getPosTotalForVenta(const QString& idVenta) const {
    const auto it = _totalesPos.find(idVenta);
    return it == _totalesPos.end() ? std::nullopt : std::optional(it->second);
}

// The flag stays up until consumeOpenNotificationsSheet() lowers it. changed() goes out on every
// call, even when the flag was already up.
void NotificationsProvider::triggerOpenNotificationsSheet() {
    _abrirHoja = true;
    emit changed();
}

// Takes the bare id for orders and the prefixed one for reservations. Errors stop here, because
// closing an alert happens in the middle of list updates that must still complete.
void NotificationsProvider::cerrarAviso(const QString& clave) {
    if (!_d.avisos) {
        return;
    }
    try {
        _d.avisos->cerrar(clave);
    } catch (const std::exception& e) {
        qWarning().noquote() << QStringLiteral("[NotificationsProvider] Error limpiando alerta OS para %1: %2")
                                    .arg(clave, QString::fromUtf8(e.what()));
    }
}

// Takes the order off before the backend has answered. The id stays in _quitadosAqui even when the
// decision fails, so its return is silent.
void NotificationsProvider::quitarPedido(const QString& idVenta) {
    _quitadosAqui.insert(idVenta);
    std::erase_if(_pedidos, [&](const Venta& v) { return v.idVenta == idVenta; });
    cerrarAviso(idVenta);
    emit changed();
}

void NotificationsProvider::quitarReservacion(const QString& idReservacion) {
    _quitadosAqui.insert(claveReserva(idReservacion));
    cerrarAviso(claveReserva(idReservacion));
    std::erase_if(_reservaciones, [&](const Reservacion& r) { return r.id == idReservacion; });
    emit changed();
}

// Swaps the request in place, keeping its position in the list. If the stream has dropped it
// meanwhile, nothing is added back.
void NotificationsProvider::reemplazarSolicitud(const SolicitudCancelacion& nueva) {
    for (auto& s : _solicitudes) {
        if (s.id == nueva.id) {
            s = nueva;
        }
    }
    emit changed();
}

// The card disappears at once and the acceptance waits its turn in the pool. Without a business or
// an order repository the future finishes without error and nothing is accepted.
QFuture<void> NotificationsProvider::aceptar(const QString& idVenta, bool esAnticipoReserva, bool esTransferencia,
                                             const std::optional<QString>& idCorte, std::optional<double> montoAnticipo,
                                             double total) {
    if (!_idNegocio || !_d.ventas) {
        return futuroTerminado();
    }
    quitarPedido(idVenta);
    domain::AceptacionPedido a;
    a.idNegocio = *_idNegocio;
    a.idVenta = idVenta;
    a.idCorte = idCorte;
    a.esTransferencia = esTransferencia;
    a.total = total;
    a.esAnticipoReserva = esAnticipoReserva;
    a.montoAnticipo = montoAnticipo;
    auto ventas = _d.ventas;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, _pool, [ventas, a] { domain::AceptarPedidoUseCase(*ventas).call(a); },
        [this, promesa](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[NotificationsProvider] Error al aceptar pedido: " + r.error;
                // The card comes back at once, so nobody takes a silent failure for an accepted order.
                refresh();
            }
            entregar(*promesa, r);
        });
    return promesa->future();
}

// On success the id also joins the discarded set, so a reload that still returns the order does
// not list it again.
QFuture<void> NotificationsProvider::rechazar(const QString& idVenta, const std::optional<QString>& motivo) {
    if (!_idNegocio || !_d.ventas) {
        return futuroTerminado();
    }
    quitarPedido(idVenta);
    auto ventas = _d.ventas;
    const QString negocio = *_idNegocio;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, _pool,
        [ventas, negocio, idVenta, motivo] { domain::CancelarPedidoUseCase(*ventas).call(negocio, idVenta, motivo); },
        [this, promesa, idVenta](const Resultado<std::monostate>& r) {
            bool yaCancelado = false;
            if (!r.ok()) {
                try {
                    // The stored exception can only be told apart by type when thrown again.
                    // VentaNoCancelableException leads to the same clean-up as success, with the
                    // order hidden for good, yet the caller's future still fails with it so the
                    // screen can say so.
                    std::rethrow_exception(r.fallo);
                } catch (const domain::VentaNoCancelableException&) {
                    yaCancelado = true;
                } catch (...) {
                }
            }
            if (r.ok() || yaCancelado) {
                marcarCanceladoDescartado(idVenta);
            } else {
                qWarning().noquote() << "[NotificationsProvider] Error al rechazar pedido: " + r.error;
                refresh();
            }
            entregar(*promesa, r);
        });
    return promesa->future();
}

// Needs only the reservation repository, not a started session. On failure the reload is what puts
// the card back, and the future then carries the error.
QFuture<void> NotificationsProvider::aceptarReservacionMesa(const Reservacion& reservacion, bool anticipoVerificado) {
    if (!_d.reservaciones) {
        return futuroTerminado();
    }
    quitarReservacion(reservacion.id);
    auto repo = _d.reservaciones;
    const QString id = reservacion.id;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, _pool, [repo, id, anticipoVerificado] { repo->aceptarReservacionB2C(id, anticipoVerificado); },
        [this, promesa](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                refresh();
            }
            entregar(*promesa, r);
        });
    return promesa->future();
}

QFuture<void> NotificationsProvider::rechazarReservacionMesa(const Reservacion& reservacion,
                                                             const std::optional<QString>& motivo) {
    if (!_d.reservaciones) {
        return futuroTerminado();
    }
    quitarReservacion(reservacion.id);
    auto repo = _d.reservaciones;
    const QString id = reservacion.id;
    // The existing notes travel with the reason, since the repository call takes both.
    const auto notas = reservacion.notas;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, _pool, [repo, id, motivo, notas] { repo->rechazarReservacionB2C(id, motivo, notas); },
        [this, promesa](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                refresh();
            }
            entregar(*promesa, r);
        });
    return promesa->future();
}

// Unlike orders, the request is not taken off beforehand: it stays pending on screen until the
// backend confirms, so a failure has nothing to restore and needs no reload.
QFuture<void> NotificationsProvider::aprobarSolicitud(const QString& idAdmin, const QString& nombreAdmin,
                                                      const SolicitudCancelacion& solicitud) {
    if (!_idNegocio || !_d.ventas || !_d.cortes || !_d.actividad) {
        return futuroTerminado();
    }
    if (const auto enCurso = _aprobando.find(solicitud.id); enCurso != _aprobando.end()) {
        return enCurso->second;
    }
    // The copy holds the shared pointers, keeping the repositories alive for the worker whatever
    // happens to this object's members.
    const Dependencias d = _d;
    const QString negocio = *_idNegocio;
    // Taken at the click, on the GUI thread. A job that waits behind other decisions still records
    // the moment the administrator decided.
    const QDateTime cuando = ahora();
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    // Registered before the job is queued, so a second click finds it at once.
    _aprobando.emplace(solicitud.id, promesa->future());
    enSegundoPlano(
        this, _pool,
        [d, negocio, idAdmin, nombreAdmin, solicitud, cuando] {
            DecisionesSolicitud(*d.ventas, *d.cortes, *d.actividad)
                .aprobar(negocio, idAdmin, nombreAdmin, solicitud, cuando);
        },
        [this, promesa, solicitud, nombreAdmin](const Resultado<std::monostate>& r) {
            // Released on success and on failure alike, and before the future ends, so a caller
            // that reacts to an error can approve again.
            _aprobando.erase(solicitud.id);
            if (r.ok()) {
                // When esTotal() holds, the order itself is hidden, using the request id as order
                // id. Otherwise the order stays in the inbox.
                if (solicitud.esTotal()) {
                    marcarCanceladoDescartado(solicitud.id);
                }
                // Shows the outcome without waiting for the stream. The request stays listed as
                // resolved and keeps counting in notificacionesCount().
                reemplazarSolicitud(solicitud.resuelta(QStringLiteral("aprobada"), nombreAdmin));
            }
            entregar(*promesa, r);
        });
    return promesa->future();
}

QFuture<void> NotificationsProvider::rechazarSolicitud(const QString& idAdmin, const QString& nombreAdmin,
                                                       const std::optional<QString>& motivoRechazo,
                                                       const SolicitudCancelacion& solicitud) {
    if (!_idNegocio || !_d.ventas || !_d.cortes || !_d.actividad) {
        return futuroTerminado();
    }
    const Dependencias d = _d;
    const QString negocio = *_idNegocio;
    const QDateTime cuando = ahora();
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, _pool,
        [d, negocio, idAdmin, nombreAdmin, motivoRechazo, solicitud, cuando] {
            DecisionesSolicitud(*d.ventas, *d.cortes, *d.actividad)
                .rechazar(negocio, idAdmin, nombreAdmin, motivoRechazo, solicitud, cuando);
        },
        [this, promesa, solicitud, nombreAdmin, motivoRechazo](const Resultado<std::monostate>& r) {
            if (r.ok()) {
                // The local copy becomes rechazada with the name and reason only after the backend
                // accepted it; on failure the request remains pending.
                reemplazarSolicitud(solicitud.resuelta(QStringLiteral("rechazada"), nombreAdmin, motivoRechazo));
            }
            entregar(*promesa, r);
        });
    return promesa->future();
}

// Removes the request from the list first and from the backend afterwards. A failure does not
// trigger refresh(), which would not help: requests come only from the stream, so the row returns
// when a later delivery still contains it.
QFuture<void> NotificationsProvider::descartarAuditoria(const QString& idSolicitud) {
    if (!_idNegocio || !_d.ventas) {
        return futuroTerminado();
    }
    std::erase_if(_solicitudes, [&](const SolicitudCancelacion& s) { return s.id == idSolicitud; });
    emit changed();
    auto ventas = _d.ventas;
    const QString negocio = *_idNegocio;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(
        this, _pool, [ventas, negocio, idSolicitud] { ventas->eliminarSolicitudCancelacion(negocio, idSolicitud); },
        [promesa, idSolicitud](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << QStringLiteral("[NotificationsProvider] Error al descartar auditoría de %1: %2")
                                            .arg(idSolicitud, r.error);
            }
            entregar(*promesa, r);
        });
    return promesa->future();
}

} // namespace korvel::ui
