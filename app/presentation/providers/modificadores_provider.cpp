/*
 * Keeps the modifier groups held in memory in step with the repository. Each operation hands the
 * repository call to the background and touches the list only in the completion, once the call has
 * succeeded. Writes share a pool of one thread; loads do not go through it. Every change builds a
 * full new list, swaps it in and then emits `changed`, and a stored write reports its business
 * last, so whoever reacts already finds the new list.
 */
#include "app/presentation/providers/modificadores_provider.h"

#include "app/presentation/providers/en_segundo_plano.h"

#include <algorithm>
#include <exception>

namespace korvel::ui {

// `_grupos` starts as an empty list and not as null, because the getters dereference it without a
// check.
ModificadoresProvider::ModificadoresProvider(std::shared_ptr<domain::CatalogoRepository> repository,
                                             TrasEscritura trasEscritura, QObject* parent)
    : QObject(parent), _repository(std::move(repository)), _trasEscritura(std::move(trasEscritura)),
      _grupos(std::make_shared<const std::vector<domain::GrupoPersonalizacion>>()) {
    // One write after another, in the order they were asked for.
    _escrituras.setMaxThreadCount(1);
}

ModificadoresProvider::~ModificadoresProvider() {
    // Blocks until the queued writes have run, so destroying the provider does not drop a change
    // already asked for.
    _escrituras.waitForDone();
}

// Swaps the pointer, not the contents: a reference taken from `gruposActuales` can be counted on
// only until the next call here.
void ModificadoresProvider::reemplazar(std::vector<domain::GrupoPersonalizacion> nuevos) {
    _grupos = std::make_shared<const std::vector<domain::GrupoPersonalizacion>>(std::move(nuevos));
}

void ModificadoresProvider::avisarEscritura(const QString& idNegocio) {
    // A group that carries no business falls back to the loaded one: with an empty id and "n1"
    // loaded, "n1" is reported. With neither, the callback is not run.
    const QString negocio = idNegocio.isEmpty() ? _idNegocio.value_or(QString()) : idNegocio;
    if (_trasEscritura && !negocio.isEmpty()) {
        _trasEscritura(negocio);
    }
}

QFuture<void> ModificadoresProvider::cargarGrupos(const QString& idNegocio) {
    _idNegocio = idNegocio;
    _status = Status::loading;
    emit changed();
    auto repo = _repository;
    return enSegundoPlano(
        this, [repo, idNegocio] { return repo->getGruposModificadores(idNegocio); },
        [this](const Resultado<std::vector<domain::GrupoPersonalizacion>>& r) {
            if (r.ok()) {
                reemplazar(*r.valor);
                _status = Status::loaded;
            } else {
                _status = Status::error;
            }
            emit changed();
        });
}

QFuture<void> ModificadoresProvider::agregarGrupo(const domain::GrupoPersonalizacion& grupo) {
    return guardar(grupo, true);
}

QFuture<void> ModificadoresProvider::editarGrupo(const domain::GrupoPersonalizacion& grupo) {
    return guardar(grupo, false);
}

QFuture<void> ModificadoresProvider::guardar(const domain::GrupoPersonalizacion& grupo, bool nuevo) {
    auto repo = _repository;
    return enSegundoPlano(
        this, &_escrituras, [repo, grupo] { repo->upsertGrupoModificador(grupo); },
        [this, grupo, nuevo](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                // Rethrowing fails the caller's future and also skips the swap and the
                // notification below.
                std::rethrow_exception(r.fallo);
            }
            auto nuevos = *_grupos;
            // An edit goes by id, looked up now: a reload while the write ran may have moved or dropped the group.
            const auto it = nuevo
                                ? nuevos.end()
                                : std::find_if(nuevos.begin(), nuevos.end(),
                                               [&](const domain::GrupoPersonalizacion& g) { return g.id == grupo.id; });
            // A new group arrives here with `end()` and is appended; an edit of B in [A, B, C]
            // overwrites position 1 and keeps the order.
            if (it != nuevos.end()) {
                *it = grupo;
            } else {
                nuevos.push_back(grupo);
            }
            reemplazar(std::move(nuevos));
            emit changed();
            avisarEscritura(grupo.idNegocio);
        });
}

QFuture<void> ModificadoresProvider::eliminarGrupo(const QString& idGrupo) {
    auto repo = _repository;
    QString negocio;
    // The business is looked up before the write, since the group may have left the list by the
    // time it ends. An unknown id leaves it empty, which `avisarEscritura` handles.
    for (const auto& g : *_grupos) {
        if (g.id == idGrupo) {
            negocio = g.idNegocio;
        }
    }
    return enSegundoPlano(
        this, &_escrituras, [repo, idGrupo] { repo->eliminarGrupoModificador(idGrupo); },
        [this, idGrupo, negocio](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                std::rethrow_exception(r.fallo);
            }
            std::vector<domain::GrupoPersonalizacion> nuevos;
            nuevos.reserve(_grupos->size());
            std::copy_if(_grupos->begin(), _grupos->end(), std::back_inserter(nuevos),
                         [&](const domain::GrupoPersonalizacion& g) { return g.id != idGrupo; });
            reemplazar(std::move(nuevos));
            emit changed();
            avisarEscritura(negocio);
        });
}

} // namespace korvel::ui
