// korvel_quillmar: opens the main window, loads the app library from data/ and runs the event loop.

#include "host/app_library.h"
#include "host/quit_signals.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <cstdio>

namespace {
const QString kWindowTitle = QStringLiteral("Korvel quillmar");
constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

void reportStartFailure(const QString& text) {
    std::fprintf(stderr, "[Host] %s\n", qUtf8Printable(text));
    const QString platform = QGuiApplication::platformName();
    if (platform != QLatin1String("offscreen") && platform != QLatin1String("minimal")) {
        QMessageBox::critical(nullptr, kWindowTitle, text);
    }
}
} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("korvel_quillmar"));
    QApplication::setApplicationDisplayName(kWindowTitle);

    AppLibrary library(QApplication::applicationDirPath());
    if (!library.load()) {
        reportStartFailure(library.errorText());
        return 1;
    }
    std::fprintf(stderr, "[Host] app cargada: %s\n", qUtf8Printable(library.path()));

    QMainWindow window;
    window.setWindowTitle(kWindowTitle);
    window.setGeometry(10, 10, kWindowWidth, kWindowHeight);
    if (library.entryPoint()(&window, argc, argv) != 0) {
        reportStartFailure(QStringLiteral("La aplicación no pudo iniciar."));
        return 1;
    }

    QuitSignals quitSignals;
    QObject::connect(&quitSignals, &QuitSignals::quitRequested, &window, &QMainWindow::close);

    window.showMaximized();
    QTimer::singleShot(0, &window, [] { std::fprintf(stderr, "[Host] ventana mostrada\n"); });

    const int code = QApplication::exec();
    std::fprintf(stderr, "[Host] salida con código %d\n", code);
    return code;
}
