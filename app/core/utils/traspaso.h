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
// ordered where the checker sees it too; uncontended, it costs one lock and unlock.
std::unique_lock<std::mutex> traspaso();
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
        try {
            if constexpr (std::is_void_v<Valor>) {
                trabajo();
            } else {
                Valor valor = trabajo();
                const auto entrega = traspaso();
                promesa.addResult(std::move(valor));
            }
        } catch (...) {
            const auto entrega = traspaso();
            promesa.setException(std::current_exception());
        }
        promesa.finish();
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
