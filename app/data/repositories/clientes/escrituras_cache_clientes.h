#pragma once

#include <functional>

namespace korvel::data {

// The customer cache writes that a lookup does not wait for run here, one after another on one worker, so
// they keep their order; a failure is dropped. Process-wide, shared by the customer and vehicle repositories.
void encolarEscrituraCacheClientes(std::function<void()> escritura);
// Waits until every queued write has run (tests, and an orderly exit).
void esperarEscriturasCacheClientes();

} // namespace korvel::data
