/*
 * Keeps the drivers of one business in memory and changes that list only after the repository has
 * accepted the change. Methods check their input on the calling thread and hand the repository
 * call to the background with copies of what it needs; the callback then updates the list, emits
 * changed() and completes the returned future. cargarRepartidores has to come before
 * agregarRepartidor, which takes the business from the id that the load stored.
 */
#include "app/presentation/providers/repartidores_locales_provider.h"

#include "app/domain/repositories/repartidores_locales_repository.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QDebug>
#include <QPromise>

#include <algorithm>

namespace korvel::ui {

using domain::RepartidorLocal;

namespace {

// For answers known without a repository call; the caller gets a future either way.
template <typename T>
QFuture<T> listo(T valor) {
    return QtFuture::makeReadyFuture(std::move(valor));
}

// Started here so that callers only have to add a result and finish. It is shared because a
// QPromise cannot be copied into a callback.
template <typename T>
std::shared_ptr<QPromise<T>> promesa() {
    auto p = std::make_shared<QPromise<T>>();
    p->start();
    return p;
}

// The result must go in before finish(), since a finished promise takes no more results.
template <typename T>
void cumplir(const std::shared_ptr<QPromise<T>>& p, T valor) {
    p->addResult(std::move(valor));
    p->finish();
}

} // namespace

RepartidoresLocalesProvider::RepartidoresLocalesProvider(
    std::shared_ptr<domain::RepartidoresLocalesRepository> repository, QObject* parent)
    : QObject(parent), _repository(std::move(repository)) {}

// Compares lower-cased names by character code, not by language rules, so "Ángel" comes after
// "zoe". Loading keeps the repository's order; this runs after an add or a rename.
void RepartidoresLocalesProvider::ordenar() {
    std::stable_sort(
        _repartidores.begin(), _repartidores.end(),
        [](const RepartidorLocal& a, const RepartidorLocal& b) { return a.nombre.toLower() < b.nombre.toLower(); });
}

QFuture<void> RepartidoresLocalesProvider::cargarRepartidores(const QString& idNegocio) {
    // The id is stored before the answer arrives, so it alone does not prove a load. Asking for a
    // non-empty list lets a failed first load be repeated, and also rereads a business that has no
    // drivers.
    if (_idNegocio == idNegocio && !_repartidores.empty()) {
        return QtFuture::makeReadyFuture();
    }
    _idNegocio = idNegocio;
    emit changed();
    auto p = promesa<void>();
    enSegundoPlano(
        this, [repo = _repository, idNegocio] { return repo->getRepartidores(idNegocio); },
        [this, p](const Resultado<std::vector<RepartidorLocal>>& r) {
            if (r.ok()) {
                _repartidores = *r.valor;
            } else {
                qWarning().noquote() << "[RepartidoresLocalesProvider] Error cargando: " + r.error;
            }
            emit changed();
            p->finish();
        });
    return p->future();
}

QFuture<std::optional<RepartidorLocal>> RepartidoresLocalesProvider::agregarRepartidor(const QString& nombre) {
    const QString limpio = nombre.trimmed();
    // The business id is dereferenced below, so it must be set by then.
    if (limpio.isEmpty() || !_idNegocio) {
        return listo(std::optional<RepartidorLocal>());
    }
    const QString buscado = limpio.toLower();
    // " ana " finds a listed "Ana" and returns that entry without calling the repository.
    for (const RepartidorLocal& r : _repartidores) {
        if (r.nombre.toLower() == buscado) {
            return listo(std::optional(r));
        }
    }
    auto p = promesa<std::optional<RepartidorLocal>>();
    enSegundoPlano(
        this, [repo = _repository, negocio = *_idNegocio, limpio] { return repo->crearRepartidor(negocio, limpio); },
        [this, p](const Resultado<RepartidorLocal>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[RepartidoresLocalesProvider] Error agregando: " + r.error;
                cumplir(p, std::optional<RepartidorLocal>());
                return;
            }
            // The same row may be listed already (brought back by another terminal's load).
            std::erase(_repartidores, *r.valor);
            _repartidores.push_back(*r.valor);
            ordenar();
            emit changed();
            cumplir(p, std::optional(*r.valor));
        });
    return p->future();
}

QFuture<bool> RepartidoresLocalesProvider::actualizarRepartidor(const QString& id, const QString& nombre) {
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty()) {
        return listo(false);
    }
    auto p = promesa<bool>();
    // The repository call returns nothing, so only r.ok() tells how it went.
    enSegundoPlano(
        this, [repo = _repository, id, limpio] { repo->actualizarRepartidor(id, limpio); },
        [this, p, id, limpio](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[RepartidoresLocalesProvider] Error actualizando: " + r.error;
                cumplir(p, false);
                return;
            }
            const auto it = std::find_if(_repartidores.begin(), _repartidores.end(),
                                         [&id](const RepartidorLocal& x) { return x.id == id; });
            // The driver may not be in the list; the write still counts and the result is true.
            if (it != _repartidores.end()) {
                it->nombre = limpio;
                // Sorting moves the elements, so the iterator must not be used after this as if it
                // still meant the renamed driver.
                ordenar();
                emit changed();
            }
            cumplir(p, true);
        });
    return p->future();
}

QFuture<bool> RepartidoresLocalesProvider::eliminarRepartidor(const QString& id) {
    auto p = promesa<bool>();
    enSegundoPlano(
        this, [repo = _repository, id] { repo->eliminarRepartidor(id); },
        [this, p, id](const Resultado<std::monostate>& r) {
            if (!r.ok()) {
                qWarning().noquote() << "[RepartidoresLocalesProvider] Error eliminando: " + r.error;
                cumplir(p, false);
                return;
            }
            // An id that is not listed removes nothing, and the result is still true because the
            // repository accepted the call.
            std::erase_if(_repartidores, [&id](const RepartidorLocal& x) { return x.id == id; });
            emit changed();
            cumplir(p, true);
        });
    return p->future();
}

} // namespace korvel::ui
