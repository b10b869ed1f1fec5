#pragma once

// Small list and future helpers shared by the printer and station editing of PrintersProvider.

#include "app/core/json/json.h"

#include <QFuture>
#include <QFutureWatcher>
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
    auto* vigia = new QFutureWatcher<void>(contexto);
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, [vigia, promesa, luego = std::move(luego)] {
        vigia->deleteLater();
        std::exception_ptr fallo;
        try {
            vigia->future().waitForFinished();
        } catch (...) {
            fallo = std::current_exception();
        }
        auto* segundo = new QFutureWatcher<void>(vigia->parent());
        QObject::connect(segundo, &QFutureWatcherBase::finished, segundo, [segundo, promesa, fallo] {
            segundo->deleteLater();
            std::exception_ptr final = fallo;
            try {
                segundo->future().waitForFinished();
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
        segundo->setFuture(luego());
    });
    vigia->setFuture(primero);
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
    auto* vigia = new QFutureWatcher<void>(contexto);
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, [vigia, contexto, pasos, i, fin] {
        vigia->deleteLater();
        pasosDesde(contexto, pasos, i + 1, fin);
    });
    vigia->setFuture((*pasos)[i]());
}

inline QFuture<void> unoTrasOtro(QObject* contexto, std::vector<Paso> pasos) {
    auto fin = std::make_shared<QPromise<void>>();
    fin->start();
    auto salida = fin->future();
    pasosDesde(contexto, std::make_shared<std::vector<Paso>>(std::move(pasos)), 0, fin);
    return salida;
}

} // namespace korvel::ui::edicion
