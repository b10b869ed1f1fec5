#pragma once

#include "app/core/errors/korvel_exception.h"

#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QString>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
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
// An exception never leaves the worker: it becomes the outcome's failure. `contexto` must outlive the call.
template <typename Trabajo, typename AlTerminar>
QFuture<void> enSegundoPlano(QObject* contexto, Trabajo trabajo, AlTerminar alTerminar) {
    using Valor = std::invoke_result_t<Trabajo>;
    using Guardado = std::conditional_t<std::is_void_v<Valor>, std::monostate, Valor>;
    return QtConcurrent::run([trabajo = std::move(trabajo)]() mutable {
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
           })
        .then(contexto, [alTerminar = std::move(alTerminar)](Resultado<Guardado> resultado) mutable {
            alTerminar(std::move(resultado));
        });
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
