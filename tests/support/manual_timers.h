/*
 * Simulates time for code that takes a timer factory and a clock function. Timers from fabrica()
 * register themselves with the clock and unregister on destruction, and avanzar() fires them on
 * the calling thread. They hold a reference to the clock, so it must outlive them and the
 * functions it hands out.
 */
#pragma once

#include "app/core/utils/temporizador.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

namespace korvel::test {

// Timers that fire only when the test moves a fake clock forward, in due order.
class RelojManual {
public:
    using ms = std::chrono::milliseconds;

    core::FabricaTemporizadores fabrica() {
        return [this] { return std::make_unique<Manual>(*this); };
    }
    std::chrono::steady_clock::time_point ahora() const { return std::chrono::steady_clock::time_point(_ahora); }
    std::function<std::chrono::steady_clock::time_point()> reloj() {
        return [this] { return ahora(); };
    }

    // Moves the clock forward, firing each timer that falls due (repeating ones again and again).
    void avanzar(ms paso) {
        // With a repeating 30 ms timer, avanzar(100 ms) from zero fires at 30, 60 and 90, ends at
        // 100 and leaves the next firing due at 120.
        const ms fin = _ahora + paso;
        while (true) {
            Manual* proximo = nullptr;
            for (Manual* t : _timers) {
                // The strict comparison lets the timer created first win a tie. The search
                // restarts after each firing because a callback may start, stop or destroy timers.
                if (t->_activo && t->_vence <= fin && (!proximo || t->_vence < proximo->_vence)) {
                    proximo = t;
                }
            }
            if (!proximo) {
                break;
            }
            // Set before firing, so a timer started in the callback counts from the due time.
            _ahora = proximo->_vence;
            proximo->vencer();
        }
        _ahora = fin;
    }

    // Starts of timers, with their intervals, in order.
    std::vector<ms> inicios;

private:
    class Manual : public core::Temporizador {
    public:
        explicit Manual(RelojManual& reloj) : _reloj(reloj) { _reloj._timers.push_back(this); }
        ~Manual() override { std::erase(_reloj._timers, this); }

        void iniciar(ms intervalo, bool repetir, std::function<void()> alVencer) override {
            _intervalo = intervalo;
            _repetir = repetir;
            _alVencer = std::move(alVencer);
            _vence = _reloj._ahora + intervalo;
            _activo = true;
            _reloj.inicios.push_back(intervalo);
        }
        void detener() override { _activo = false; }
        bool activo() const override { return _activo; }

        void vencer() {
            if (_repetir) {
                // At least 1 ms, or a zero interval would keep avanzar() looping forever.
                _vence += std::max(_intervalo, ms(1));
            } else {
                _activo = false;
            }
            // Copied because the callback may restart or destroy this timer.
            const auto alVencer = _alVencer;
            alVencer();
        }

        RelojManual& _reloj;
        ms _intervalo{0};
        bool _repetir = false;
        std::function<void()> _alVencer;
        ms _vence{0};
        bool _activo = false;
        friend class RelojManual;
    };

    ms _ahora{0};
    std::vector<Manual*> _timers;
};

} // namespace korvel::test
