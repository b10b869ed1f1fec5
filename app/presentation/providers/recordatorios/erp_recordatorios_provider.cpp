/*
 * Holds the loaded reminders in memory and keeps them in step with a repository. Loads and writes
 * go as tasks to a one-thread pool, and a callback then applies the result to the list. Every
 * write passes through escribir, which touches the list only after the repository call succeeded.
 * A callback that changes the list calls listaCambiada() before it emits changed(), so a listener
 * reading the counts gets fresh ones. Filtered rows are built anew on each call, while the counts
 * are cached together with their day.
 */
#include "app/presentation/providers/recordatorios/erp_recordatorios_provider.h"

#include "app/core/utils/clock.h"
#include "app/domain/repositories/erp_recordatorios_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QMetaObject>
#include <QPromise>

#include <algorithm>

namespace korvel::ui {

using domain::ErpRecordatorio;

namespace {

// Read from core::Clock, the same source that stamps a completion, so days and completion times
// agree.
QDate hoy() {
    return core::Clock::now().date();
}

// The predicate keeps a reference to `id`, so it must not outlive that string. The callers hand it
// straight to an algorithm within one expression.
auto conId(const QString& id) {
    return [&id](const ErpRecordatorio& r) { return r.idRecordatorio == id; };
}

} // namespace

ErpRecordatoriosProvider::ErpRecordatoriosProvider(std::shared_ptr<domain::ErpRecordatoriosRepository> repository,
                                                   QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    // One call at a time, in the order asked.
    _trabajo.setMaxThreadCount(1);
}

ErpRecordatoriosProvider::~ErpRecordatoriosProvider() {
    // Blocks until running and queued calls are done, so a write asked for just before the end
    // still reaches the repository.
    _trabajo.waitForDone();
}

std::vector<ErpRecordatorio> ErpRecordatoriosProvider::recordatoriosFiltrados() const {
    return filtrarRecordatorios(_recordatorios, _filtros, hoy());
}

ConteosRecordatorios ErpRecordatoriosProvider::conteos() const {
    const QDate dia = hoy();
    // Two things make the cache stale: a list change, which empties it, and a new day, which is
    // checked here. With one reminder due on the 19th, counts made on the 18th say venceHoy 0; the
    // first call on the 19th sees another day and recounts to 1.
    if (!_conteos || _conteos->first != dia) {
        _conteos.emplace(dia, contarRecordatorios(_recordatorios, dia));
    }
    return _conteos->second;
}

int ErpRecordatoriosProvider::countPendientes() const {
    return conteos().pendientes;
}

int ErpRecordatoriosProvider::countVenceHoy() const {
    return conteos().venceHoy;
}

int ErpRecordatoriosProvider::countVencidos() const {
    return conteos().vencidos;
}

int ErpRecordatoriosProvider::countAltaPrioridad() const {
    return conteos().altaPrioridad;
}

int ErpRecordatoriosProvider::countCompletados() const {
    return conteos().completados;
}

double ErpRecordatoriosProvider::totalMontoPendiente() const {
    return conteos().totalMontoPendiente;
}

QFuture<void> ErpRecordatoriosProvider::cargarRecordatorios(const QString& idNegocio) {
    // A counter and not a flag: with two loads asked for, it goes 2, 1, 0, and isLoading() stays
    // true until the second one ends.
    ++_cargasEnCurso;
    // Not at once: a screen may start this while it builds.
    QMetaObject::invokeMethod(this, &ErpRecordatoriosProvider::changed, Qt::QueuedConnection);
    // Loads run in order on the one worker, so the last one asked is the last to land.
    return enSegundoPlano(
        this, &_trabajo, [repo = _repository, idNegocio] { return repo->getRecordatorios(idNegocio); },
        [this](const Resultado<std::vector<ErpRecordatorio>>& r) {
            // Taken off before either signal, so a listener no longer sees this load as running.
            --_cargasEnCurso;
            if (r.ok()) {
                _recordatorios = *r.valor;
                listaCambiada();
            } else {
                qWarning().noquote() << "[ErpRecordatoriosProvider] Error al cargar recordatorios: " + r.error;
            }
            emit changed();
            emit cargaTerminada();
        });
}

// Joins a worker task to a future the caller gets at once. A task that returns nothing yields
// std::monostate, so its callback still takes one argument.
template <typename Trabajo, typename AlAplicar>
QFuture<std::optional<QString>> ErpRecordatoriosProvider::escribir(const char* contexto, Trabajo trabajo,
                                                                   AlAplicar alAplicar) {
    using Valor = std::invoke_result_t<Trabajo>;
    using Guardado = std::conditional_t<std::is_void_v<Valor>, std::monostate, Valor>;
    // QPromise can only be moved; sharing it lets the callback own it and still be copyable.
    auto promesa = std::make_shared<QPromise<std::optional<QString>>>();
    promesa->start();
    enSegundoPlano(this, &_trabajo, std::move(trabajo),
                   [this, contexto, promesa, alAplicar = std::move(alAplicar)](const Resultado<Guardado>& r) {
                       std::optional<QString> error;
                       if (r.ok()) {
                           // Runs before the promise finishes, so whoever continues on the future
                           // finds the list already updated.
                           alAplicar(*r.valor);
                       } else {
                           qWarning().noquote() << QStringLiteral("[ErpRecordatoriosProvider] %1: %2")
                                                       .arg(QLatin1String(contexto), r.error);
                           error = r.error;
                       }
                       // The result has to go in before finish(), since a finished promise takes
                       // no more results.
                       promesa->addResult(error);
                       promesa->finish();
                   });
    return promesa->future();
}

QFuture<std::optional<QString>> ErpRecordatoriosProvider::guardarRecordatorio(const ErpRecordatorio& recordatorio) {
    return escribir(
        "Error al guardar recordatorio",
        [repo = _repository, recordatorio] { return repo->guardarRecordatorio(recordatorio); },
        [this](const ErpRecordatorio& guardado) {
            // Looks for the id of the record the repository returned, not of the one sent, because
            // a new reminder goes out with an empty id.
            const auto it = std::find_if(_recordatorios.begin(), _recordatorios.end(), conId(guardado.idRecordatorio));
            if (it != _recordatorios.end()) {
                // Stays where it stands until the next load, even with a new date.
                *it = guardado;
            } else {
                _recordatorios.push_back(guardado);
                ordenarPorFecha();
            }
            listaCambiada();
            emit changed();
        });
}

QFuture<std::optional<QString>> ErpRecordatoriosProvider::posponerRecordatorio(const QString& idRecordatorio,
                                                                               const QDateTime& nuevaFecha,
                                                                               const QString& idNegocio) {
    return escribir(
        "Error al posponer recordatorio",
        [repo = _repository, idRecordatorio, nuevaFecha, idNegocio] {
            repo->posponerRecordatorio(idRecordatorio, nuevaFecha, idNegocio);
        },
        [this, idRecordatorio, nuevaFecha](std::monostate) {
            const auto it = std::find_if(_recordatorios.begin(), _recordatorios.end(), conId(idRecordatorio));
            // The reminder may have left the list meanwhile, for example when a load for another
            // business landed first. The write still counts as a success; there is just nothing to
            // update or announce.
            if (it == _recordatorios.end()) {
                return;
            }
            it->estado = QStringLiteral("pospuesto");
            it->fechaLimite = nuevaFecha;
            // The new date can move the reminder past its neighbours, so the order is restored
            // here.
            ordenarPorFecha();
            listaCambiada();
            emit changed();
        });
}

QFuture<std::optional<QString>> ErpRecordatoriosProvider::marcarCompletado(const QString& idRecordatorio,
                                                                           const QString& idNegocio) {
    return escribir(
        "Error al marcar completado",
        [repo = _repository, idRecordatorio, idNegocio] { repo->marcarCompletado(idRecordatorio, idNegocio); },
        [this, idRecordatorio](std::monostate) {
            const auto it = std::find_if(_recordatorios.begin(), _recordatorios.end(), conId(idRecordatorio));
            if (it == _recordatorios.end()) {
                return;
            }
            it->estado = QStringLiteral("completado");
            // The time at which the result lands here; the next successful load replaces it with
            // whatever the repository returns.
            it->fechaCompletado = core::Clock::now();
            listaCambiada();
            emit changed();
        });
}

QFuture<std::optional<QString>> ErpRecordatoriosProvider::eliminarRecordatorio(const QString& idRecordatorio,
                                                                               const QString& idNegocio) {
    return escribir(
        "Error al eliminar recordatorio",
        [repo = _repository, idRecordatorio, idNegocio] { repo->eliminarRecordatorio(idRecordatorio, idNegocio); },
        [this, idRecordatorio](std::monostate) {
            // Does nothing when the id is not in the list; changed() is emitted even so.
            std::erase_if(_recordatorios, conId(idRecordatorio));
            listaCambiada();
            emit changed();
        });
}

// Compares date and time, so 09:00 comes before 18:00 on the same day. The sort is stable:
// reminders with equal due times keep their order, and a newly appended one lands after them.
void ErpRecordatoriosProvider::ordenarPorFecha() {
    std::stable_sort(_recordatorios.begin(), _recordatorios.end(),
                     [](const ErpRecordatorio& a, const ErpRecordatorio& b) { return a.fechaLimite < b.fechaLimite; });
}

// The filter setters leave the cached counts alone, since those never depend on the filters.
void ErpRecordatoriosProvider::setFiltroEstado(const QString& clave) {
    if (_filtros.estado != clave) {
        _filtros.estado = clave;
        emit changed();
    }
}

// None and an empty string differ in this comparison, so going from one to the other notifies,
// although both let every type through.
void ErpRecordatoriosProvider::setFiltroTipo(const std::optional<QString>& tipo) {
    if (_filtros.tipo != tipo) {
        _filtros.tipo = tipo;
        emit changed();
    }
}

// Kept as typed, spaces included; trimming happens when the filter is applied.
void ErpRecordatoriosProvider::setBusqueda(const QString& texto) {
    if (_filtros.busqueda != texto) {
        _filtros.busqueda = texto;
        emit changed();
    }
}

void ErpRecordatoriosProvider::setFiltroGrupo(const std::optional<QString>& idGrupo) {
    if (_filtros.grupo != idGrupo) {
        _filtros.grupo = idGrupo;
        emit changed();
    }
}

} // namespace korvel::ui
