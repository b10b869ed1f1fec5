#pragma once

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>

namespace korvel::platform {

// The handle of a stream (realtime values, connection state, sign-in state): destroying it, or calling
// `cancel`, stops the deliveries; after it returns no callback runs any more.
class Subscription {
public:
    Subscription() = default;
    explicit Subscription(std::function<void()> cancel) : _cancel(std::move(cancel)) {}
    Subscription(Subscription&& other) noexcept : _cancel(std::exchange(other._cancel, {})) {}
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            cancel();
            _cancel = std::exchange(other._cancel, {});
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { cancel(); }

    void cancel() {
        if (auto cancel = std::exchange(_cancel, {})) {
            cancel();
        }
    }
    bool isActive() const { return static_cast<bool>(_cancel); }

private:
    std::function<void()> _cancel;
};

// Runs callbacks where their owner wants them: on the calling thread when there is no context object, else
// queued to the context's thread, and never after `close` (or after the context is destroyed).
class CallbackDelivery {
public:
    explicit CallbackDelivery(QObject* context) : _context(context), _hasContext(context != nullptr) {}

    void post(std::function<void()> callback) const {
        if (!*_open) {
            return;
        }
        if (!_hasContext) {
            callback();
            return;
        }
        if (_context.isNull()) {
            return;
        }
        QMetaObject::invokeMethod(
            _context.data(),
            [open = _open, callback = std::move(callback)] {
                if (*open) {
                    callback();
                }
            },
            Qt::QueuedConnection);
    }

    void close() const { *_open = false; }

private:
    QPointer<QObject> _context;
    bool _hasContext;
    std::shared_ptr<std::atomic<bool>> _open = std::make_shared<std::atomic<bool>>(true);
};

} // namespace korvel::platform
