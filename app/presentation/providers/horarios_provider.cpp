/*
 * Keeps one business's opening hours and closing periods in memory and derives from them whether
 * the shop is open. Reads run in the background through the function that lectura builds, and
 * their callbacks hand the lists to aplicar, which stamps the load time and judges the open state
 * again. A visible load raises _isLoading, while a silent resync uses _resincronizando and gives
 * way if either flag is up. Both read callbacks compare the id captured at the start with
 * _idNegocio before storing a result. Edits pass through editar, which reloads before its future
 * succeeds.
 */
#include "app/presentation/providers/horarios_provider.h"

#include "app/core/utils/clock.h"
#include "app/data/services/configuracion/escritura_guardada.h"
#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/usecases/horarios/verificar_tienda_abierta_use_case.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>

namespace korvel::ui {

// An empty timer factory is replaced by temporizadorQt, so start() can call _temporizadores
// without testing it. A null senales is accepted: the periodic resync then remains the only
// automatic refresh.
HorariosProvider::HorariosProvider(std::shared_ptr<domain::HorariosRepository> repository,
                                   std::shared_ptr<data::RtdbSignalsService> senales,
                                   core::FabricaTemporizadores temporizadores, QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _senales(std::move(senales)),
      _temporizadores(temporizadores ? std::move(temporizadores) : core::FabricaTemporizadores(core::temporizadorQt)) {}

HorariosProvider::~HorariosProvider() = default;

void HorariosProvider::start(const QString& idNegocio) {
    // stop() clears the id, so starting the same business after it passes this test and runs in
    // full.
    if (_idNegocio == idNegocio && (tickActivo() || _isLoading)) {
        return;
    }
    _idNegocio = idNegocio;
    // Assigning the new timer destroys the former one, so a switch of business leaves a single
    // tick running.
    _tick = _temporizadores();
    _tick->iniciar(std::chrono::duration_cast<std::chrono::milliseconds>(kTick), true, [this] { alTick(); });
    escucharSenal();
    (void)cargarDatos();
}

// Emits no changed(). A read still under way finds _idNegocio empty, which equals no captured id,
// so its lists are not stored; its callback still lowers its own flag.
void HorariosProvider::stop() {
    _tick.reset();
    _quitarSenal = {};
    _idNegocio.reset();
    _horarios.clear();
    _excepciones.clear();
    _estaAbierto = false;
    _ultimaCarga.reset();
}

void HorariosProvider::escucharSenal() {
    // The former subscription is released before the checks, so none outlives a missing service or
    // business.
    _quitarSenal = {};
    if (!_senales || !_idNegocio) {
        return;
    }
    // The callback holds a guarded pointer and the id it was subscribed for, so a signal arriving
    // after destruction or after a switch of business does nothing.
    QPointer<HorariosProvider> yo(this);
    const QString negocio = *_idNegocio;
    // Another terminal edited the hours: re-read them quietly.
    _quitarSenal =
        _senales->subscribeSignal(data::SenalConfiguracion::ruta(negocio, data::SenalConfiguracion::kHorarios),
                                  [yo, negocio](const data::RtdbSignalEvent&) {
                                      if (yo && yo->_idNegocio == negocio) {
                                          yo->resincronizar();
                                      }
                                      return futuroTerminado();
                                  });
}

void HorariosProvider::alTick() {
    verificarAbierto();
    // The tick interval sets how finely the resync is timed. With a load at 10:00:00, a tick at
    // 10:14:59 counts 899 seconds and waits; one at 10:15:00 counts 900 and reads. With no load so
    // far, the tick tries at once.
    if (!_ultimaCarga || _ultimaCarga->secsTo(core::Clock::now()) >=
                             std::chrono::duration_cast<std::chrono::seconds>(kResincronizacion).count()) {
        resincronizar();
    }
}

QFuture<void> HorariosProvider::cargarDatos() {
    if (!_idNegocio) {
        return futuroTerminado();
    }
    _isLoading = true;
    emit changed();
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    const QString negocio = *_idNegocio;
    enSegundoPlano(this, lectura(_repository, negocio), [this, negocio, promesa](Resultado<Listas> r) {
        if (r.ok() && _idNegocio == negocio) {
            aplicar(std::move(*r.valor));
        } else if (!r.ok()) {
            qWarning().noquote() << "[HorariosProvider] Error al cargar horarios:" << r.error;
        }
        // Lowered on success, on failure and for a dropped result alike. Listeners hear changed()
        // before the future finishes, so code waiting on it finds the flag already down.
        _isLoading = false;
        emit changed();
        promesa->finish();
    });
    return promesa->future();
}

void HorariosProvider::resincronizar() {
    // A call made during another read is dropped, not queued.
    if (!_idNegocio || _isLoading || _resincronizando) {
        return;
    }
    _resincronizando = true;
    const QString negocio = *_idNegocio;
    enSegundoPlano(this, lectura(_repository, negocio), [this, negocio](Resultado<Listas> r) {
        _resincronizando = false;
        if (!r.ok()) {
            qWarning().noquote() << "[HorariosProvider] Error en resync silencioso:" << r.error;
            // _ultimaCarga keeps its old value here, so once the interval has passed the next tick
            // tries again instead of waiting another 15 minutes.
            return;
        }
        if (_idNegocio != negocio) {
            return;
        }
        aplicar(std::move(*r.valor));
        emit changed();
    });
}

std::function<HorariosProvider::Listas()> HorariosProvider::lectura(std::shared_ptr<domain::HorariosRepository> repo,
                                                                    QString negocio) {
    // The function owns its copies of the pointer and the id, so the worker thread touches no
    // member of the provider. If either read throws, neither list is replaced.
    return [repo = std::move(repo), negocio = std::move(negocio)] {
        return Listas{repo->getHorarios(negocio), repo->getExcepciones(negocio)};
    };
}

void HorariosProvider::aplicar(Listas listas) {
    // The lists must be in place before verificarAbierto, which judges the members and not the
    // argument.
    _horarios = std::move(listas.horarios);
    _excepciones = std::move(listas.excepciones);
    _ultimaCarga = core::Clock::now();
    verificarAbierto();
}

void HorariosProvider::verificarAbierto() {
    if (!_idNegocio) {
        return;
    }
    // If the evaluation throws, the last known open state stands. Otherwise changed() is emitted
    // only when the state flips, so a quiet tick causes no repaint.
    try {
        const bool abierto =
            domain::VerificarTiendaAbiertaUseCase(*_repository).evaluarEnMemoria(_excepciones, _horarios);
        if (abierto != _estaAbierto) {
            _estaAbierto = abierto;
            emit changed();
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[HorariosProvider] Error al verificar estado abierto:" << error.what();
    }
}

HorariosProvider::Turnos HorariosProvider::turnosDelDia(int diaSemana) const {
    Turnos turnos;
    for (const auto& h : _horarios) {
        if (h.diaSemana == diaSemana) {
            turnos.emplace_back(h.horaApertura, h.horaCierre);
        }
    }
    return turnos;
}

QFuture<void>
HorariosProvider::editar(std::function<void(domain::HorariosRepository&, const QString& idNegocio)> edicion) {
    if (!_idNegocio) {
        return futuroTerminado();
    }
    _isLoading = true;
    emit changed();
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    const QString negocio = *_idNegocio;
    auto repo = _repository;
    enSegundoPlano(
        this, [repo, negocio, edicion] { edicion(*repo, negocio); },
        [this, promesa](Resultado<std::monostate> r) {
            // The caller's future fails before any reload begins. The error is then rethrown only
            // to learn its type, since a conflict with another terminal is the one case that
            // reloads.
            if (!r.ok()) {
                _isLoading = false;
                emit changed();
                promesa->setException(r.fallo);
                promesa->finish();
                try {
                    std::rethrow_exception(r.fallo);
                } catch (const data::ConfiguracionCambiadaException&) {
                    // Another terminal changed that day: show what is stored now.
                    (void)cargarDatos();
                } catch (...) {
                }
                return;
            }
            // _isLoading stays up from the write into the reload. The future succeeds after the
            // reload ends, even if that reload failed, because the write itself went through.
            cargarDatos().then(this, [promesa] { promesa->finish(); });
        });
    return promesa->future();
}

QFuture<void> HorariosProvider::guardarHorariosDia(int diaSemana, const Turnos& turnos) {
    // The periods held now are captured before the work leaves this thread, so the repository
    // receives what the user was looking at along with the new ones.
    const Turnos leidos = turnosDelDia(diaSemana);
    return editar([diaSemana, turnos, leidos](domain::HorariosRepository& repo, const QString& negocio) {
        repo.guardarHorariosDia(diaSemana, negocio, turnos, leidos);
    });
}

QFuture<void> HorariosProvider::crearExcepcion(const QDate& inicio, const QDate& fin) {
    // Both dates are sent as local midnight: 24 to 26 December becomes 24 December 00:00 and 26
    // December 00:00.
    return editar([inicio, fin](domain::HorariosRepository& repo, const QString& negocio) {
        (void)repo.crearExcepcion(QDateTime(inicio, QTime(0, 0)), QDateTime(fin, QTime(0, 0)), negocio);
    });
}

QFuture<void> HorariosProvider::eliminarExcepcion(const QString& idExcepcion) {
    return editar([idExcepcion](domain::HorariosRepository& repo, const QString& negocio) {
        repo.eliminarExcepcion(idExcepcion, negocio);
    });
}

} // namespace korvel::ui
