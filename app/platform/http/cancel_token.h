#pragma once

#include <functional>
#include <memory>

namespace korvel::platform {

// Lets another thread stop a call in flight. Copies share one state; cancelling any copy stops the call
// at once (the transfer is woken, not polled) and every later call made with it fails as cancelled.
class CancelToken {
public:
    CancelToken();

    void cancel() const;
    bool isCancelled() const;

    // For the transport: `wake` is called on cancel while registered (cleared with an empty function).
    void setWakeHandler(std::function<void()> wake) const;

private:
    struct State;
    std::shared_ptr<State> _state;
};

} // namespace korvel::platform
