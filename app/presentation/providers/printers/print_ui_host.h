#pragma once

#include "app/presentation/providers/aviso_flotante.h"

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QWidget>

#include <atomic>
#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <type_traits>

namespace korvel::ui {

// One result bar of a print request.
struct AvisoImpresion {
    QString texto;
    NivelAviso tipo = NivelAviso::info;
    // Some job stayed in the pending list: the bar offers "Ver pendientes".
    bool verPendientes = false;
};

// Thrown on a print worker when the host closes under it; the request just ends.
struct HostImpresionCerrado {};

// Where print requests meet the screen. A request runs as one task on the host's own workers, so the
// caller goes on at once; the task reaches widgets only through `enGui` (snack bars, dialogs, state that
// lives on the GUI thread). The calling widget is held by a QPointer: when it is gone, the main window
// takes its place; when neither is shown, the print runs and shows nothing.
class PrintUiHost : public QObject {
    Q_OBJECT
public:
    explicit PrintUiHost(QObject* parent = nullptr);
    // Ends the running requests (they stop at their next wait) and waits for them.
    ~PrintUiHost() override;

    void setVentanaPrincipal(QWidget* ventana) { _ventana = ventana; }
    QWidget* ventanaPrincipal() const { return _ventana; }
    // What "Ver pendientes" opens, given the widget the bar was shown over.
    void setAbrirPendientes(std::function<void(QWidget*)> abrir) { _abrirPendientes = std::move(abrir); }

    static bool enPantalla(const QWidget* widget);
    // The caller's widget while it is shown, else the main window while shown, else null. GUI thread.
    QWidget* contexto(QWidget* llamador) const;

    // One floating bar, 4 s, over `contexto` (or the main window) when one is shown. Any thread.
    void mostrarAviso(const QPointer<QWidget>& contexto, const AvisoImpresion& aviso);

    // Runs `tarea` on a worker; nothing it throws leaves it. The future ends when the task does.
    QFuture<void> ejecutar(std::function<void()> tarea);

    // From a worker: runs `f` on the GUI thread and waits for its value (exceptions pass through). On the
    // GUI thread: calls it. Throws HostImpresionCerrado when the host closes meanwhile.
    template <typename F>
    auto enGui(F f) -> std::invoke_result_t<F>;

    // From a worker: waits for a future that is finished on the GUI thread.
    template <typename T>
    QFuture<T> esperar(QFuture<T> future) const {
        while (!future.isFinished()) {
            if (_cerrando.load()) {
                throw HostImpresionCerrado{};
            }
            QThread::msleep(4);
        }
        return future;
    }

    bool cerrando() const { return _cerrando.load(); }
    // Blocks until every running request ended (tests).
    void esperarTodo() { _pool.waitForDone(); }

signals:
    // Every bar shown (also when no screen could show it); GUI thread.
    void avisoMostrado(const korvel::ui::AvisoImpresion& aviso);

private:
    QThreadPool _pool;
    std::atomic_bool _cerrando{false};
    QPointer<QWidget> _ventana;
    std::function<void(QWidget*)> _abrirPendientes;
};

template <typename F>
auto PrintUiHost::enGui(F f) -> std::invoke_result_t<F> {
    using R = std::invoke_result_t<F>;
    if (QThread::currentThread() == thread()) {
        return f();
    }
    struct Estado {
        std::mutex mutex;
        std::condition_variable listo;
        bool hecho = false;
        std::exception_ptr fallo;
        std::conditional_t<std::is_void_v<R>, bool, std::optional<R>> valor{};
    };
    auto estado = std::make_shared<Estado>();
    QMetaObject::invokeMethod(
        this,
        [estado, f = std::move(f)]() mutable {
            std::exception_ptr fallo;
            try {
                if constexpr (std::is_void_v<R>) {
                    f();
                } else {
                    auto valor = f();
                    std::lock_guard lock(estado->mutex);
                    estado->valor.emplace(std::move(valor));
                }
            } catch (...) {
                fallo = std::current_exception();
            }
            std::lock_guard lock(estado->mutex);
            estado->fallo = fallo;
            estado->hecho = true;
            estado->listo.notify_all();
        },
        Qt::QueuedConnection);
    std::unique_lock lock(estado->mutex);
    while (!estado->hecho) {
        if (_cerrando.load()) {
            throw HostImpresionCerrado{};
        }
        estado->listo.wait_for(lock, std::chrono::milliseconds(20));
    }
    if (estado->fallo) {
        std::rethrow_exception(estado->fallo);
    }
    if constexpr (!std::is_void_v<R>) {
        return std::move(*estado->valor);
    }
}

} // namespace korvel::ui
