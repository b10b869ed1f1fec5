/*
 * Connects the ledger's in-memory state with its repository. Period and group changes act on the
 * state directly and notify; everything that touches the repository is queued on one worker
 * thread, and its completion handler updates the state, emits the signal and ends the caller's
 * future. Small writes patch the state with the returned row, while transfers, seeding and closed
 * cuts read the whole ledger again. Deletions, transfers and seeding need the business id that
 * cargarDatos() records, so they do nothing before its first call.
 */
#include "app/presentation/providers/erp_provider.h"

#include "app/core/utils/id_derivado.h"
#include "app/domain/repositories/erp_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QFutureWatcher>

namespace korvel::ui {

using domain::ErpCategoria;
using domain::ErpTransaccion;
using domain::GrupoNegocio;

namespace {

// What one load brings back from the worker. The three lists travel together, so the state takes
// all of them or, if a read throws, none.
struct Cargado {
    std::vector<GrupoNegocio> grupos;
    std::vector<ErpCategoria> categorias;
    std::vector<ErpTransaccion> transacciones;
};

// Gives a promise that is already started, ready for its future to be handed out. It is shared
// because QPromise cannot be copied, and the completion handler has to keep it alive after the
// calling method has returned.
template <typename T>
std::shared_ptr<QPromise<T>> promesaIniciada() {
    auto promesa = std::make_shared<QPromise<T>>();
    promesa->start();
    return promesa;
}

} // namespace

ErpProvider::ErpProvider(std::shared_ptr<domain::ErpRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    // One call after another, as the ledger's writes and reloads expect.
    _trabajo.setMaxThreadCount(1);
}

ErpProvider::~ErpProvider() {
    // Blocks until the queued calls have ended, so a booking already asked for still reaches the
    // repository before the provider goes away.
    _trabajo.waitForDone();
}

void ErpProvider::setFiltroPeriodo(ErpPeriodoFiltro filtro) {
    _estado.setFiltroPeriodo(filtro);
    emit changed();
}

void ErpProvider::setFechaReferencia(const QDateTime& fecha) {
    _estado.setFechaReferencia(fecha);
    emit changed();
}

void ErpProvider::setPeriodoPersonalizado(const QDateTime& inicio, const QDateTime& fin) {
    _estado.setPeriodoPersonalizado(inicio, fin);
    emit changed();
}

void ErpProvider::setFiltroTodos() {
    _estado.setFiltroTodos();
    emit changed();
}

void ErpProvider::avanzarPeriodo() {
    // The state answers whether the period moved. When it did not, no signal is sent and the
    // screens are not redrawn for nothing.
    if (_estado.avanzarPeriodo()) {
        emit changed();
    }
}

void ErpProvider::retrocederPeriodo() {
    _estado.retrocederPeriodo();
    emit changed();
}

void ErpProvider::seleccionarGrupo(const std::optional<QString>& idGrupo) {
    if (_estado.seleccionarGrupo(idGrupo)) {
        emit changed();
    }
}

QFuture<void> ErpProvider::cargarDatos(const QString& idNegocio, bool forceRefresh) {
    // Recorded before the call is queued, not when it succeeds: the methods that need a business
    // work from here on, even if this load ends in error.
    _estado.setIdNegocio(idNegocio);
    _estado.setStatus(ErpStatus::loading);
    emit changed();
    // The worker gets its own shared_ptr, which keeps the repository alive during the call and
    // spares the lambda from reading this object on another thread.
    auto repository = _repository;
    return enSegundoPlano(
        this, &_trabajo,
        [repository, idNegocio, forceRefresh] {
            Cargado c;
            c.grupos = repository->getGrupos(idNegocio, forceRefresh);
            c.categorias = repository->getCategorias(idNegocio, forceRefresh);
            // When no category counts as income, the repository is asked for a default one and it
            // joins this result. For example, a list of two expense categories reaches the state
            // as three; a list that already has an income category is left as it is.
            const bool hayIngreso = std::any_of(c.categorias.begin(), c.categorias.end(),
                                                [](const ErpCategoria& cat) { return cat.esIngreso(); });
            if (!hayIngreso) {
                try {
                    c.categorias.push_back(repository->garantizarCategoriaIngresoPorDefecto(idNegocio));
                } catch (const std::exception& error) {
                    // Caught here so that a failure costs only the default category: the entries
                    // are still read and the load still ends as loaded.
                    qWarning().noquote() << "[ErpProvider] Error al auto-generar categoría de ingreso por defecto:"
                                         << error.what();
                }
            }
            c.transacciones = repository->getTransacciones(idNegocio, forceRefresh);
            return c;
        },
        [this](Resultado<Cargado> r) {
            // An exception from any of the three reads arrives here before the state's lists are
            // touched. The handler returns normally, so the failure shows in the status and not in
            // the future.
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al cargar datos:" << r.error;
                _estado.setStatus(ErpStatus::error);
                emit changed();
                return;
            }
            // Lists first, then the status, then a single signal, so no listener sees the loaded
            // status beside the previous lists.
            _estado.setDatos(std::move(r.valor->grupos), std::move(r.valor->categorias),
                             std::move(r.valor->transacciones));
            _estado.setStatus(ErpStatus::loaded);
            emit changed();
        });
}

