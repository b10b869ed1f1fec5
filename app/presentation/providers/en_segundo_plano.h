#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/hilos_propios.h"
#include "app/core/utils/traspaso.h"
#include "app/presentation/providers/vigias_aplicacion.h"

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
    // The outcome passes from the worker under core::traspaso(); the worker's future only says it is there.
    auto entrega = std::make_shared<std::optional<Resultado<Guardado>>>();
    QPromise<void> hecho;
    hecho.start();
    auto trabajando = hecho.future();
    core::enHilos(pool, [trabajo = std::move(trabajo), entrega, hecho = std::move(hecho)]() mutable {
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
        {
            const auto entregado = core::traspaso();
            *entrega = std::move(resultado);
        }
        hecho.finish();
    });
    alTerminarVigia(contexto, std::move(trabajando),
                    [promesa, entrega, alTerminar = std::move(alTerminar)](const QFuture<void>&) mutable {
                        std::optional<Resultado<Guardado>> resultado;
                        {
                            const auto recibido = core::traspaso();
                            resultado.swap(*entrega);
                        }
                        try {
                            if (resultado) {
                                alTerminar(std::move(*resultado));
                            }
                        } catch (...) {
                            promesa->setException(std::current_exception());
                        }
                        promesa->finish();
                    });
    return salida;
}

using core::hilosPropios;

// As above, on `contexto`'s own threads (or the application's when there is no `contexto`).
template <typename Trabajo, typename AlTerminar>
QFuture<void> enSegundoPlano(QObject* contexto, Trabajo trabajo, AlTerminar alTerminar) {
    QThreadPool* hilos = contexto != nullptr ? hilosPropios(contexto) : hilosDeLaAplicacion();
    return enSegundoPlano(contexto, hilos, std::move(trabajo), std::move(alTerminar));
}

// `alTerminar(valor)` on `contexto`'s thread once `futuro` gave its value (no argument for a QFuture<void>),
// through alTerminarVigia: `alTerminar` may hold the last reference to `contexto`. Skipped when `futuro` failed or
// was canceled, or `contexto` went first. The returned future ends once `alTerminar` ran, with `futuro`'s failure
// or `alTerminar`'s.
template <typename T, typename AlTerminar>
QFuture<void> luegoEn(QObject* contexto, QFuture<T> futuro, AlTerminar alTerminar) {
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    auto salida = promesa->future();
    alTerminarVigia(contexto, std::move(futuro),
                    [promesa, alTerminar = std::move(alTerminar)](QFuture<T> hecho) mutable {
                        // A value set on a worker is read after its hand-off (core::enHilo).
                        core::recibirTraspaso();
                        try {
                            if constexpr (std::is_void_v<T>) {
                                hecho.waitForFinished();
                                if (!hecho.isCanceled()) {
                                    alTerminar();
                                }
                            } else if (hecho.resultCount() > 0) {
                                alTerminar(hecho.result());
                            } else {
                                hecho.waitForFinished();
                            }
                        } catch (...) {
                            promesa->setException(std::current_exception());
                        }
                        promesa->finish();
                    });
    return salida;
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
