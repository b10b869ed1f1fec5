/*
 * Runs payroll calls to a repository on a one-thread pool and brings each outcome back into the
 * list, the loading flag and the returned future. The worker lambdas capture copies of the
 * repository pointer and the arguments, while the list and the flag are touched only in the
 * methods themselves and in the completion callbacks. Results travel through a shared promise,
 * except in the load, which ends in state alone. Where a callback both updates state and settles a
 * promise, `changed` goes out first.
 */
#include "app/presentation/providers/nominas_provider.h"

#include "app/core/utils/montos.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>

namespace korvel::ui {

using domain::LiquidacionNomina;
using domain::Nomina;

namespace {

// Shared because QPromise cannot be copied: the callback keeps it alive after the method has
// returned its future.
template <typename T>
std::shared_ptr<QPromise<T>> promesaIniciada() {
    auto promesa = std::make_shared<QPromise<T>>();
    promesa->start();
    return promesa;
}

// The exception is stored before finish(), since a finished promise takes no more outcomes;
// whoever waits on the future gets it rethrown.
template <typename T, typename R>
void fallar(const std::shared_ptr<QPromise<T>>& promesa, const Resultado<R>& r, const char* linea) {
    qWarning().noquote() << "[NominasProvider]" << linea << r.error;
    promesa->setException(r.fallo);
    promesa->finish();
}

template <typename T>
void cumplir(const std::shared_ptr<QPromise<T>>& promesa, T valor) {
    promesa->addResult(std::move(valor));
    promesa->finish();
}

} // namespace

NominasProvider::NominasProvider(std::shared_ptr<domain::NominasRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    // One thread makes the pool a queue: an accrual asked for before a load has ended when that
    // load starts reading.
    _trabajo.setMaxThreadCount(1);
}

NominasProvider::~NominasProvider() {
    // Blocks until queued and running calls end, so none is still using the pool while the members
    // are destroyed.
    _trabajo.waitForDone();
}

double NominasProvider::totalNetoDesembolsado() const {
    std::int64_t centavos = 0;
    for (const auto& n : _nominas) {
        // Each amount becomes whole centavos before adding, so binary fractions do not pile up:
        // 0.10 + 0.20 adds 10 + 20 and gives 0.30.
        centavos += core::aCentavos(n.sueldoNeto);
    }
    return core::desdeCentavos(centavos);
}

QFuture<void> NominasProvider::cargarNominas(const QString& idNegocio, bool devengar) {
    if (idNegocio.isEmpty()) {
        return futuroTerminado();
    }
    _cargando = true;
    emit changed();
    auto repository = _repository;
    return enSegundoPlano(
        this, &_trabajo,
        [repository, idNegocio, devengar] {
            // Accrual goes first so the history read includes it. If it throws, getNominas is not
            // called and the callback keeps the previous list.
            if (devengar) {
                repository->sincronizarDevengoNomina(idNegocio);
            }
            return repository->getNominas(idNegocio);
        },
        [this](Resultado<std::vector<Nomina>> r) {
            if (r.ok()) {
                _nominas = std::move(*r.valor);
            } else {
                qWarning().noquote() << "[NominasProvider] Error al cargar nóminas:" << r.error;
            }
            _cargando = false;
            emit changed();
        });
}

QFuture<int> NominasProvider::sincronizarDevengoNomina(const QString& idNegocio) {
    auto promesa = promesaIniciada<int>();
    if (idNegocio.isEmpty()) {
        cumplir(promesa, 0);
        return promesa->future();
    }
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, idNegocio] { return repository->sincronizarDevengoNomina(idNegocio); },
        [promesa](Resultado<int> r) { cumplir(promesa, r.ok() ? *r.valor : 0); });
    return promesa->future();
}

QFuture<QStringList>
NominasProvider::actualizarConfiguracionSalarial(const QString& idEmpleado, const QString& idNegocio,
                                                 const domain::ConfiguracionSalarial& configuracion) {
    auto promesa = promesaIniciada<QStringList>();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, idEmpleado, idNegocio, configuracion] {
            return repository->actualizarConfiguracionSalarial(idEmpleado, idNegocio, configuracion);
        },
        [this, promesa](Resultado<QStringList> r) {
            if (!r.ok()) {
                fallar(promesa, r, "Error al actualizar configuración salarial:");
                return;
            }
            emit changed();
            cumplir(promesa, std::move(*r.valor));
        });
    return promesa->future();
}

QFuture<LiquidacionNomina> NominasProvider::liquidarNomina(const std::optional<domain::CreditoCliente>& cuenta,
                                                           const QString& idNegocio, const Nomina& nomina,
                                                           double deduccionPrestamo, double saldoCreditoPersonal) {
    auto promesa = promesaIniciada<LiquidacionNomina>();
    _cargando = true;
    emit changed();
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, cuenta, idNegocio, nomina, deduccionPrestamo, saldoCreditoPersonal] {
            // The pointer refers to the copy of `cuenta` held by this lambda, so it stays valid
            // for the whole call whatever the caller does with its own.
            return repository->liquidarNomina(cuenta ? &*cuenta : nullptr, idNegocio, nomina, deduccionPrestamo,
                                              saldoCreditoPersonal);
        },
        [this, promesa](Resultado<LiquidacionNomina> r) {
            _cargando = false;
            if (!r.ok()) {
                emit changed();
                fallar(promesa, r, "Error al liquidar nómina:");
                return;
            }
            // A retry of a payroll already listed replaces it instead of listing it twice.
            const auto repetida = std::find_if(_nominas.begin(), _nominas.end(),
                                               [&](const Nomina& n) { return n.idNomina == r.valor->nomina.idNomina; });
            if (repetida != _nominas.end()) {
                _nominas.erase(repetida);
            }
            // The list takes its copy before the result is moved into the promise below; swapping
            // the two would insert an emptied payroll.
            _nominas.insert(_nominas.begin(), r.valor->nomina);
            emit changed();
            cumplir(promesa, std::move(*r.valor));
        });
    return promesa->future();
}

} // namespace korvel::ui
