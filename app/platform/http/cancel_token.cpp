/*
 * Flags a cancellation first and then calls the registered wake function, so a transfer that wakes
 * finds the flag already set.
 */
#include "app/platform/http/cancel_token.h"

#include <atomic>
#include <mutex>

namespace korvel::platform {

struct CancelToken::State {
    std::atomic<bool> cancelled{false};
    std::mutex mutex;
    std::function<void()> wake;
};

CancelToken::CancelToken() : _state(std::make_shared<State>()) {}

void CancelToken::cancel() const {
    _state->cancelled = true;
    // Held during the wake, so setWakeHandler({}) returns only once no wake is running.
    std::lock_guard lock(_state->mutex);
    if (_state->wake) {
        _state->wake();
    }
}

bool CancelToken::isCancelled() const {
    return _state->cancelled;
}

void CancelToken::setWakeHandler(std::function<void()> wake) const {
    std::lock_guard lock(_state->mutex);
    _state->wake = std::move(wake);
}

} // namespace korvel::platform