// Refreshes the groups alone after a booking, bypassing the status so the screens do not go back
// to loading. Nobody waits for it, and on failure the held groups simply stay.
void ErpProvider::recargarGrupos(const QString& idNegocio) {
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, idNegocio] { return repository->getGrupos(idNegocio, true); },
        [this](Resultado<std::vector<GrupoNegocio>> r) {
            if (r.ok()) {
                _estado.setGrupos(std::move(*r.valor));
                emit changed();
            }
        });
}

QFuture<ErpTransaccion> ErpProvider::registrarTransaccion(const ErpTransaccion& transaccion) {
    auto promesa = promesaIniciada<ErpTransaccion>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, transaccion] { return repository->registrarTransaccion(transaccion); },
        [this, promesa](Resultado<ErpTransaccion> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al registrar transacción:" << r.error;
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // The entry shows at once, while the groups follow when the queued reload returns. A
            // successful registration can therefore notify twice: first for the entry, then for
            // the groups. The future ends without waiting for the second.
            _estado.ponerTransaccion(*r.valor);
            if (_estado.idNegocio()) {
                recargarGrupos(*_estado.idNegocio());
            }
            emit changed();
            promesa->addResult(*r.valor);
            promesa->finish();
        });
    return promesa->future();
}

QFuture<ErpCategoria> ErpProvider::guardarCategoria(const ErpCategoria& categoria) {
    auto promesa = promesaIniciada<ErpCategoria>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, categoria] { return repository->guardarCategoria(categoria); },
        [this, promesa](Resultado<ErpCategoria> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al guardar categoría:" << r.error;
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // The state receives the category as the repository returned it, and the caller gets
            // that same value.
            _estado.ponerCategoria(*r.valor);
            emit changed();
            promesa->addResult(*r.valor);
            promesa->finish();
        });
    return promesa->future();
}

QFuture<void> ErpProvider::eliminarCategoria(const QString& idCategoria) {
    // With no business loaded there is nothing to delete from; the caller gets a finished future,
    // not an error.
    if (!_estado.idNegocio()) {
        return futuroTerminado();
    }
    auto repository = _repository;
    // Copied now, because the state may hold another business by the time the worker reaches this
    // call.
    const QString idNegocio = *_estado.idNegocio();
    return enSegundoPlano(
        this, &_trabajo,
        [repository, idCategoria, idNegocio] { repository->eliminarCategoria(idCategoria, idNegocio); },
        [this, idCategoria](Resultado<std::monostate> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al eliminar categoría:" << r.error;
                // No promise exists here to carry the error, since the future returned is the one
                // from enSegundoPlano(). Rethrowing is what makes it fail, and it also skips the
                // removal below, so the category stays listed.
                std::rethrow_exception(r.fallo);
            }
            _estado.quitarCategoria(idCategoria);
            emit changed();
        });
}

QFuture<QStringList> ErpProvider::getConceptosSalida(const QString& idNegocio) {
    auto promesa = promesaIniciada<QStringList>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, idNegocio] { return repository->getConceptosSalida(idNegocio); },
        [promesa](Resultado<QStringList> r) {
            // A failed call yields an empty list and no log line here, so the caller cannot tell
            // it from a business without concepts.
            promesa->addResult(r.ok() ? *r.valor : QStringList());
            promesa->finish();
        });
    return promesa->future();
}

QFuture<GrupoNegocio> ErpProvider::guardarGrupo(const GrupoNegocio& grupo) {
    auto promesa = promesaIniciada<GrupoNegocio>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, grupo] { return repository->guardarGrupo(grupo); },
        [this, promesa](Resultado<GrupoNegocio> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al guardar grupo:" << r.error;
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // Only the saved group is replaced or added in the state; no reload follows, unlike
            // after a transfer.
            _estado.ponerGrupo(*r.valor);
            emit changed();
            promesa->addResult(*r.valor);
            promesa->finish();
        });
    return promesa->future();
}

QFuture<void> ErpProvider::eliminarGrupo(const QString& idGrupo) {
    if (!_estado.idNegocio()) {
        return futuroTerminado();
    }
    auto repository = _repository;
    const QString idNegocio = *_estado.idNegocio();
    return enSegundoPlano(
        this, &_trabajo, [repository, idGrupo, idNegocio] { repository->eliminarGrupo(idGrupo, idNegocio); },
        [this, idGrupo](Resultado<std::monostate> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al eliminar grupo:" << r.error;
                std::rethrow_exception(r.fallo);
            }
            // Reached only once the repository has deleted the group, so a failed deletion leaves
            // it in the state.
            _estado.quitarGrupo(idGrupo);
            emit changed();
        });
}

