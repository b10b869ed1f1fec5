/*
 * Keeps one business's supplier list in memory and runs repository calls through enSegundoPlano,
 * whose second callback applies the outcome to the list and emits changed. cargarProveedores
 * replaces the whole list, while crear, actualizar and eliminar patch it only after the repository
 * has succeeded, so a failed write leaves the rows as they were. Failures end up in _errorMessage
 * instead of being thrown to the caller. _carga marks the load whose result still counts;
 * replacing or resetting it is how an older load gets dropped.
 */
#include "app/presentation/providers/proveedores/proveedores_provider.h"

#include "app/core/utils/id_derivado.h"
#include "app/domain/repositories/proveedores_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QMetaObject>
#include <QPromise>

#include <algorithm>
#include <iterator>

namespace korvel::ui {

using domain::Proveedor;

QString toString(ProveedoresStatus status) {
    switch (status) {
    case ProveedoresStatus::initial:
        return QStringLiteral("ProveedoresStatus.initial");
    case ProveedoresStatus::loading:
        return QStringLiteral("ProveedoresStatus.loading");
    case ProveedoresStatus::loaded:
        return QStringLiteral("ProveedoresStatus.loaded");
    case ProveedoresStatus::error:
        return QStringLiteral("ProveedoresStatus.error");
    }
    // Reached only by a value outside the enumerators. With no default case, the compiler can warn
    // when a new status is left out of the switch.
    return {};
}

// Compared by pointer, not by business. If loads run for A, then B, then A again, the first A
// result is dropped too, because its Carga is not the current one.
struct ProveedoresProvider::Carga {
    QString idNegocio;
    QFuture<void> futuro;
};

ProveedoresProvider::ProveedoresProvider(std::shared_ptr<domain::ProveedoresRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {}

ProveedoresProvider::~ProveedoresProvider() = default;

// Both conditions matter: while a load for another business runs, _proveedores still holds the
// previous rows, so asking for the new business gives an empty list, not foreign suppliers.
std::vector<Proveedor> ProveedoresProvider::activosDe(const QString& idNegocio) const {
    std::vector<Proveedor> lista;
    std::copy_if(_proveedores.begin(), _proveedores.end(), std::back_inserter(lista),
                 [&idNegocio](const Proveedor& p) { return p.activo && p.idNegocio == idNegocio; });
    return lista;
}

void ProveedoresProvider::startEscuchaProveedores(const QString& idNegocio) {
    (void)cargarProveedores(idNegocio);
}

QFuture<void> ProveedoresProvider::cargarProveedores(const QString& idNegocio) {
    // Joining hands out the same future, so several screens opening together cost one read.
    if (_carga && _carga->idNegocio == idNegocio) {
        return _carga->futuro;
    }
    if (!_carga && _idNegocio == idNegocio && _status == ProveedoresStatus::loaded) {
        return futuroTerminado();
    }
    // A load for another business still running is left to end unheard.
    _idNegocio = idNegocio;
    // The old rows are not cleared here; they stay readable until the new result replaces them.
    _status = ProveedoresStatus::loading;
    _errorMessage.reset();
    // Not at once: a screen may start this while it builds.
    QMetaObject::invokeMethod(this, &ProveedoresProvider::notificar, Qt::QueuedConnection);
    // _carga is set before the work starts because the callback recognises its own load by
    // comparing against it.
    auto carga = std::make_shared<Carga>();
    carga->idNegocio = idNegocio;
    _carga = carga;
    carga->futuro = enSegundoPlano(
        this, [repo = _repository, idNegocio] { return repo->getProveedores(idNegocio); },
        [this, carga](const Resultado<std::vector<Proveedor>>& r) {
            // A newer load, stopEscucha or dispose has overtaken this one: list, status and error
            // belong to someone else now and must not be touched.
            if (_carga != carga || _disposed) {
                return;
            }
            // Cleared before notificar, so a listener that asks for a retry on changed starts a
            // new read instead of joining this finished one.
            _carga.reset();
            if (r.ok()) {
                _proveedores = *r.valor;
                _status = ProveedoresStatus::loaded;
                _errorMessage.reset();
            } else {
                qWarning().noquote() << "[ProveedoresProvider] Error al cargar proveedores:" << r.error;
                _errorMessage = r.error;
                _status = ProveedoresStatus::error;
            }
            notificar();
        });
    return carga->futuro;
}

// Resetting _carga does not stop the worker; it makes the pending callback fail its pointer check,
// so a late result cannot refill the list.
void ProveedoresProvider::stopEscucha() {
    _idNegocio.reset();
    _proveedores.clear();
    _status = ProveedoresStatus::initial;
    _carga.reset();
}

QFuture<std::optional<Proveedor>> ProveedoresProvider::crear(const QString& idNegocio, const QString& nombre,
                                                             const std::optional<QString>& telefono,
                                                             const DatosProveedor& datos) {
    Proveedor nuevo;
    // Every attempt of one create is the same write.
    nuevo.idProveedor = datos.idProveedor.value_or(core::nuevoId());
    nuevo.idNegocio = idNegocio;
    nuevo.nombre = nombre;
    nuevo.telefono = telefono;
    nuevo.contactoNombre = datos.contactoNombre;
    nuevo.email = datos.email;
    nuevo.direccion = datos.direccion;
    nuevo.rfc = datos.rfc;
    nuevo.diasCredito = datos.diasCredito;
    nuevo.notas = datos.notas;
    nuevo.color = datos.color;
    nuevo.icono = datos.icono;
    // A QPromise can be moved but not copied; the shared pointer lets the callback hold it after
    // this method has returned.
    auto promesa = std::make_shared<QPromise<std::optional<Proveedor>>>();
    promesa->start();
    enSegundoPlano(
        this, [repo = _repository, nuevo] { return repo->crearProveedor(nuevo); },
        [this, promesa](const Resultado<Proveedor>& r) {
            std::optional<Proveedor> salida;
            if (!r.ok()) {
                fallar(QStringLiteral("Error al crear proveedor: "), r.error);
            } else {
                salida = *r.valor;
                const QString id = salida->idProveedor;
                // The id may already be listed, for instance when a load finished while the create
                // was running, or when the form repeats a save under the same id. The row is then
                // not added twice.
                if (std::none_of(_proveedores.begin(), _proveedores.end(),
                                 [&id](const Proveedor& p) { return p.idProveedor == id; })) {
                    _proveedores.push_back(*salida);
                }
                _status = ProveedoresStatus::loaded;
                notificar();
            }
            // Resolved after the list has been updated, so whoever waits on the future already
            // finds the supplier there.
            promesa->addResult(salida);
            promesa->finish();
        });
    return promesa->future();
}

QFuture<bool> ProveedoresProvider::actualizar(const Proveedor& proveedor) {
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    enSegundoPlano(
        this, [repo = _repository, proveedor] { return repo->actualizarProveedor(proveedor); },
        [this, promesa](const Resultado<Proveedor>& r) {
            if (!r.ok()) {
                fallar(QStringLiteral("Error al actualizar proveedor: "), r.error);
            } else {
                // The row is replaced by what the repository returned, not by the argument passed
                // in.
                const auto it = std::find_if(_proveedores.begin(), _proveedores.end(), [&r](const Proveedor& p) {
                    return p.idProveedor == r.valor->idProveedor;
                });
                // The supplier may be absent because the list was emptied or reloaded meanwhile.
                // The update still counts as successful; there is just no row to refresh.
                if (it != _proveedores.end()) {
                    *it = *r.valor;
                    notificar();
                }
            }
            promesa->addResult(r.ok());
            promesa->finish();
        });
    return promesa->future();
}

QFuture<bool> ProveedoresProvider::eliminar(const QString& idProveedor) {
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    // The repository call returns nothing, hence std::monostate as the result type; only r.ok()
    // carries information.
    enSegundoPlano(
        this, [repo = _repository, idProveedor] { repo->eliminarProveedor(idProveedor); },
        [this, promesa, idProveedor](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                fallar(QStringLiteral("Error al eliminar proveedor: "), r.error);
            } else {
                std::erase_if(_proveedores,
                              [&idProveedor](const Proveedor& p) { return p.idProveedor == idProveedor; });
                notificar();
            }
            promesa->addResult(r.ok());
            promesa->finish();
        });
    return promesa->future();
}

// Leaves _status alone, so a failed write does not turn a loaded list into an error state. Callers
// must still finish their own promise.
void ProveedoresProvider::fallar(const QString& contexto, const QString& error) {
    qWarning().noquote() << "[ProveedoresProvider]" << contexto + error;
    _errorMessage = error;
    notificar();
}

// Every emission of changed passes here, including the one queued by cargarProveedores, which may
// run after dispose.
void ProveedoresProvider::notificar() {
    if (!_disposed) {
        emit changed();
    }
}

// Writes already under way still update the list and finish their promises; they just no longer
// notify. A running load is discarded by its callback.
void ProveedoresProvider::dispose() {
    _disposed = true;
}

} // namespace korvel::ui
