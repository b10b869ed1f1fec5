#pragma once

#include <chrono>
#include <functional>

namespace korvel::test {

// Runs the event loop until `done` holds or the time runs out; returns `done()`.
bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout = std::chrono::seconds(10));

// The same with the time in milliseconds.
inline bool waitUntil(const std::function<bool()>& done, int timeoutMs) {
    return waitUntil(done, std::chrono::milliseconds(timeoutMs));
}

} // namespace korvel::test
