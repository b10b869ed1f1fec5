/*
 * Holds the reservations of one business, kept current by signals, and answers questions about its
 * tables from that copy. start() binds a business and subscribes; each signal or reconnection
 * leads to refresh(), which replaces the whole list, sorted by time. Writes do not edit the list:
 * they pass through escribir(), which runs them one at a time and asks for a reread after each
 * success. Numbered reads keep late answers from overwriting newer ones. The table queries work
 * only on the list in memory, so they are as fresh as the last applied read.
 */
#include "app/presentation/providers/reservaciones_provider.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/clock.h"
#include "app/domain/repositories/reservaciones_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QPointer>
#include <QPromise>

#include <algorithm>

namespace korvel::ui {

using domain::EstatusReservacion;
using domain::Reservacion;

ReservacionesProvider::ReservacionesProvider(std::shared_ptr<domain::ReservacionesRepository> repositorio,
                                             MesasProvider::Timbres timbres, QObject* parent)
    : QObject(parent), _repositorio(std::move(repositorio)), _timbres(std::move(timbres)),
      _fechaSeleccionada(core::Clock::now()) {
    // A single thread keeps writes in the order they were requested, so a status change cannot
    // overtake an earlier edit of the same reservation.
    _trabajador.setMaxThreadCount(1);
}

// dispose() goes first, so that no signal starts another read during the wait. The wait then lets
// the queued writes finish.
ReservacionesProvider::~ReservacionesProvider() {
    dispose();
    _trabajador.waitForDone();
}

void ReservacionesProvider::start(const QString& idNegocio) {
    // A live subscription for the same business needs only a reread. If it is no longer active,
    // everything below is set up again.
    if (_idNegocio == idNegocio && _timbre.isActive()) {
        refresh();
        return;
    }
    _idNegocio = idNegocio;
    _timbre.reset();
    _reconexion.reset();
    // The callbacks may outlive the provider, so they hold a weak pointer. They also compare the
    // business, which makes a late signal for a previous one do nothing.
    QPointer<ReservacionesProvider> yo(this);
    const QString negocio = idNegocio;
    if (_timbres.suscribir) {
        _timbre = _timbres.suscribir(QStringLiteral("negocios/%1/signals/reservaciones").arg(negocio),
                                     [yo, negocio]() -> QFuture<void> {
                                         if (!yo || yo->_disposed || yo->_idNegocio != negocio) {
                                             return futuroTerminado();
                                         }
                                         return yo->refresh();
                                     });
    }
    if (_timbres.alReconectar) {
        _reconexion = _timbres.alReconectar([yo, negocio] {
            if (yo && !yo->_disposed && yo->_idNegocio == negocio) {
                yo->refresh();
            }
        });
    }
    // The loading state is shown only when there is nothing to display yet; an existing list is
    // reread quietly.
    refresh(_reservaciones.empty());
}

void ReservacionesProvider::stop() {
    _timbre.reset();
    _reconexion.reset();
    _idNegocio.reset();
    _reservaciones.clear();
    _isLoading = false;
    // Makes every read under way out of date. With read 7 pending, both counters become 8, so its
    // answer is dropped even if the same business is started again before it arrives, a case the
    // business check alone would let through.
    _aplicada = ++_pedidas;
}

QFuture<void> ReservacionesProvider::refresh(bool showLoading) {
    if (!_idNegocio || _disposed) {
        return futuroTerminado();
    }
    if (showLoading) {
        _isLoading = true;
        emit changed();
    }
    const QString negocio = *_idNegocio;
    // Numbered on request rather than on arrival, so the callback can tell an old answer from a
    // new one.
    const quint64 numero = ++_pedidas;
    auto repo = _repositorio;
    // Reads go to the global pool: one slow load never holds up a write.
    return enSegundoPlano(
        this, [repo, negocio] { return repo->getReservaciones(negocio); },
        [this, negocio, numero](Resultado<std::vector<Reservacion>> r) {
            if (_disposed) {
                return;
            }
            if (r.ok()) {
                // If read 6 answers before read 5, _aplicada is 6 and 5 is dropped. If they arrive
                // in order, both are applied in turn. An answer for another business is dropped
                // too.
                if (_idNegocio != negocio || numero < _aplicada) {
                    return;
                }
                _aplicada = numero;
                _reservaciones = std::move(*r.valor);
                std::stable_sort(_reservaciones.begin(), _reservaciones.end(),
                                 [](const Reservacion& a, const Reservacion& b) { return a.fechaHora < b.fechaHora; });
            }
            // Reached by an applied answer and also by a failed read, which leaves the list as it
            // was but must still end the loading state.
            _isLoading = false;
            emit changed();
        });
}

void ReservacionesProvider::setFecha(const QDateTime& fecha) {
    // Only the day counts: a different time on the selected day changes nothing and sends no
    // signal.
    if (fecha.date() == _fechaSeleccionada.date()) {
        return;
    }
    _fechaSeleccionada = fecha;
    emit changed();
}

// Runs the work on the single write thread. A failure reaches the caller as the future's exception
// and causes no reread. On success the future finishes once the reread has been requested, not
// when it has arrived, so the list may still be the old one at that moment.
QFuture<void> ReservacionesProvider::escribir(std::function<void()> trabajo) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    enSegundoPlano(this, &_trabajador, std::move(trabajo), [this, promesa](const auto& r) {
        if (r.ok()) {
            refresh();
        } else {
            promesa->setException(r.fallo);
        }
        promesa->finish();
    });
    return promesa->future();
}

