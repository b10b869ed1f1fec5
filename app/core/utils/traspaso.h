#pragma once

#include <QFuture>
#include <QMetaObject>
#include <QObject>
#include <QPromise>
#include <QRunnable>
#include <QThreadPool>

#include <exception>
#include <mutex>
#include <type_traits>
#include <utility>

namespace korvel::core {

// What one thread hands another through Qt (a job put on a thread pool, a call queued to an object's thread) is
// ordered by Qt's own locks, which live inside its library where a thread checker built into the project cannot
// see them. A hand-off taken under this lock on the sending side and received under it on the other side is
// ordered where the checker sees it too; uncontended, it costs one lock and unlock. Reentrant: a future's
// continuation without a context runs where the future is finished, under it, and may hand over in turn.
std::unique_lock<std::recursive_mutex> traspaso();
// Called first by whatever receives a hand-off, before it reads what it was handed.
void recibirTraspaso();

// Runs `trabajo` on `hilos`, handed over under traspaso(); it is destroyed on the worker once it ran.
template <typename Trabajo>
void enHilos(QThreadPool* hilos, Trabajo trabajo) {
    class Tarea final : public QRunnable {
    public:
        explicit Tarea(Trabajo t) : _trabajo(std::move(t)) {}
        void run() override {
            recibirTraspaso();
            _trabajo();
        }

    private:
        Trabajo _trabajo;
    };
    auto* tarea = new Tarea(std::move(trabajo));
    const auto entrega = traspaso();
    hilos->start(tarea);
}

// `trabajo` on `hilos` as enHilos does, its value or failure in the returned future: set under traspaso(), so whoever
// reads it calls recibirTraspaso() first.
template <typename Trabajo>
QFuture<std::invoke_result_t<Trabajo>> enHilo(QThreadPool* hilos, Trabajo trabajo) {
    using Valor = std::invoke_result_t<Trabajo>;
    QPromise<Valor> promesa;
    promesa.start();
    auto futuro = promesa.future();
    enHilos(hilos, [trabajo = std::move(trabajo), promesa = std::move(promesa)]() mutable {
        QPromise<Valor> mia = std::move(promesa);
        std::unique_lock<std::recursive_mutex> entrega;
        try {
            if constexpr (std::is_void_v<Valor>) {
                trabajo();
                entrega = traspaso();
            } else {
                Valor valor = trabajo();
                entrega = traspaso();
                mia.addResult(std::move(valor));
            }
        } catch (...) {
            if (!entrega.owns_lock()) {
                entrega = traspaso();
            }
            mia.setException(std::current_exception());
        }
        // Finished and let go under the lock: a reader that saw it finished and called recibirTraspaso() comes after
        // the worker's last touch of the shared state, which the reader may then free.
        mia.finish();
        { const QPromise<Valor> suelta = std::move(mia); }
    });
    return futuro;
}

// Calls `llamada` on `receptor`'s thread (queued), handed over under traspaso(). Skipped when `receptor` goes first.
template <typename Llamada>
void enHiloDe(QObject* receptor, Llamada llamada) {
    const auto entrega = traspaso();
    QMetaObject::invokeMethod(
        receptor,
        [llamada = std::move(llamada)]() mutable {
            recibirTraspaso();
            llamada();
        },
        Qt::QueuedConnection);
}

} // namespace korvel::core
