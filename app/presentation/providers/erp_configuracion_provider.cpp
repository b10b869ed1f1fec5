/*
 * Holds the business's ERP configuration for the screens and passes reads and writes to the
 * repository through a one-thread pool. A write replaces the held configuration only with what the
 * repository answers, so a failed one leaves the previous value in place. Single-field setters
 * build a change and go through guardarCambio, while the punctuality rules edit a full copy and go
 * through guardarConfiguracion. On every answer, listeners get changed() before the promise of a
 * write is completed.
 */
#include "app/presentation/providers/erp_configuracion_provider.h"

#include "app/domain/repositories/erp_configuracion_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>

namespace korvel::ui {

using domain::ErpConfiguracion;

namespace {

// The promise of a call whose failure reaches the caller.
struct Promesa {
    // Shared because QPromise can be moved but not copied, while the answer callbacks capture this
    // struct by value.
    std::shared_ptr<QPromise<void>> p = std::make_shared<QPromise<void>>();
    Promesa() { p->start(); }
    template <typename T>
    void fallar(const Resultado<T>& r, const char* linea) const {
        // The exception has to be stored before finish(), since a finished promise no longer
        // accepts one.
        qWarning().noquote() << "[ErpConfiguracionProvider]" << linea << r.error;
        p->setException(r.fallo);
        p->finish();
    }
    void cumplir() const { p->finish(); }
};

} // namespace

ErpConfiguracionProvider::ErpConfiguracionProvider(std::shared_ptr<domain::ErpConfiguracionRepository> repository,
                                                   QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    // One thread makes the jobs run one at a time, so a read queued after a write starts once that
    // write has returned, and two saves cannot overlap.
    _trabajo.setMaxThreadCount(1);
}

ErpConfiguracionProvider::~ErpConfiguracionProvider() {
    // Blocks until the queued and running jobs end, so no repository call is still in progress
    // when the members are destroyed.
    _trabajo.waitForDone();
}

QFuture<void> ErpConfiguracionProvider::cargarConfiguracion(const QString& idNegocio) {
    _cargando = true;
    emit changed();
    auto repository = _repository;
    return enSegundoPlano(
        this, &_trabajo, [repository, idNegocio] { return repository->getConfiguracion(idNegocio); },
        [this](Resultado<ErpConfiguracion> r) {
            // A failed load is logged and keeps the configuration held before. The loading flag is
            // cleared either way, before the notification, so listeners see the final state.
            if (r.ok()) {
                _configuracion = std::move(*r.valor);
            } else {
                qWarning().noquote() << "[ErpConfiguracionProvider] Error al cargar:" << r.error;
            }
            _cargando = false;
            emit changed();
        });
}

QFuture<void> ErpConfiguracionProvider::guardarConfiguracion(const ErpConfiguracion& configuracion) {
    emit changed();
    Promesa promesa;
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, configuracion] { return repository->guardarConfiguracion(configuracion); },
        [this, promesa](Resultado<domain::ConfiguracionGuardada> r) {
            if (!r.ok()) {
                // The held value has not changed, but the notification lets screens drop an edit
                // that was not saved and show the stored value again.
                emit changed();
                promesa.fallar(r, "Error al guardar:");
                return;
            }
            // Takes the configuration from the answer instead of the one sent. The state is
            // updated before cumplir(), so whoever waits on the future finds the new values.
            _configuracion = std::move(r.valor->configuracion);
            _columnasOmitidas = std::move(r.valor->columnasOmitidas);
            emit changed();
            promesa.cumplir();
        });
    return promesa.p->future();
}

QFuture<void> ErpConfiguracionProvider::actualizarReglasPuntualidad(bool activo, double monto, int retardosPerdida,
                                                                    bool pierdePorFalta, int toleranciaMinutos,
                                                                    const QString& idNegocio) {
    // Starts from the held configuration so that the other settings are written back as they were.
    // With nothing loaded it starts from the defaults for `idNegocio`, so this save goes ahead
    // where guardarCambio would do nothing.
    ErpConfiguracion nueva = _configuracion.value_or(ErpConfiguracion::porDefecto(idNegocio));
    nueva.bonoPuntualidadActivo = activo;
    nueva.bonoPuntualidadMonto = monto;
    nueva.bonoPuntualidadRetardosPerdida = retardosPerdida;
    nueva.bonoPuntualidadPierdePorFalta = pierdePorFalta;
    nueva.toleranciaRetardoDefault = toleranciaMinutos;
    return guardarConfiguracion(nueva);
}

