#pragma once

#include "app/core/errors/korvel_exception.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

namespace korvel::ui {

// What a blocking call gave: its value, or the failure with its text.
template <typename T>
struct Resultado {
    std::optional<T> valor;
    std::exception_ptr fallo;
    QString error;

    bool ok() const { return !fallo; }
};

// Runs the blocking `trabajo` on the thread pool and hands its outcome to `alTerminar` on `contexto`'s thread.
// An exception never leaves the worker: it becomes the outcome's failure. Call it on `contexto`'s thread.
// The outcome comes back through a watcher owned by `contexto`, so nothing on the worker touches `contexto`:
// if `contexto` dies first, `alTerminar` never runs and the returned future ends canceled.
// On `pool` (one thread keeps a holder's calls in order).
template <typename Trabajo, typename AlTerminar>
QFuture<void> enSegundoPlano(QObject* contexto, QThreadPool* pool, Trabajo trabajo, AlTerminar alTerminar) {
    using Valor = std::invoke_result_t<Trabajo>;
    using Guardado = std::conditional_t<std::is_void_v<Valor>, std::monostate, Valor>;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    auto* vigia = new QFutureWatcher<Resultado<Guardado>>(contexto);
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia,
                     [vigia, promesa, alTerminar = std::move(alTerminar)]() mutable {
                         vigia->deleteLater();
                         try {
                             alTerminar(vigia->result());
                         } catch (...) {
                             promesa->setException(std::current_exception());
                         }
                         promesa->finish();
                     });
    vigia->setFuture(QtConcurrent::run(pool, [trabajo = std::move(trabajo)]() mutable {
        Resultado<Guardado> resultado;
        try {
            if constexpr (std::is_void_v<Valor>) {
                trabajo();
                resultado.valor = std::monostate{};
            } else {
                resultado.valor = trabajo();
            }
        } catch (const core::KorvelException& error) {
            resultado.fallo = std::current_exception();
            resultado.error = error.message();
        } catch (const std::exception& error) {
            resultado.fallo = std::current_exception();
            resultado.error = QString::fromUtf8(error.what());
        }
        return resultado;
    }));
    return salida;
}

template <typename Trabajo, typename AlTerminar>
QFuture<void> enSegundoPlano(QObject* contexto, Trabajo trabajo, AlTerminar alTerminar) {
    return enSegundoPlano(contexto, QThreadPool::globalInstance(), std::move(trabajo), std::move(alTerminar));
}

// A future that is already over (with `fallo`, when given).
inline QFuture<void> futuroTerminado(std::exception_ptr fallo = {}) {
    QPromise<void> promesa;
    promesa.start();
    if (fallo) {
        promesa.setException(fallo);
    }
    promesa.finish();
    return promesa.future();
}

} // namespace korvel::ui
