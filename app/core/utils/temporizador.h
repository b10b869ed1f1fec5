#pragma once

#include <chrono>
#include <functional>
#include <memory>

namespace korvel::core {

// A timer of the GUI thread, behind an interface so that tests can fire it by hand with a fake clock.
// Starting it again replaces the pending run; destroying it cancels it.
class Temporizador {
public:
    virtual ~Temporizador() = default;

    virtual void iniciar(std::chrono::milliseconds intervalo, bool repetir, std::function<void()> alVencer) = 0;
    virtual void detener() = 0;
    virtual bool activo() const = 0;
};

using FabricaTemporizadores = std::function<std::unique_ptr<Temporizador>()>;

// QTimer on the calling thread.
std::unique_ptr<Temporizador> temporizadorQt();

} // namespace korvel::core
