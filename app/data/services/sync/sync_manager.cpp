/*
 * Starts replay passes of the work queued offline and turns each outcome into observable state.
 * Direct calls, the periodic timer, the reconnect listener and the quick retry all meet in
 * `iniciarPase`, which drops the request while a pass runs and otherwise posts one job to a
 * single-thread pool. The job touches only the shared `Compartido` and a promise; its outcome goes
 * back to this object's thread, where `alTerminarPase` updates the counters, the LAN mode and the
 * signals. Queue reads use a second pool, so they need not wait for a pass. The destructor raises
 * the stop flag and then drains both pools.
 */
#include "app/data/services/sync/sync_manager.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/core/utils/traspaso.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_pass.h"
#include "app/domain/repositories/cortes_caja_repository.h"

#include <QDebug>
#include <QPromise>

#include <exception>
#include <optional>

namespace korvel::data {

const QString SyncManager::kMensajeRevocado =
    QStringLiteral("Tu sesión o terminal ya no tiene autorización para sincronizar. Reingresa tu PIN.");

// Reads one stored charge. The method, amount received, rounding and change are read as required
// fields; the others may be absent from the record.
CobroEnCola CobroEnCola::fromJson(const core::json::Json& map) {
    if (!map.is_object()) {
        throw core::TypeError(QStringLiteral("El cobro en cola no es un objeto"));
    }
    CobroEnCola cobro;
    cobro.metodoPago = domain::metodoPagoFromWire(core::json::requiredText(map, "metodoPago"));
    cobro.montoRecibido = core::json::requiredNumber(map, "montoRecibido");
    cobro.redondeo = core::json::requiredNumber(map, "redondeo");
    cobro.cambio = core::json::requiredNumber(map, "cambio");
    cobro.idCorte = core::json::optText(map, "idCorte");
    cobro.idCupon = core::json::optText(map, "idCupon");
    cobro.descuento = core::json::optNumber(map, "descuento").value_or(0.0);
    // Stays empty when the record carries no total, unlike the discount, which falls back to 0; a
    // reader can so tell "not recorded" from a total of zero.
    cobro.total = core::json::optNumber(map, "total");
    cobro.cobroSoloComida = core::json::trueOnly(map, "cobroSoloComida");
    cobro.idOperacion = core::json::optText(map, "idOperacion");
    return cobro;
}

SyncManager::SyncManager(Colaboradores colaboradores, QObject* parent)
    : SyncManager(std::move(colaboradores), Tiempos{}, parent) {}

// `tiempos` is copied into the shared state first and moved into `_tiempos` second. Members are
// initialised in the order of their declaration, so moving `_tiempos` above `_compartido` in the
// class would hand the shared state a moved-from value.
SyncManager::SyncManager(Colaboradores colaboradores, Tiempos tiempos, QObject* parent)
    : QObject(parent), _compartido(std::make_shared<Compartido>(std::move(colaboradores), tiempos)),
      _tiempos(std::move(tiempos)) {
    // One thread is what keeps two passes from overlapping, and the negative expiry keeps that
    // thread alive between passes.
    _worker.setMaxThreadCount(1);
    _worker.setExpiryTimeout(-1);
    _periodicTimer = _tiempos.temporizadores();
    _quickRetryTimer = _tiempos.temporizadores();
}

SyncManager::~SyncManager() {
    // A pass checks this between calls; each call ends within its own limit.
    _compartido->detenido = true;
    // The listener captures `this`, so it is dropped before the waits below and cannot ask for
    // another pass from an object that is going away.
    _reconnect.reset();
    // Jobs in both pools use members of this object; the waits must end before those members are
    // destroyed.
    _worker.waitForDone();
    _lecturas.waitForDone();
}

void SyncManager::initialize() {
    // Dropping the earlier subscription first means a second call replaces the listener instead of
    // adding another.
    _reconnect.reset();
    if (_compartido->c.senales) {
        _reconnect = _compartido->c.senales->addReconnectListener([this] {
            if (!_isSyncing) {
                iniciarPase(Motivo::reconexion);
            }
        });
    }
    if (!_isOnline) {
        _isOnline = true;
        _compartido->online = true;
        emit isOnlineChanged(true);
    }
    triggerSync();
    startPeriodic();
}

void SyncManager::startPeriodic() {
    // Stopping first restarts the interval when this is called again. A tick that finds a pass
    // running does nothing, and the next tick tries again.
    _periodicTimer->detener();
    _periodicTimer->iniciar(_tiempos.periodico, true, [this] {
        if (!_isSyncing) {
            iniciarPase(Motivo::periodico);
        }
    });
}

void SyncManager::configureAuthCallbacks(EnsureOperatorSession ensureOperatorSession,
                                         OnSessionRevoked onSessionRevoked) {
    {
        // The session callback is called from the worker during a pass, hence the lock. The
        // revocation callback below is used only in `alTerminarPase`, on this object's thread, and
        // needs none.
        std::lock_guard lock(_compartido->mutex);
        _compartido->ensureOperatorSession = std::move(ensureOperatorSession);
    }
    _onSessionRevoked = std::move(onSessionRevoked);
}

QFuture<SyncManager::ResultadoPase> SyncManager::triggerSync() {
    return iniciarPase(Motivo::directo);
}

QFuture<SyncManager::ResultadoPase> SyncManager::iniciarPase(Motivo motivo) {
    if (_isSyncing || !_isOnline) {
        return QtFuture::makeReadyFuture(ResultadoPase{});
    }
    // Set here, before the job is posted, and cleared only back on this thread. A second trigger
    // that arrives while the job is still waiting in the pool is therefore dropped too.
    _isSyncing = true;
    // Only a direct trigger asks for a pass regardless of pending work; the timer, reconnect and
    // retry passes ask to be skipped when nothing waits.
    const bool soloSiPendientes = motivo != Motivo::directo;
    const bool avisarReconexion = motivo == Motivo::reconexion;
    // The future is set on the worker (so a caller may wait for it anywhere) and the outcome handed back to this
    // object's thread. The worker lets go of its promise before the hand-off: the last reference to the value is then
    // dropped on this thread, never on the worker while it is read here.
    QPromise<ResultadoPase> promesa;
    promesa.start();
    auto future = promesa.future();
    core::enHilos(&_worker, [this, compartido = _compartido, soloSiPendientes, avisarReconexion, motivo,
                             promesa = std::move(promesa)]() mutable {
        // Exactly one of these two ends up set: an empty `resultado` means `fallo` holds the
        // exception, and both the promise and the hand-off below rely on that.
        std::optional<ResultadoPase> resultado;
        std::exception_ptr fallo;
        try {
            resultado = ejecutarPase(*compartido, soloSiPendientes, avisarReconexion);
        } catch (...) {
            fallo = std::current_exception();
        }
        // Goes with the hand-off: this thread keeps no reference once the promise is let go.
        QFuture<ResultadoPase> hecho = promesa.future();
        {
            const auto entrega = core::traspaso();
            if (resultado) {
                promesa.addResult(*resultado);
            } else {
                promesa.setException(fallo);
            }
        }
        promesa.finish();
        { const QPromise<ResultadoPase> suelta = std::move(promesa); }
        // Skipped when the manager went first (it waits for this job before it goes).
        core::enHiloDe(this, [this, motivo, resultado = std::move(resultado), fallo, hecho = std::move(hecho)]() {
            if (!resultado) {
                try {
                    std::rethrow_exception(fallo);
                } catch (const std::exception& error) {
                    qWarning().noquote() << "[SyncManager] Error en la sincronización:"
                                         << QString::fromUtf8(error.what());
                } catch (...) {
                }
                // A failed pass does not reach `alTerminarPase`: no `passFinished`, no LAN change.
                // The flag must still be cleared here or later triggers would be dropped, and the
                // sales are recounted because there is no result to take the number from.
                _isSyncing = false;
                updatePendingCount();
                return;
            }
            alTerminarPase(motivo, *resultado);
        });
    });
    return future;
}

void SyncManager::alTerminarPase(Motivo motivo, const ResultadoPase& resultado) {
    // Cleared before any signal or callback, so a slot that reacts to one of them may start a new
    // pass.
    _isSyncing = false;
    setPendingCount(resultado.pendientes);
    if (resultado.ventasSincronizadas > 0 || resultado.mutacionesReplicadas) {
        ++_syncVersion;
        emit syncVersionChanged(_syncVersion);
    }
    if (resultado.apartados) {
        emit registrosApartadosChanged();
    }
    if (resultado.revocado && _onSessionRevoked) {
        _onSessionRevoked(kMensajeRevocado);
    }
    const auto& lan = _compartido->c.lan;
    // Without a signals service the connection counts as live.
    const bool vivo = !_compartido->c.senales || _compartido->c.senales->isLiveConnected();
    if (lan && lan->isActive()) {
        // A skipped pass ends LAN mode only if nothing was pending: at once after a reconnect, but
        // on a periodic tick only with a live connection. A skipped quick retry leaves the mode as
        // it is.
        if (!resultado.ejecutado) {
            if (resultado.sinPendientes && motivo == Motivo::reconexion) {
                core::AppBreadcrumbsService::instance().recordSync(
                    QStringLiteral("Reconexión RTDB detectada sin pendientes offline; desactivando modo LAN offline."));
                lan->deactivateToOnlineMode({});
            } else if (resultado.sinPendientes && motivo == Motivo::periodico && vivo) {
                lan->deactivateToOnlineMode({});
            }
        } else if (!resultado.diferido) {
            // Two sales replayed with nothing left end LAN mode even without a live connection,
            // since they prove the backend was reached. A pass that replayed nothing needs the
            // live connection, and work left over keeps LAN mode on in both cases.
            const bool productivo = resultado.ventasSincronizadas > 0 || resultado.mutacionesReplicadas;
            if ((productivo || vivo) && !resultado.quedanPendientes) {
                lan->deactivateToOnlineMode(resultado.foliosOficiales);
            }
        }
    }
    emit passFinished(resultado);
}

void SyncManager::scheduleQuickRetry() {
    scheduleQuickRetry(_tiempos.reintentoRapido);
}

void SyncManager::scheduleQuickRetry(std::chrono::milliseconds delay) {
    // Each call restarts the wait: with a 6000 ms delay, calls at 0 and 4000 ms give one retry at
    // 10000 ms. If a pass is running when the timer fires, the retry is dropped, not postponed.
    _quickRetryTimer->detener();
    _quickRetryTimer->iniciar(delay, false, [this] {
        if (!_isSyncing && _isOnline) {
            iniciarPase(Motivo::reintento);
        }
    });
}

void SyncManager::notifyNetworkOutageDetected(const QString& idNegocio) {
    // Scheduled before the checks below, so the retry happens even without a business id or LAN
    // control.
    scheduleQuickRetry();
    const auto& lan = _compartido->c.lan;
    if (idNegocio.isEmpty() || !lan) {
        return;
    }
    try {
        lan->configureNegocio(idNegocio);
        if (!lan->isActive()) {
            lan->activateOfflineMode();
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[SyncManager] No se pudo activar el modo LAN offline:"
                             << QString::fromUtf8(error.what());
    }
}

QFuture<bool> SyncManager::hasPendingWork() const {
    QPromise<bool> promesa;
    promesa.start();
    auto futuro = promesa.future();
    // Captures the shared state and not `this`; a failure of the read reaches the caller through
    // the future.
    core::enHilos(&_lecturas, [compartido = _compartido, promesa = std::move(promesa)]() mutable {
        bool hay = false;
        std::exception_ptr fallo;
        try {
            hay = hayTrabajoPendiente(*compartido);
        } catch (...) {
            fallo = std::current_exception();
        }
        // Set, finished and let go under the hand-off lock: the reader, who takes it first, then holds the last
        // reference, so the value is never freed here while it is read there.
        const auto entrega = core::traspaso();
        if (fallo) {
            promesa.setException(fallo);
        } else {
            promesa.addResult(hay);
        }
        promesa.finish();
        const QPromise<bool> suelta = std::move(promesa);
    });
    return futuro;
}

void SyncManager::updatePendingCount() {
    // Counted on a reader and handed back to this object's thread (skipped when the manager went first; it waits for
    // its readers before it goes).
    core::enHilos(&_lecturas, [this, compartido = _compartido] {
        try {
            // If the count fails, the last published number stands.
            const int pendientes = contarVentasPendientes(*compartido);
            core::enHiloDe(this, [this, pendientes] { setPendingCount(pendientes); });
        } catch (const std::exception& error) {
            qWarning().noquote() << "[SyncManager] No se pudo contar las ventas pendientes:"
                                 << QString::fromUtf8(error.what());
        }
    });
}

void SyncManager::setPendingCount(int count) {
    if (count != _pendingCount) {
        _pendingCount = count;
        emit pendingCountChanged(count);
    }
}

std::vector<RegistroAparcadoCache> SyncManager::registrosApartados() const {
    return _compartido->c.aparcados ? _compartido->c.aparcados->listar() : std::vector<RegistroAparcadoCache>{};
}

bool SyncManager::puedeDescartar(const QString& tipo) {
    return tipo == QLatin1String(RegistrosAparcadosLocalDataSource::kVenta) ||
           tipo == QLatin1String(RegistrosAparcadosLocalDataSource::kMutacion);
}

bool SyncManager::descartarApartado(const QString& tipo, const QString& idRegistro) {
    const auto& c = _compartido->c;
    // Only a record currently listed as set aside may be dropped, so an id still waiting normally
    // in its queue is refused.
    if (!c.aparcados || !puedeDescartar(tipo) || !c.aparcados->ids(tipo).contains(idRegistro)) {
        return false;
    }
    // The record goes first: a row left without its record names nothing and can be dropped again.
    if (tipo == QLatin1String(RegistrosAparcadosLocalDataSource::kVenta)) {
        if (!c.ventasLocal) {
            return false;
        }
        c.ventasLocal->eliminarVentaLocal(idRegistro);
    } else {
        if (!c.mutaciones) {
            return false;
        }
        c.mutaciones->marcarSincronizada(idRegistro);
    }
    // With the sale deleted or the change marked as synchronised, this only removes the set-aside
    // row; nothing is left to replay.
    c.aparcados->devolverACola(tipo, idRegistro);
    emit registrosApartadosChanged();
    updatePendingCount();
    return true;
}

// Starts no pass itself: the record waits for the next one.
bool SyncManager::devolverACola(const QString& tipo, const QString& idRegistro) {
    if (!_compartido->c.aparcados || !_compartido->c.aparcados->devolverACola(tipo, idRegistro)) {
        return false;
    }
    emit registrosApartadosChanged();
    updatePendingCount();
    return true;
}

} // namespace korvel::data
