#pragma once

#include "app/core/utils/traspaso.h"

#include <QObject>
#include <QThread>

#include <condition_variable>
#include <mutex>
#include <utility>

namespace korvel::core {

// Calls `llamada` on `receptor`'s thread and waits until it ran there, as a blocking queued call does, but the wait is
// a lock of its own: what `llamada` wrote (a result it was given by reference) is the caller's to read once this
// returns. Run at once when called on `receptor`'s thread; skipped, and the wait over, when `receptor` goes first.
template <typename Llamada>
void enHiloDeEsperando(QObject* receptor, Llamada llamada) {
    if (QThread::currentThread() == receptor->thread()) {
        llamada();
        return;
    }
    struct Espera {
        std::mutex mutex;
        std::condition_variable fin;
        bool hecho = false;
    } espera;
    // Says the call is over when the queued call goes, whether it ran or was dropped with its receiver.
    class Aviso {
    public:
        explicit Aviso(Espera* e) : _espera(e) {}
        Aviso(Aviso&& otro) noexcept : _espera(std::exchange(otro._espera, nullptr)) {}
        Aviso(const Aviso&) = delete;
        Aviso& operator=(const Aviso&) = delete;
        Aviso& operator=(Aviso&&) = delete;
        ~Aviso() {
            if (_espera != nullptr) {
                const std::lock_guard<std::mutex> bloqueo(_espera->mutex);
                _espera->hecho = true;
                _espera->fin.notify_all();
            }
        }

    private:
        Espera* _espera;
    };
    enHiloDe(receptor, [llamada = std::move(llamada), aviso = Aviso(&espera)]() mutable { llamada(); });
    std::unique_lock<std::mutex> bloqueo(espera.mutex);
    espera.fin.wait(bloqueo, [&espera] { return espera.hecho; });
}

} // namespace korvel::core
