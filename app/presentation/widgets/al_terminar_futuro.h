#pragma once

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
    auto* vigia = new QFutureWatcher<void>(contexto);
    QObject::connect(vigia, &QFutureWatcher<void>::finished, contexto, [vigia, alTerminar = std::move(alTerminar)] {
        vigia->deleteLater();
        std::optional<QString> error;
        try {
            vigia->future().waitForFinished();
        } catch (...) {
            error = detalle::textoDeExcepcion(std::current_exception());
        }
        alTerminar(error);
    });
    vigia->setFuture(std::move(futuro));
}

// The same for a future with a value: `alTerminar` gets the value (none when the future was canceled or ended
// without one) and no error, or no value and the failure's text.
template <typename T>
requires(!std::is_void_v<T>) void alTerminarFuturo(
    QObject* contexto, QFuture<T> futuro,
    std::type_identity_t<std::function<void(std::optional<T> valor, std::optional<QString> error)>> alTerminar) {
    auto* vigia = new QFutureWatcher<T>(contexto);
    QObject::connect(vigia, &QFutureWatcher<T>::finished, contexto, [vigia, alTerminar = std::move(alTerminar)] {
        vigia->deleteLater();
        std::optional<T> valor;
        try {
            auto f = vigia->future();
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
    vigia->setFuture(std::move(futuro));
}

} // namespace korvel::ui
