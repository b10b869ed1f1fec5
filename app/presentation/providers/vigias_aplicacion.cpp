/*
 * Counts the background work the application still holds and waits for it with a live event loop.
 * The count takes in the application's own pool plus the watchers and pools that are direct
 * children of the application object; the wait repeats it between short turns of the loop, since
 * watchers learn of their end through events.
 */
#include "app/presentation/providers/vigias_aplicacion.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureWatcher>
#include <QThread>
#include <QThreadPool>

namespace korvel::ui {

QThreadPool* hilosDeLaAplicacion() {
    // Never freed: a job may still be queued by a thread of the program's last moments.
    static QThreadPool* const hilos = [] {
        auto* pool = new QThreadPool;
        pool->setObjectName(QStringLiteral("hilosDeLaAplicacion"));
        return pool;
    }();
    return hilos;
}

namespace {

// A wait of 0 ms only polls. A busy pool adds one however many jobs it has, so two open watchers
// and five jobs in one pool count as 3.
bool ocupado(QThreadPool* hilos) {
    return !hilos->waitForDone(0);
}

} // namespace

int vigiasPendientesDeLaAplicacion() {
    int quedan = ocupado(hilosDeLaAplicacion()) ? 1 : 0;
    if (auto* app = QCoreApplication::instance()) {
        for (const auto* vigia : app->findChildren<QFutureWatcherBase*>(Qt::FindDirectChildrenOnly)) {
            quedan += vigia->isFinished() ? 0 : 1;
        }
        for (auto* hilos : app->findChildren<QThreadPool*>(Qt::FindDirectChildrenOnly)) {
            quedan += ocupado(hilos) ? 1 : 0;
        }
    }
    return quedan;
}

bool esperarVigiasDeLaAplicacion(int ms) {
    const QDeadlineTimer limite(ms);
    while (vigiasPendientesDeLaAplicacion() > 0 && !limite.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // processEvents can leave deferred deletions queued, so they are sent by hand.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QThread::msleep(10);
    }
    // The finished ones go now, with what their continuations hold.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return vigiasPendientesDeLaAplicacion() == 0;
}

} // namespace korvel::ui
