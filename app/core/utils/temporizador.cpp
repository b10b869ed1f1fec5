/*
 * Implements the timer interface over a QTimer member and one stored callback. Starting replaces
 * the callback, the mode and the pending run together; stopping leaves the callback stored but
 * unfired.
 */
#include "app/core/utils/temporizador.h"

#include <QTimer>

namespace korvel::core {

namespace {

class TemporizadorQt : public Temporizador {
public:
    TemporizadorQt() {
        // Capturing this is sound because the connection ends with _timer, which is a member of
        // the same object.
        QObject::connect(&_timer, &QTimer::timeout, [this] { vencer(); });
    }

    void iniciar(std::chrono::milliseconds intervalo, bool repetir, std::function<void()> alVencer) override {
        _alVencer = std::move(alVencer);
        _timer.setSingleShot(!repetir);
        _timer.start(intervalo);
    }
    void detener() override { _timer.stop(); }
    bool activo() const override { return _timer.isActive(); }

private:
    void vencer() {
        // A copy: the callback may start this timer again with another callback.
        const auto alVencer = _alVencer;
        if (alVencer) {
            alVencer();
        }
    }

    QTimer _timer;
    std::function<void()> _alVencer;
};

} // namespace

std::unique_ptr<Temporizador> temporizadorQt() {
    return std::make_unique<TemporizadorQt>();
}

} // namespace korvel::core
