#include "tests/support/event_wait.h"

#include <QCoreApplication>
#include <QElapsedTimer>

namespace korvel::test {

bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
    QElapsedTimer timer;
    timer.start();
    // The answer seen last: asking once more after the loop could read a moment that no longer holds (a read
    // over the network that failed under load) and report a reached condition as missed.
    bool reached = done();
    while (!reached && timer.elapsed() < timeout.count()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        reached = done();
    }
    return reached;
}

} // namespace korvel::test