// Ties a promise to a load that is still running. The load's outcome is not passed on, which fits
// cargarDatos(): its failures show in the status, not in its future.
void ErpProvider::alTerminarCarga(QFuture<void> carga, std::shared_ptr<QPromise<void>> promesa) {
    auto* vigia = new QFutureWatcher<void>(this);
    // Connected before setFuture(), so the signal cannot be missed when the load ends quickly.
    connect(vigia, &QFutureWatcherBase::finished, vigia, [vigia, promesa] {
        // Deferred because the watcher is still emitting its own signal at this point; deleting it
        // directly would destroy it in the middle of that.
        vigia->deleteLater();
        promesa->finish();
    });
    vigia->setFuture(carga);
}

QFuture<void> ErpProvider::transferirFondos(const QString& idGrupoOrigen, const QString& idGrupoDestino,
                                            const std::optional<QString>& idUsuario, const QString& nota, double monto,
                                            const QString& idOperacion) {
    if (!_estado.idNegocio()) {
        return futuroTerminado();
    }
    domain::TransferenciaFondos t;
    // An empty id gets a new one on each call, so two such calls count as two separate transfers.
    // A caller that retries has to pass the id of its first attempt.
    t.idOperacion = idOperacion.isEmpty() ? core::nuevoId() : idOperacion;
    t.idGrupoOrigen = idGrupoOrigen;
    t.idGrupoDestino = idGrupoDestino;
    t.idNegocio = *_estado.idNegocio();
    t.idUsuario = idUsuario;
    t.nota = nota;
    t.monto = monto;
    auto promesa = promesaIniciada<void>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, t] { repository->realizarTransferencia(t); },
        [this, promesa, idNegocio = t.idNegocio](Resultado<std::monostate> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al transferir fondos:" << r.error;
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // The state is not patched by hand; the whole ledger is read again and the promise is
            // handed over to that load. Should the reload fail, the future still succeeds, because
            // the transfer itself was made, and the status turns to error.
            alTerminarCarga(cargarDatos(idNegocio, true), promesa);
        });
    return promesa->future();
}

QFuture<void> ErpProvider::inicializarDefaults() {
    if (!_estado.idNegocio()) {
        return futuroTerminado();
    }
    const QString idNegocio = *_estado.idNegocio();
    // Set before the seeding is queued, so the screens show loading through both steps:
    // cargarDatos() sets it again and then settles on loaded or error.
    _estado.setStatus(ErpStatus::loading);
    emit changed();
    auto promesa = promesaIniciada<void>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, idNegocio] { repository->inicializarDefaults(idNegocio); },
        [this, promesa, idNegocio](Resultado<std::monostate> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al inicializar grupos y categorías:" << r.error;
                _estado.setStatus(ErpStatus::error);
                emit changed();
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            alTerminarCarga(cargarDatos(idNegocio, true), promesa);
        });
    return promesa->future();
}

QFuture<void> ErpProvider::registrarMovimientoCajaEnErp(const domain::MovimientoCajaErp& movimiento) {
    // No group given: the booking resolves the default with the ledger's stored settings (the groups held
    // here know nothing of them and would pick the first of the list).
    const domain::MovimientoCajaErp m = movimiento;
    auto repository = _repository;
    return enSegundoPlano(
        this, &_trabajo, [repository, m] { return repository->registrarMovimientoCajaEnErp(m); },
        [this, idNegocio = m.idNegocio](Resultado<ErpTransaccion> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpProvider] Error al sincronizar movimiento de caja en ERP:" << r.error;
                // Returning without rethrowing lets this future end normally, in contrast to
                // eliminarCategoria(), where the caller is told.
                return;
            }
            _estado.insertarTransaccionAlFrente(*r.valor);
            recargarGrupos(idNegocio);
            emit changed();
        });
}

QFuture<std::vector<ErpTransaccion>>
ErpProvider::alimentarIngresoPorCorteCaja(const QString& idCorte, const QString& idNegocio, const QString& idUsuario) {
    qInfo().noquote() << QStringLiteral("[ErpProvider] Procesando corte de caja %1 contablemente...").arg(idCorte);
    auto promesa = promesaIniciada<std::vector<ErpTransaccion>>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, idCorte, idNegocio, idUsuario] {
            return repository->procesarCorteCaja(idCorte, idNegocio, idUsuario);
        },
        [this, promesa, idNegocio](Resultado<std::vector<ErpTransaccion>> r) {
            // Stays empty on failure, so both paths below share one addResult() and the caller
            // receives exactly one list either way.
            std::vector<ErpTransaccion> creadas;
            if (r.ok()) {
                creadas = std::move(*r.valor);
                qInfo().noquote() << QStringLiteral(
                                         "[ErpProvider] Corte de caja procesado con éxito: %1 transacciones generadas.")
                                         .arg(creadas.size());
                // Queued but not awaited: the caller gets the booked rows while the ledger is
                // still loading. Code that needs the refreshed lists has to wait for the signal
                // with the loaded status, not for this future.
                cargarDatos(idNegocio, true);
            } else {
                qWarning().noquote() << "[ErpProvider] Error al alimentar ingreso por corte de caja:" << r.error;
            }
            promesa->addResult(creadas);
            promesa->finish();
        });
    return promesa->future();
}

} // namespace korvel::ui
