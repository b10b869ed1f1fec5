#include "app/presentation/providers/vigias_aplicacion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QThread>

namespace korvel::ui {

int vigiasPendientesDeLaAplicacion() {
    int quedan = 0;
    if (auto* app = QCoreApplication::instance()) {
        for (const auto* vigia : app->findChildren<QFutureWatcherBase*>(Qt::FindDirectChildrenOnly)) {
            quedan += vigia->isFinished() ? 0 : 1;
        }
    }
    return quedan;
}

bool esperarVigiasDeLaAplicacion(int ms) {
    const QDeadlineTimer limite(ms);
    while (vigiasPendientesDeLaAplicacion() > 0 && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    // The finished ones go now, with what their continuations hold.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return vigiasPendientesDeLaAplicacion() == 0;
}

} // namespace korvel::ui
