/*
 * Shares a loop between the calling thread and pool helpers, which claim indexes from one atomic
 * counter. Each call is counted under a mutex when it ends, even by an exception, and the caller
 * sleeps until the count reaches the total.
 */
#include "app/core/utils/reparto.h"

#include "app/core/utils/traspaso.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <exception>
#include <memory>
#include <mutex>

namespace korvel::core {

namespace {

// Shared with the workers, which may start after the caller returned: those find nothing left to claim and never
// touch `cadaUno`, which lives in the caller.
struct Reparto {
    Reparto(std::size_t n, const std::function<void(std::size_t)>& f) : total(n), cadaUno(f) {}

    const std::size_t total;
    const std::function<void(std::size_t)>& cadaUno;
    std::atomic<std::size_t> siguiente{0};
    std::mutex candado;
    std::condition_variable listo;
    std::size_t hechos = 0;
    std::exception_ptr fallo;

    void trabajar() {
        for (;;) {
            // Each index goes to one thread; with a total of 3, a claim of 3 or more ends the
            // loop.
            const std::size_t i = siguiente.fetch_add(1);
            if (i >= total) {
                return;
            }
            // Held here so that a failed call is still counted; otherwise the caller would wait
            // forever.
            std::exception_ptr error;
            try {
                cadaUno(i);
            } catch (...) {
                error = std::current_exception();
            }
            // Counting under the lock also makes what the call wrote visible to the waiting
            // caller.
            const std::lock_guard<std::mutex> hecho(candado);
            if (error && !fallo) {
                fallo = error;
            }
            if (++hechos == total) {
                listo.notify_all();
            }
        }
    }
};

} // namespace

void paraCada(std::size_t total, const std::function<void(std::size_t)>& cadaUno) {
    if (total == 0) {
        return;
    }
    auto reparto = std::make_shared<Reparto>(total, cadaUno);
    // The caller is one of the threads: 3 calls with an ideal count of 8 take min(2, 7) = 2
    // helpers.
    const std::size_t ayudantes =
        std::min(total - 1, static_cast<std::size_t>(std::max(0, QThread::idealThreadCount() - 1)));
    for (std::size_t k = 0; k < ayudantes; ++k) {
        enHilos(QThreadPool::globalInstance(), [reparto] { reparto->trabajar(); });
    }
    reparto->trabajar();
    std::unique_lock<std::mutex> espera(reparto->candado);
    reparto->listo.wait(espera, [&reparto] { return reparto->hechos == reparto->total; });
    if (reparto->fallo) {
        std::rethrow_exception(reparto->fallo);
    }
}

} // namespace korvel::core
