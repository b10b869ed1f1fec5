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

// Calls `alTerminar(futuro)` on `contexto`'s thread once `futuro` has ended; nothing runs when `contexto` goes first
// (without one, it always runs). Call it on `contexto`'s thread. The watcher is not a child of `contexto`: `alTerminar`
// may hold the last reference to `contexto` (a copy of the services that own it), and freeing it while the watcher is
// destroyed would make `contexto` delete that watcher a second time.
template <typename T, typename AlTerminar>
void alTerminarVigia(QObject* contexto, QFuture<T> futuro, AlTerminar alTerminar) {
    auto* vigia = new QFutureWatcher<T>();
    QObject::connect(vigia, &QFutureWatcherBase::finished, vigia, &QObject::deleteLater);
    QObject::connect(vigia, &QFutureWatcherBase::finished, contexto != nullptr ? contexto : vigia,
                     [vigia, alTerminar = std::move(alTerminar)]() mutable { alTerminar(vigia->future()); });
    vigia->setFuture(std::move(futuro));
}

// Runs the blocking `trabajo` on the thread pool and hands its outcome to `alTerminar` on `contexto`'s thread.
// An exception never leaves the worker: it becomes the outcome's failure. Call it on `contexto`'s thread.
// Nothing on the worker touches `contexto`: if `contexto` dies first, `alTerminar` never runs and the returned future
// ends canceled. On `pool` (one thread keeps a holder's calls in order).
template <typename Trabajo, typename AlTerminar>
QFuture<void> enSegundoPlano(QObject* contexto, QThreadPool* pool, Trabajo trabajo, AlTerminar alTerminar) {
    using Valor = std::invoke_result_t<Trabajo>;
    using Guardado = std::conditional_t<std::is_void_v<Valor>, std::monostate, Valor>;
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    auto trabajando = QtConcurrent::run(pool, [trabajo = std::move(trabajo)]() mutable {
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
    });
    alTerminarVigia(contexto, std::move(trabajando),
                    [promesa, alTerminar = std::move(alTerminar)](QFuture<Resultado<Guardado>> hecho) mutable {
                        try {
                            alTerminar(hecho.result());
                        } catch (...) {
                            promesa->setException(std::current_exception());
                        }
                        promesa->finish();
                    });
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
