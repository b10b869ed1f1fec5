/*
 * Holds the module switches of one business and keeps them level with the repository. Loading
 * reads the configuration once, then revalidates it remotely, and only after that subscribes to
 * the reconnect and configuration signals, which both lead back to the same refresh. Edits change
 * the held copy first and queue a guarded save on a single thread. `_idNegocioCargado` and
 * `_disposed` tie these paths together: a refresh or save that ends after the business changed or
 * after `dispose` leaves the switches alone.
 */
#include "app/presentation/providers/modulos_provider.h"

#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPointer>
#include <QPromise>

namespace korvel::ui {

using domain::ConfiguracionModulos;

ModulosProvider::ModulosProvider(std::shared_ptr<domain::ModulosRepository> repository,
                                 std::shared_ptr<data::RtdbSignalsService> senales, QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _senales(std::move(senales)) {
    _escrituras.setMaxThreadCount(1);
}

ModulosProvider::~ModulosProvider() {
    // Dropping the subscriptions first keeps signals from starting further refreshes while the
    // queued saves are waited for.
    dispose();
    _escrituras.waitForDone();
}

QFuture<void> ModulosProvider::cargar(const QString& idNegocio) {
    // Set before any work starts, because the later completions compare their own id with it to
    // tell whether they still matter.
    _idNegocioCargado = idNegocio;
    _status = Status::loading;
    _errorMessage.reset();
    emit changed();

    // A promise of its own is needed because the load has two steps in a row: the future handed
    // out must end after the refresh, not after the first read.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto repositorio = _repository;
    enSegundoPlano(
        this, [repositorio, idNegocio] { return repositorio->getConfiguracion(idNegocio); },
        [this, idNegocio, promesa](Resultado<ConfiguracionModulos> resultado) {
            if (resultado.ok()) {
                _configuracion = *resultado.valor;
                _status = Status::loaded;
            } else {
                // Not final: the refresh below runs in this case too, and when it succeeds it
                // clears the message and sets `loaded`.
                _errorMessage = resultado.error;
                _status = Status::error;
            }
            emit changed();
            refrescar(idNegocio).then(this, [this, idNegocio, promesa] {
                // While the refresh ran, another business may have been loaded or the provider
                // disposed; subscribing then would listen for the wrong business.
                if (_senales && !_disposed && _idNegocioCargado == idNegocio) {
                    QPointer<ModulosProvider> self(this);
                    const auto releer = [self, idNegocio] {
                        if (self && !self->_disposed && self->_idNegocioCargado == idNegocio) {
                            self->refrescar(idNegocio);
                        }
                    };
                    _quitarReconexion = _senales->addReconnectListener(releer);
                    // Another terminal saved the switches: re-read them silently.
                    _quitarSenal = _senales->subscribeSignal(
                        data::SenalConfiguracion::ruta(idNegocio, data::SenalConfiguracion::kModulos),
                        [self, idNegocio](const data::RtdbSignalEvent&) {
                            if (self && !self->_disposed && self->_idNegocioCargado == idNegocio) {
                                return self->refrescar(idNegocio);
                            }
                            return futuroTerminado();
                        });
                }
                // Outside the condition, so a caller waiting on a load that was overtaken is still
                // released.
                promesa->finish();
            });
        });
    return promesa->future();
}

QFuture<void> ModulosProvider::refrescar(const QString& idNegocio) {
    auto repositorio = _repository;
    return enSegundoPlano(
        this, [repositorio, idNegocio] { return repositorio->refrescarConfiguracionRemota(idNegocio); },
        [this, idNegocio](Resultado<ConfiguracionModulos> resultado) {
            if (!resultado.ok()) {
                // A failed refresh is only logged. The switches and status already shown stay, so
                // losing the connection does not turn a loaded screen into an error.
                qWarning().noquote() << "[ModulosProvider] Error al revalidar módulos remotos:" << idNegocio
                                     << resultado.error;
                return;
            }
            // An answer for a business that is no longer the loaded one is dropped.
            if (_disposed || _idNegocioCargado != idNegocio) {
                return;
            }
            _configuracion = *resultado.valor;
            _status = Status::loaded;
            _errorMessage.reset();
            emit changed();
        });
}

// Runs `cambio` on the held switches now and hands the same function to the repository together
// with the state before it. It may therefore run more than once and on another row, so it must set
// fixed values and own what it captures.
QFuture<void> ModulosProvider::editar(const QString& idNegocio,
                                      const std::function<void(ConfiguracionModulos&)>& cambio) {
    const ConfiguracionModulos previa = _configuracion;
    cambio(_configuracion);
    _errorMessage.reset();
    ++_guardadosPendientes;
    emit changed();
    auto repositorio = _repository;
    // One save after another, so each starts from the one before it.
    return enSegundoPlano(
        this, &_escrituras,
        [repositorio, idNegocio, previa, cambio] { return repositorio->guardarCambio(idNegocio, previa, cambio); },
        [this, idNegocio, previa](Resultado<ConfiguracionModulos> resultado) {
            // Counted down before the early return, so that a save of a business since left does
            // not keep the counter above zero.
            --_guardadosPendientes;
            if (_disposed || _idNegocioCargado != idNegocio) {
                return;
            }
            if (resultado.ok()) {
                // What was written: another terminal's change that the retry kept shows too. While later
                // edits still wait, what is held already has them on top.
                if (_guardadosPendientes == 0 && resultado.valor->toJson() != _configuracion.toJson()) {
                    // With two quick edits, the first save ends with one still pending and is
                    // skipped here, as its row lacks the second edit. The second ends with zero
                    // pending and is compared; equal JSON means no needless notification.
                    _configuracion = *resultado.valor;
                    emit changed();
                }
                return;
            }
            // The failure shows in `_errorMessage` and not in the future or the status, so a
            // caller that needs the outcome has to read the message.
            _configuracion = previa;
            _errorMessage = resultado.error;
            emit changed();
        });
}

// Each switch is set to the value the user saw it flip to, so a retry on a fresh row never flips it back.
QFuture<void> ModulosProvider::toggleImpresoras(const QString& id) {
    // The new value is worked out once, when the lambda is created: with `impresoras` false, `v`
    // is true, and both the local change and the save write true. A second click reads the already
    // changed copy and so captures false.
    return editar(id, [v = !_configuracion.impresoras](ConfiguracionModulos& c) { c.impresoras = v; });
}
QFuture<void> ModulosProvider::toggleMesas(const QString& id) {
    return editar(id, [v = !_configuracion.mesas](ConfiguracionModulos& c) { c.mesas = v; });
}
QFuture<void> ModulosProvider::toggleVentaGranel(const QString& id) {
    return editar(id, [v = !_configuracion.ventaAGranel](ConfiguracionModulos& c) { c.ventaAGranel = v; });
}
QFuture<void> ModulosProvider::toggleControlInventario(const QString& id) {
    return editar(id, [v = !_configuracion.controlInventario](ConfiguracionModulos& c) { c.controlInventario = v; });
}
QFuture<void> ModulosProvider::toggleCodigoBarras(const QString& id) {
    return editar(id, [v = !_configuracion.codigoBarras](ConfiguracionModulos& c) { c.codigoBarras = v; });
}
QFuture<void> ModulosProvider::toggleModificadores(const QString& id) {
    return editar(id, [v = !_configuracion.modificadores](ConfiguracionModulos& c) { c.modificadores = v; });
}
QFuture<void> ModulosProvider::toggleServiciosAgenda(const QString& id) {
    return editar(id, [v = !_configuracion.serviciosAgenda](ConfiguracionModulos& c) { c.serviciosAgenda = v; });
}
// The setters from here on store the caller's value instead of flipping one, so repeating a call
// gives the same result.
QFuture<void> ModulosProvider::setModoKds(const QString& id, const QString& modo) {
    return editar(id, [modo](ConfiguracionModulos& c) { c.modoKds = modo; });
}
QFuture<void> ModulosProvider::guardarIntervaloReservas(const QString& id, int minutos) {
    return editar(id, [minutos](ConfiguracionModulos& c) { c.intervaloReservaMinutos = minutos; });
}
QFuture<void> ModulosProvider::guardarCapacidadSimultanea(const QString& id, int capacidad) {
    return editar(id, [capacidad](ConfiguracionModulos& c) { c.capacidadSimultaneaReserva = capacidad; });
}
QFuture<void> ModulosProvider::guardarPeriodoPromedioLavado(const QString& id, const QString& periodo) {
    return editar(id, [periodo](ConfiguracionModulos& c) { c.periodoPromedioLavado = periodo; });
}

// The flag covers what the subscriptions cannot: refreshes and saves already running, whose
// completions check it. The destructor calls this as well, so it may run a second time.
void ModulosProvider::dispose() {
    _disposed = true;
    _quitarReconexion.reset();
    _quitarSenal.reset();
}

} // namespace korvel::ui