// Without a business the returned future carries an InvalidStateError instead of the call
// throwing.
QFuture<void> ReservacionesProvider::crearReservacion(const NuevaReservacion& d, std::shared_ptr<Reservacion> creada) {
    if (!_idNegocio) {
        return futuroTerminado(
            std::make_exception_ptr(core::InvalidStateError(QStringLiteral("No hay negocio asignado en el provider"))));
    }
    QStringList mesas = d.mesasIds;
    // The single table is used only when the list is empty: idMesa "m4" alone gives ["m4"]. With
    // ["m1", "m2"] the list wins, and the reservation's idMesa becomes "m1" whatever idMesa was
    // passed.
    if (mesas.isEmpty() && d.idMesa && !d.idMesa->isEmpty()) {
        mesas << *d.idMesa;
    }
    Reservacion r;
    r.idNegocio = *_idNegocio;
    r.idCliente = d.idCliente;
    r.nombreCliente = d.nombreCliente;
    r.telefonoCliente = d.telefonoCliente;
    r.fechaHora = d.fechaHora;
    r.numeroPersonas = d.numeroPersonas;
    r.mesasIds = mesas;
    r.idMesa = mesas.isEmpty() ? std::nullopt : std::optional(mesas.first());
    r.estatus = EstatusReservacion::pendiente;
    r.notas = d.notas;
    r.carritoDraft = d.carritoDraft;
    r.totalEstimado = d.totalEstimado;
    r.origen = QStringLiteral("pos");
    r.duracionMinutos = d.duracionMinutos;
    r.createdAt = core::Clock::now();
    r.updatedAt = r.createdAt;
    auto repo = _repositorio;
    return escribir([repo, r, creada] {
        const Reservacion guardada = repo->crearReservacion(r);
        // Filled on the write thread before the future finishes, so the caller should read it only
        // after a successful end.
        if (creada) {
            *creada = guardada;
        }
    });
}

QFuture<void> ReservacionesProvider::editarReservacion(const Reservacion& reservacion) {
    auto repo = _repositorio;
    return escribir([repo, reservacion] { repo->editarReservacion(reservacion); });
}

QFuture<void> ReservacionesProvider::actualizarEstatus(const QString& idReservacion, EstatusReservacion estatus,
                                                       const std::optional<QString>& idMesa) {
    auto repo = _repositorio;
    return escribir(
        [repo, idReservacion, estatus, idMesa] { repo->actualizarEstatus(estatus, idMesa, idReservacion); });
}

QFuture<void> ReservacionesProvider::marcarAnticipoVerificado(const QString& idReservacion) {
    auto repo = _repositorio;
    return escribir([repo, idReservacion] { repo->marcarAnticipoVerificado(idReservacion, true); });
}

// Unlike stop(), this keeps the list and the business but turns later refreshes into no-ops.
void ReservacionesProvider::dispose() {
    _disposed = true;
    _timbre.reset();
    _reconexion.reset();
}

