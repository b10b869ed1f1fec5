#pragma once

#include "app/presentation/providers/en_segundo_plano.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace korvel::ui {

namespace detalle {

inline QString textoDeExcepcion(const std::exception_ptr& fallo) {
    try {
        std::rethrow_exception(fallo);
    } catch (const std::exception& e) {
        return QString::fromUtf8(e.what());
    } catch (...) {
        return QStringLiteral("Error desconocido");
    }
}

} // namespace detalle

// Runs `alTerminar` on `contexto`'s thread once `futuro` has ended: with none, or the failure's text. Nothing runs
// when `contexto` goes first.
inline void alTerminarFuturo(QObject* contexto, QFuture<void> futuro,
                             std::function<void(const std::optional<QString>& error)> alTerminar) {
    alTerminarVigia(contexto, std::move(futuro), [alTerminar = std::move(alTerminar)](QFuture<void> f) {
        std::optional<QString> error;
        try {
            f.waitForFinished();
        } catch (...) {
            error = detalle::textoDeExcepcion(std::current_exception());
        }
        alTerminar(error);
    });
}

// The same for a future with a value: `alTerminar` gets the value (none when the future was canceled or ended
// without one) and no error, or no value and the failure's text.
template <typename T>
requires(!std::is_void_v<T>) void alTerminarFuturo(
    QObject* contexto, QFuture<T> futuro,
    std::type_identity_t<std::function<void(std::optional<T> valor, std::optional<QString> error)>> alTerminar) {
    alTerminarVigia(contexto, std::move(futuro), [alTerminar = std::move(alTerminar)](QFuture<T> f) {
        std::optional<T> valor;
        try {
            f.waitForFinished();
            if (!f.isCanceled() && f.resultCount() > 0) {
                valor = f.result();
            }
        } catch (...) {
            alTerminar(std::nullopt, detalle::textoDeExcepcion(std::current_exception()));
            return;
        }
        alTerminar(std::move(valor), std::nullopt);
    });
}

} // namespace korvel::ui
