/*
 * Runs print requests as tasks on a pool of at most four threads and brings their result bars to
 * the GUI thread. A task given to `ejecutar` reports through `mostrarAviso`, which queues itself
 * to this object's thread and only there picks a visible widget with `contexto`.
 */
#include "app/presentation/providers/printers/print_ui_host.h"

#include <QPromise>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

PrintUiHost::PrintUiHost(QObject* parent) : QObject(parent) {
    _pool.setMaxThreadCount(4);
    qRegisterMetaType<korvel::ui::AvisoImpresion>();
}

PrintUiHost::~PrintUiHost() {
    // The flag goes up before the wait: this thread is blocked here and cannot serve a worker
    // waiting in `enGui`, which has to see the flag and throw for the pool to finish.
    _cerrando = true;
    _pool.waitForDone();
}

bool PrintUiHost::enPantalla(const QWidget* widget) {
    return widget != nullptr && widget->isVisible() && widget->window() != nullptr && widget->window()->isVisible();
}

QWidget* PrintUiHost::contexto(QWidget* llamador) const {
    if (enPantalla(llamador)) {
        return llamador;
    }
    if (enPantalla(_ventana)) {
        return _ventana;
    }
    return nullptr;
}

void PrintUiHost::mostrarAviso(const QPointer<QWidget>& contexto, const AvisoImpresion& aviso) {
    // Queued even when called from the GUI thread, so the widget is looked up when the bar is
    // drawn.
    QMetaObject::invokeMethod(
        this,
        [this, contexto, aviso] {
            emit avisoMostrado(aviso);
            QWidget* sobre = this->contexto(contexto.data());
            if (sobre == nullptr) {
                return;
            }
            if (aviso.verPendientes && _abrirPendientes) {
                QPointer<QWidget> ancla(sobre);
                auto abrir = _abrirPendientes;
                mostrarAvisoFlotante(sobre, aviso.texto, aviso.tipo, QStringLiteral("Ver pendientes"),
                                     [ancla, abrir] { abrir(ancla.data()); });
            } else {
                mostrarAvisoFlotante(sobre, aviso.texto, aviso.tipo);
            }
        },
        Qt::QueuedConnection);
}

QFuture<void> PrintUiHost::ejecutar(std::function<void()> tarea) {
    return QtConcurrent::run(&_pool, [tarea = std::move(tarea)] {
        try {
            tarea();
        } catch (...) {
            // A print request never fails its caller; its own handler already logged and reported.
        }
    });
}

} // namespace korvel::ui
