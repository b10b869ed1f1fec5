#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

namespace korvel::test {

// Values handed over by callbacks on other threads, with a bounded wait for the one a test expects.
template <typename T>
class Collector {
public:
    void add(const T& value) {
        {
            std::lock_guard lock(_mutex);
            _values.push_back(value);
        }
        _changed.notify_all();
    }

    std::function<void(const T&)> callback() {
        return [this](const T& value) { add(value); };
    }

    // Waits until `done` holds for the values so far; false when the time runs out.
    bool waitFor(const std::function<bool(const std::vector<T>&)>& done,
                 std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, timeout, [&] { return done(_values); });
    }

    bool waitForCount(std::size_t count, std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
        return waitFor([count](const std::vector<T>& values) { return values.size() >= count; }, timeout);
    }

    std::vector<T> values() const {
        std::lock_guard lock(_mutex);
        return _values;
    }

private:
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::vector<T> _values;
};

} // namespace korvel::test
