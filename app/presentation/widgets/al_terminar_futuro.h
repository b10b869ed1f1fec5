#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <exception>
#include <functional>
#include <optional>

namespace korvel::ui {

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
        } catch (const std::exception& e) {
            error = QString::fromUtf8(e.what());
        } catch (...) {
            error = QStringLiteral("Error desconocido");
        }
        alTerminar(error);
    });
    vigia->setFuture(std::move(futuro));
}

} // namespace korvel::ui
