#pragma once

#include <future>
#include <utility>

namespace korvel::test {

// Lets a blocked worker go whatever the test's outcome, so a failed check never leaves the pool waiting.
struct Compuerta {
    std::promise<void> promesa;
    std::shared_future<void> futuro = promesa.get_future().share();
    bool abierta = false;
    void abrir() {
        if (!std::exchange(abierta, true)) {
            promesa.set_value();
        }
    }
    ~Compuerta() { abrir(); }
};

} // namespace korvel::test
