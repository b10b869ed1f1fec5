#pragma once

#include "app/core/utils/subscription.h"
#include "app/core/utils/traspaso.h"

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
        // Often posted from a reader thread: handed over where a thread checker sees the order.
        core::enHiloDe(_context.data(), [open = _open, callback = std::move(callback)] {
            if (*open) {
                callback();
            }
        });
    }

    void close() const { *_open = false; }

private:
    QPointer<QObject> _context;
    bool _hasContext;
    std::shared_ptr<std::atomic<bool>> _open = std::make_shared<std::atomic<bool>>(true);
};

// The listeners of one state (connection, sign-in): each gets the current value when it subscribes, then
// every change, until its subscription ends. A subscription may outlive the registry: ending it then does
// nothing.
template <typename T>
class ListenerRegistry {
public:
    using Callback = std::function<void(const T&)>;

    core::Subscription add(Callback callback, QObject* context, const T& current) {
        auto delivery = std::make_shared<CallbackDelivery>(context);
        int id = 0;
        {
            std::lock_guard lock(_state->mutex);
            id = ++_state->nextId;
            _state->listeners.emplace(id, Listener{callback, delivery});
        }
        delivery->post([callback, current] { callback(current); });
        return core::Subscription([state = std::weak_ptr<State>(_state), id, delivery] {
            delivery->close();
            if (const auto alive = state.lock()) {
                std::lock_guard lock(alive->mutex);
                alive->listeners.erase(id);
            }
        });
    }

    void notify(const T& value) const {
        std::vector<Listener> listeners;
        {
            std::lock_guard lock(_state->mutex);
            for (const auto& [id, listener] : _state->listeners) {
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
    struct State {
        std::mutex mutex;
        std::map<int, Listener> listeners;
        int nextId = 0;
    };

    std::shared_ptr<State> _state = std::make_shared<State>();
};

} // namespace korvel::platform
