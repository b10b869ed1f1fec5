/*
 * Keeps one recursive mutex for the whole process, returned locked to a sender and briefly taken
 * and released by a receiver.
 */
#include "app/core/utils/traspaso.h"

namespace korvel::core {

namespace {
std::recursive_mutex& candado() {
    static std::recursive_mutex instancia;
    return instancia;
}
} // namespace

std::unique_lock<std::recursive_mutex> traspaso() {
    return std::unique_lock<std::recursive_mutex>(candado());
}

void recibirTraspaso() {
    const std::lock_guard<std::recursive_mutex> recibido(candado());
}

} // namespace korvel::core