QFuture<void> ErpConfiguracionProvider::guardarCambio(const domain::CambioConfiguracionErp& cambio) {
    // Without a loaded configuration there is no business id to write to, so the future comes back
    // finished and nothing is sent.
    if (!_configuracion) {
        return futuroTerminado();
    }
    // No notification before the answer: a screen redrawn now would show the old value again.
    Promesa promesa;
    auto repository = _repository;
    // Copied here so that the job never reads `_configuracion` from the worker thread.
    const QString idNegocio = _configuracion->idNegocio;
    enSegundoPlano(
        this, &_trabajo, [repository, idNegocio, cambio] { return repository->actualizarCampos(idNegocio, cambio); },
        [this, promesa](Resultado<ErpConfiguracion> r) {
            if (!r.ok()) {
                emit changed();
                promesa.fallar(r, "Error al guardar:");
                return;
            }
            _configuracion = std::move(*r.valor);
            emit changed();
            promesa.cumplir();
        });
    return promesa.p->future();
}

QFuture<void> ErpConfiguracionProvider::actualizarProrrateo(const domain::PlantillaProrrateo& prorrateo) {
    // Checked before guardarCambio, which would return a successful future in this case; the
    // caller gets an exception instead.
    if (!_configuracion) {
        // Saving nothing must not read as a success.
        return futuroTerminado(std::make_exception_ptr(
            core::InvalidStateError(QStringLiteral("la configuración del ERP no está cargada."))));
    }
    domain::CambioConfiguracionErp cambio;
    cambio.prorrateoPredeterminado = prorrateo;
    return guardarCambio(cambio);
}

QFuture<void> ErpConfiguracionProvider::actualizarMoneda(const QString& simbolo, const QString& codigo) {
    domain::CambioConfiguracionErp cambio;
    // Symbol and code travel as one pair, so neither can be changed without the other.
    cambio.moneda = std::make_pair(simbolo, codigo);
    return guardarCambio(cambio);
}

QFuture<void> ErpConfiguracionProvider::actualizarGrupoPredeterminado(const std::optional<QString>& idGrupo) {
    domain::CambioConfiguracionErp cambio;
    cambio.idGrupoPredeterminado = idGrupo;
    return guardarCambio(cambio);
}

QFuture<void> ErpConfiguracionProvider::actualizarDiasAnticipacion(int dias) {
    domain::CambioConfiguracionErp cambio;
    cambio.diasAnticipacionRecordatorio = dias;
    return guardarCambio(cambio);
}

QFuture<void> ErpConfiguracionProvider::toggleNotificacionesLocales(bool activas) {
    domain::CambioConfiguracionErp cambio;
    cambio.notificacionesLocales = activas;
    return guardarCambio(cambio);
}

QFuture<void> ErpConfiguracionProvider::toggleExigirPin(bool exigir) {
    domain::CambioConfiguracionErp cambio;
    cambio.exigirPinErp = exigir;
    return guardarCambio(cambio);
}

// Works without a loaded configuration, as the business id is a parameter. Like the other writes,
// it reports failure through the returned future.
QFuture<void> ErpConfiguracionProvider::reiniciarPeriodoNomina(int diaCorte, const QDateTime& inicio,
                                                               const QString& idNegocio, bool reiniciarSaldos) {
    emit changed();
    Promesa promesa;
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, diaCorte, inicio, idNegocio, reiniciarSaldos] {
            // Reset and reread share one job, so no other job of this provider runs between them
            // and the configuration kept is the one read after the reset. If the reset throws, the
            // read is skipped.
            repository->reiniciarPeriodoNomina(diaCorte, inicio, idNegocio, reiniciarSaldos);
            return repository->getConfiguracion(idNegocio);
        },
        [this, promesa](Resultado<ErpConfiguracion> r) {
            if (!r.ok()) {
                emit changed();
                promesa.fallar(r, "Error al reiniciar periodo nómina:");
                return;
            }
            _configuracion = std::move(*r.valor);
            emit changed();
            promesa.cumplir();
        });
    return promesa.p->future();
}

} // namespace korvel::ui
