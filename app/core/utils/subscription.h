#pragma once

#include <functional>
#include <utility>

namespace korvel::core {

// The handle of a live stream (realtime events, kitchen feed): destroying or resetting it cancels the
// stream. Move-only; an empty handle cancels nothing.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    ~Subscription() { reset(); }

    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            reset();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    bool isActive() const { return static_cast<bool>(_cancel); }
    void reset() {
        if (auto cancel = std::exchange(_cancel, {})) {
            cancel();
        }
    }

private:
    std::function<void()> _cancel;
};

} // namespace korvel::core
