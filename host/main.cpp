// korvel_quillmar: keeps one instance, records crashes and clean exits, opens the main window, loads the
// app library from data/ and runs the event loop.

#include "host/app_library.h"
#include "host/platform/host_platform.h"
#include "host/quit_signals.h"

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QSocketNotifier>
#include <QTimer>

#include <cstdio>
#include <memory>

namespace {
const QString kWindowTitle = QStringLiteral("Korvel quillmar"); // a second start on Windows finds it by title
constexpr int kWindowX = 10;
constexpr int kWindowY = 10;
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

void reportStartFailure(const QString& text) {
    std::fprintf(stderr, "[Host] %s\n", qUtf8Printable(text));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        QMessageBox::critical(nullptr, kWindowTitle, text);
    }
}

// Says once when the first widget of the window was painted (the start-up benchmark waits for this line);
// watches the whole application because opaque children spare the window itself its paint event.
class FirstPaintReport : public QObject {
public:
    explicit FirstPaintReport(QWidget* window) : _window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == _window) {
            qApp->removeEventFilter(this);
            std::fprintf(stderr, "[Host] primer cuadro pintado\n");
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* _window;
};

// A later start asked for the window: bring it back from the task bar and to the front.
void restoreAndRaise(QMainWindow& window) {
    window.setWindowState(window.windowState() & ~Qt::WindowMinimized);
    window.show();
    window.raise();
    window.activateWindow();
    std::fprintf(stderr, "[Host] ventana restaurada a pedido de otro inicio (maximizada=%d)\n",
                 window.isMaximized() ? 1 : 0);
}
} // namespace

int main(int argc, char** argv) {
    korvel::host::installCrashFilter(); // nothing runs before it

    // Qt aborts with a core dump when it finds no display; say so plainly instead.
    if (const std::string problem = korvel::host::displayProblem(argc, argv); !problem.empty()) {
        std::fprintf(stderr, "[Host] %s\n", problem.c_str());
        return 1;
    }
    switch (korvel::host::claimSingleInstance()) {
    case korvel::host::InstanceClaim::second:
        std::fprintf(stderr, "[Host] ya hay una instancia abierta; se le pidió mostrar su ventana\n");
        return 0;
    case korvel::host::InstanceClaim::unguarded:
        std::fprintf(stderr, "[Host] sin protección de instancia única (no se pudo crear el candado)\n");
        break;
    case korvel::host::InstanceClaim::first:
        break;
    }
    korvel::host::attachDebugConsole();

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvel_quillmar"));
    QApplication::setApplicationDisplayName(kWindowTitle);

    AppLibrary library(QApplication::applicationDirPath());
    if (!library.load()) {
        reportStartFailure(library.errorText());
        return 1;
    }
    std::fprintf(stderr, "[Host] app cargada: %s\n", qUtf8Printable(library.path()));

    // Hidden while the app builds itself into it; shown maximised on the next turn of the event loop.
    auto owned = std::make_unique<QMainWindow>();
    QMainWindow& window = *owned;
    window.setWindowTitle(kWindowTitle);
    window.setGeometry(kWindowX, kWindowY, kWindowWidth, kWindowHeight);
    if (library.entryPoint()(&window, argc, argv) != 0) {
        reportStartFailure(QStringLiteral("La aplicación no pudo iniciar."));
        return 1;
    }

    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &window, &QMainWindow::close);

    if (const int raiseRequests = korvel::host::raiseRequestDescriptor(); raiseRequests >= 0) {
        auto* notifier = new QSocketNotifier(raiseRequests, QSocketNotifier::Read, &window);
        QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window] {
            if (korvel::host::takeRaiseRequest()) {
                restoreAndRaise(window);
            }
        });
    }

    FirstPaintReport firstPaint(&window);
    QTimer::singleShot(0, &window, [&window] {
        window.showMaximized();
        korvel::host::applySystemTheme(static_cast<std::uintptr_t>(window.winId()));
        std::fprintf(stderr, "[Host] ventana mostrada\n");
    });

    const int code = QApplication::exec();
    // The window goes with the app and every service it owns, and what they deferred, before the run is called
    // clean: a fault while they go is a crash that the next start must report.
    owned.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The app was loaded and its window existed: the next start must not report this run as a crash.
    korvel::host::writeCleanExitFlag();
    std::fprintf(stderr, "[Host] salida con código %d\n", code);
    return code;
}
