#pragma once

#include <cstddef>
#include <functional>

namespace korvel::core {

// Calls `cadaUno(i)` for every i below `total`, on the calling thread and the global thread pool's, and returns once
// every call ended; the first failure is thrown then. The calling thread takes its share too, so a caller that is
// itself a worker of that pool never waits for work that cannot start. What `cadaUno` reads is handed to the workers
// under core::traspaso(), and what the calls wrote is whole when it returns.
void paraCada(std::size_t total, const std::function<void(std::size_t)>& cadaUno);

} // namespace korvel::core
