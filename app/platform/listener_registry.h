#pragma once

#include "app/core/utils/subscription.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

namespace korvel::platform {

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

// The listeners of one state (connection, sign-in): each gets the current value when it subscribes, then
// every change, until its subscription ends. The registry must outlive the subscriptions it hands out.
template <typename T>
class ListenerRegistry {
public:
    using Callback = std::function<void(const T&)>;

    core::Subscription add(Callback callback, QObject* context, const T& current) {
        auto delivery = std::make_shared<CallbackDelivery>(context);
        int id = 0;
        {
            std::lock_guard lock(_mutex);
            id = ++_nextId;
            _listeners.emplace(id, Listener{callback, delivery});
        }
        delivery->post([callback, current] { callback(current); });
        return core::Subscription([this, id, delivery] {
            delivery->close();
            std::lock_guard lock(_mutex);
            _listeners.erase(id);
        });
    }

    void notify(const T& value) const {
        std::vector<Listener> listeners;
        {
            std::lock_guard lock(_mutex);
            for (const auto& [id, listener] : _listeners) {
                listeners.push_back(listener);
            }
        }
        for (const auto& listener : listeners) {
            listener.delivery->post([callback = listener.callback, value] { callback(value); });
        }
    }

private:
    struct Listener {
        Callback callback;
        std::shared_ptr<CallbackDelivery> delivery;
    };

    mutable std::mutex _mutex;
    std::map<int, Listener> _listeners;
    int _nextId = 0;
};

} // namespace korvel::platform
