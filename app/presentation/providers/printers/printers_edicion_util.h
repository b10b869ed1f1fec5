#pragma once

// Small list and future helpers shared by the printer and station editing of PrintersProvider.

#include "app/core/json/json.h"
#include "app/presentation/providers/en_segundo_plano.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>

#include <algorithm>
#include <exception>
#include <functional>
#include <memory>
#include <vector>

namespace korvel::ui::edicion {

template <class T>
core::json::Json listaJson(const std::vector<T>& items) {
    core::json::Json out = core::json::Json::array();
    for (const T& item : items) {
        out.push_back(item.toJson());
    }
    return out;
}

template <class T>
bool tieneId(const std::vector<T>& lista, const QString& id) {
    return std::any_of(lista.begin(), lista.end(), [&](const T& e) { return e.id == id; });
}

template <class T>
void quitarId(std::vector<T>& lista, const QString& id) {
    lista.erase(std::remove_if(lista.begin(), lista.end(), [&](const T& e) { return e.id == id; }), lista.end());
}

// Replaces the entry with the same id where it stands, or appends it: the list never changes length on an
// update of a known entry.
template <class T>
void reemplazarOAgregar(std::vector<T>& lista, const T& item) {
    auto it = std::find_if(lista.begin(), lista.end(), [&](const T& e) { return e.id == item.id; });
    if (it != lista.end()) {
        *it = item;
    } else {
        lista.push_back(item);
    }
}

// The same list with every entry of `item`'s id replaced by it, in place.
template <class T>
std::vector<T> conReemplazo(std::vector<T> lista, const T& item) {
    for (T& e : lista) {
        if (e.id == item.id) {
            e = item;
        }
    }
    return lista;
}

// Runs `luego` once `primero` is over, whatever its outcome; the returned future ends as `primero` did
// when it failed, else as `luego`'s future does.
inline QFuture<void> despues(QObject* contexto, QFuture<void> primero, std::function<QFuture<void>()> luego) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    alTerminarVigia(contexto, std::move(primero), [contexto, promesa, luego = std::move(luego)](QFuture<void> hecho) {
        std::exception_ptr fallo;
        try {
            hecho.waitForFinished();
        } catch (...) {
            fallo = std::current_exception();
        }
        alTerminarVigia(contexto, luego(), [promesa, fallo](QFuture<void> segundo) {
            std::exception_ptr final = fallo;
            try {
                segundo.waitForFinished();
            } catch (...) {
                if (!final) {
                    final = std::current_exception();
                }
            }
            if (final) {
                promesa->setException(final);
            }
            promesa->finish();
        });
    });
    return salida;
}

using Paso = std::function<QFuture<void>()>;

// Runs the steps from `i` on, each once the one before is over; a failed step does not stop the rest (its
// own code logs it). `fin` ends after the last; it is cancelled when `contexto` goes first.
inline void pasosDesde(QObject* contexto, std::shared_ptr<std::vector<Paso>> pasos, std::size_t i,
                       std::shared_ptr<QPromise<void>> fin) {
    if (i >= pasos->size()) {
        fin->finish();
        return;
    }
    alTerminarVigia(contexto, (*pasos)[i](),
                    [contexto, pasos, i, fin](const QFuture<void>&) { pasosDesde(contexto, pasos, i + 1, fin); });
}

inline QFuture<void> unoTrasOtro(QObject* contexto, std::vector<Paso> pasos) {
    auto fin = std::make_shared<QPromise<void>>();
    fin->start();
    auto salida = fin->future();
    pasosDesde(contexto, std::make_shared<std::vector<Paso>>(std::move(pasos)), 0, fin);
    return salida;
}

} // namespace korvel::ui::edicion
