#include "app/core/utils/traspaso.h"

namespace korvel::core {

namespace {
std::mutex& candado() {
    static std::mutex instancia;
    return instancia;
}
} // namespace

std::unique_lock<std::mutex> traspaso() {
    return std::unique_lock<std::mutex>(candado());
}

void recibirTraspaso() {
    const std::lock_guard<std::mutex> recibido(candado());
}

} // namespace korvel::core
