/*
 * Runs the waste-record reads and writes on a single worker thread and applies their results to a
 * list held in memory. Each operation raises the loading flag, queues the repository call, and in
 * its completion handler updates the list, clears the flag and only then finishes the promise, so
 * a caller awaiting the future finds the state settled. The filtered view and the figures are
 * derived from that list when read.
 */
#include "app/presentation/providers/erp_mermas_provider.h"

#include "app/domain/repositories/erp_mermas_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/erp/erp_mermas_cifras.h"

#include <QDebug>
#include <QPromise>

namespace korvel::ui {

using domain::ErpMerma;

ErpMermasProvider::ErpMermasProvider(std::shared_ptr<domain::ErpMermasRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {
    // With one thread, calls run in the order they were queued, so a load asked for after a
    // registration reads after that write has ended.
    _trabajo.setMaxThreadCount(1);
}

ErpMermasProvider::~ErpMermasProvider() {
    // Blocks until the queued repository calls have ended, so destruction can take as long as they
    // do.
    _trabajo.waitForDone();
}

void ErpMermasProvider::setLoading(bool loading) {
    _isLoading = loading;
    emit changed();
}

QFuture<void> ErpMermasProvider::cargarMermas(const QString& idNegocio, const std::optional<QString>& idGrupo) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    setLoading(true);
    _idGrupo = idGrupo;
    auto repository = _repository;
    // Copied on the GUI thread so the worker reads no member; a filter changed later does not
    // affect this load.
    const auto motivo = _filtroMotivo;
    enSegundoPlano(
        this, &_trabajo,
        [repository, idNegocio, idGrupo, motivo] { return repository->getMermas(idNegocio, idGrupo, motivo); },
        [this, promesa](Resultado<std::vector<ErpMerma>> r) {
            if (r.ok()) {
                _mermas = std::move(*r.valor);
            } else {
                qWarning().noquote() << "[ErpMermasProvider] Error al cargar:" << r.error;
            }
            setLoading(false);
            promesa->finish();
        });
    return promesa->future();
}

QFuture<ErpMerma> ErpMermasProvider::registrarMerma(const ErpMerma& merma, bool descontarStock) {
    auto promesa = std::make_shared<QPromise<ErpMerma>>();
    promesa->start();
    setLoading(true);
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo,
        [repository, merma, descontarStock] { return repository->registrarMerma(merma, descontarStock); },
        [this, promesa](Resultado<ErpMerma> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpMermasProvider] Error al registrar merma:" << r.error;
                setLoading(false);
                // The exception has to be set before finish(): a finished QPromise accepts neither
                // results nor exceptions.
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // The record the repository returned goes in, not the one passed, so the list and the
            // caller hold the same values.
            _mermas.insert(_mermas.begin(), *r.valor);
            setLoading(false);
            promesa->addResult(*r.valor);
            promesa->finish();
        });
    return promesa->future();
}

QFuture<void> ErpMermasProvider::eliminarMerma(const QString& idMerma, bool descontoStock) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    setLoading(true);
    auto repository = _repository;
    enSegundoPlano(
        this, &_trabajo, [repository, idMerma, descontoStock] { repository->eliminarMerma(idMerma, descontoStock); },
        [this, promesa, idMerma](Resultado<std::monostate> r) {
            if (!r.ok()) {
                qWarning().noquote() << "[ErpMermasProvider] Error al eliminar merma:" << r.error;
                setLoading(false);
                promesa->setException(r.fallo);
                promesa->finish();
                return;
            }
            // Matches by id: one that is not in the loaded list removes nothing, and the future
            // still succeeds.
            std::erase_if(_mermas, [&](const ErpMerma& m) { return m.idMerma == idMerma; });
            setLoading(false);
            promesa->finish();
        });
    return promesa->future();
}

void ErpMermasProvider::setFiltroMotivo(const std::optional<domain::ErpMotivoMerma>& motivo) {
    // Takes effect at once in mermasFiltradas(), and in the repository query from the next
    // cargarMermas() on.
    _filtroMotivo = motivo;
    emit changed();
}

void ErpMermasProvider::setBusqueda(const QString& texto) {
    _busqueda = texto;
    emit changed();
}

std::vector<ErpMerma> ErpMermasProvider::mermasFiltradas() const {
    return filtrarMermas(_mermas, _filtroMotivo, _busqueda);
}

double ErpMermasProvider::totalPerdidaMermas() const {
    // The ui:: prefix selects the free function; without it the name would resolve to this method,
    // which takes no argument.
    return ui::totalPerdidaMermas(_mermas);
}

double ErpMermasProvider::totalUnidadesMermadas() const {
    return ui::totalUnidadesMermadas(_mermas);
}

std::optional<domain::ErpMotivoMerma> ErpMermasProvider::motivoPrevalente() const {
    return ui::motivoPrevalente(_mermas);
}

} // namespace korvel::ui
