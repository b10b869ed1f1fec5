// A stand-in for the app library, so the host's own behaviour can be watched: KORVEL_FAKE_APP_MODE picks
// what it does (normal, minimize, segv, abort, fail, segv_on_teardown). It reports what it sees on standard error.

#include "app/app_entry.h"

#include <QByteArray>
#include <QMainWindow>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace {

void report(QMainWindow* window, const char* when) {
    const QRect g = window->geometry();
    const double ratio = window->devicePixelRatioF();
    std::fprintf(stderr, "[FakeApp] %s: geometria=%d,%d %dx%d fisico=%dx%d visible=%d maximizada=%d titulo=%s\n", when,
                 g.x(), g.y(), g.width(), g.height(), static_cast<int>(g.width() * ratio),
                 static_cast<int>(g.height() * ratio), window->isVisible() ? 1 : 0, window->isMaximized() ? 1 : 0,
                 qUtf8Printable(window->windowTitle()));
}

// Faults while the window it belongs to is destroyed, as a widget freed after its application would.
class FaultOnTeardown : public QObject {
public:
    using QObject::QObject;
    ~FaultOnTeardown() override {
        std::fprintf(stderr, "[FakeApp] falla al desmontar\n");
        std::fflush(stderr);
        *static_cast<volatile int*>(nullptr) = 1;
    }
};

} // namespace

extern "C" KORVEL_APP_EXPORT int korvel_app_start(QMainWindow* window, int, char**) {
    const QByteArray mode = qgetenv("KORVEL_FAKE_APP_MODE");
    if (mode == "fail") {
        return 1;
    }
    report(window, "entrada");
    QTimer::singleShot(300, window, [window, mode] {
        report(window, "despues");
        if (mode == "segv") {
            std::fflush(stderr);
            *static_cast<volatile int*>(nullptr) = 1;
        } else if (mode == "abort") {
            std::fflush(stderr);
            std::abort();
        } else if (mode == "segv_on_teardown") {
            new FaultOnTeardown(window);
            window->close(); // the last window: the event loop ends with 0
        } else if (mode == "minimize") {
            window->showMinimized();
            std::fprintf(stderr, "[FakeApp] minimizada=%d\n", window->isMinimized() ? 1 : 0);
        }
    });
    return 0;
}
