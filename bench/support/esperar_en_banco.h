#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace korvel::bench {

// Runs the event loop until `listo` holds or ten seconds pass (a holder's load landing before the timed loop).
inline bool esperar(const std::function<bool()>& listo) {
    QElapsedTimer reloj;
    reloj.start();
    while (!listo() && reloj.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return listo();
}

} // namespace korvel::bench