// Decides what the notice queries count: pending or confirmed reservations for which
// pendienteValidacionB2c() is false. mesasOcupadasEnHorario does not use it, so a reservation
// still awaiting that validation does hold its tables.
bool ReservacionesProvider::cuentaParaPlano(const Reservacion& r) {
    const bool vigente = r.estatus == EstatusReservacion::pendiente || r.estatus == EstatusReservacion::confirmada;
    return vigente && !r.pendienteValidacionB2c();
}

QSet<QString> ReservacionesProvider::mesasOcupadasEnHorario(const QDateTime& inicio, int minutos,
                                                            const std::optional<QString>& excluir) const {
    const QDateTime s = inicio.toLocalTime();
    const QDateTime e = s.addSecs(qint64(duracionAcotada(minutos)) * 60);
    QSet<QString> ocupadas;
    for (const auto& r : _reservaciones) {
        // excluir lets a reservation that is being edited keep its own tables without clashing
        // with itself.
        if ((excluir && r.id == *excluir) ||
            (r.estatus != EstatusReservacion::pendiente && r.estatus != EstatusReservacion::confirmada)) {
            continue;
        }
        const QDateTime rs = r.fechaHora.toLocalTime();
        const QDateTime re = rs.addSecs(qint64(duracionAcotada(r.duracionMinutos)) * 60);
        // Both comparisons are strict, so slots that only touch do not clash: one from 18:00 to
        // 19:30 leaves its tables free for another at 19:30, but not at 19:29.
        if (rs < e && s < re) {
            for (const QString& id : r.todasMesasIds()) {
                ocupadas.insert(id);
            }
        }
    }
    return ocupadas;
}

namespace {

// Both ends are included. With a notice of 60 minutes, a 20:00 reservation is in the window from
// 19:00 until 20:30, half an hour past its start.
bool enVentana(const Reservacion& r, const QDateTime& ahora, int minutosAviso) {
    const QDateTime t = r.fechaHora.toLocalTime();
    return t.addSecs(-qint64(minutosAviso) * 60) <= ahora && ahora <= t.addSecs(30 * 60);
}

} // namespace

std::vector<Reservacion> ReservacionesProvider::reservacionesEnVentanaAvisoHoy(int minutosAviso) const {
    const QDateTime ahora = core::Clock::now();
    std::vector<Reservacion> lista;
    for (const auto& r : _reservaciones) {
        // The day must match as well as the window, so at 23:30 a reservation for 00:15 is left
        // out even with a notice of 60 minutes. Reservations without a table are skipped.
        if (cuentaParaPlano(r) && !r.todasMesasIds().isEmpty() && r.fechaHora.toLocalTime().date() == ahora.date() &&
            enVentana(r, ahora, minutosAviso)) {
            lista.push_back(r);
        }
    }
    std::stable_sort(lista.begin(), lista.end(),
                     [](const Reservacion& a, const Reservacion& b) { return a.fechaHora < b.fechaHora; });
    return lista;
}

std::optional<Reservacion> ReservacionesProvider::reservacionEnVentanaAviso(const QString& idMesa,
                                                                            int minutosAviso) const {
    const QDateTime ahora = core::Clock::now();
    std::optional<Reservacion> mejor;
    for (const auto& r : _reservaciones) {
        if (!cuentaParaPlano(r) || r.fechaHora.toLocalTime().date() != ahora.date() ||
            !r.todasMesasIds().contains(idMesa) || !enVentana(r, ahora, minutosAviso)) {
            continue;
        }
        // Keeps the earliest match; of two at the same time, the one listed first stays.
        if (!mejor || r.fechaHora < mejor->fechaHora) {
            mejor = r;
        }
    }
    return mejor;
}

std::optional<Reservacion> ReservacionesProvider::proximaReservacionHoyEnMesa(const QString& idMesa) const {
    const QDateTime ahora = core::Clock::now();
    std::optional<Reservacion> mejor;
    for (const auto& r : _reservaciones) {
        const QDateTime t = r.fechaHora.toLocalTime();
        // Only later starts count, with no limit but the end of the day. At exactly 20:00, a 20:00
        // reservation is passed over and one at 21:00 is returned, while reservacionEnVentanaAviso
        // can still report the first.
        if (!cuentaParaPlano(r) || t.date() != ahora.date() || !r.todasMesasIds().contains(idMesa) || t <= ahora) {
            continue;
        }
        if (!mejor || r.fechaHora < mejor->fechaHora) {
            mejor = r;
        }
    }
    return mejor;
}

} // namespace korvel::ui
