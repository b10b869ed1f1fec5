// The yardstick of bench_app_start: an empty 1280×720 Qt Widgets main window started the way the host starts
// its own (placed at 10,10, shown maximised on the first turn of the event loop). Reports its first paint on
// standard error and runs until it is told to stop. With --texto the window shows two lines of text in the
// system's default font and nothing else: the least any window that draws text pays (the font configuration,
// the font database, shaping), which the empty window never does.

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Watched the way the host watches its window (an application-wide filter until the first paint).
class FirstPaint : public QObject {
public:
    explicit FirstPaint(QWidget* window) : _window(window) { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == _window) {
            qApp->removeEventFilter(this);
            std::fprintf(stderr, "[Vacia] primer cuadro pintado\n");
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QWidget* _window;
};

} // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Ventana vacía"));
    window.setGeometry(10, 10, 1280, 720);
    if (QCoreApplication::arguments().contains(QStringLiteral("--texto"))) {
        auto* contenido = new QWidget;
        auto* columna = new QVBoxLayout(contenido);
        columna->addWidget(new QLabel(QStringLiteral("Bienvenido")));
        auto* linea = new QLabel(QStringLiteral("Vende, cobra e imprime tickets aun sin conexión a internet."));
        linea->setWordWrap(true);
        columna->addWidget(linea);
        window.setCentralWidget(contenido);
    }
    FirstPaint firstPaint(&window);
    QTimer::singleShot(0, &window, [&window] { window.showMaximized(); });
    return QApplication::exec();
}
