#pragma once

#include <string>

#include <chrono>
#include <condition_variable>
#include <list>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace korvel::localplatform {

// Keeps idle, trickling or flooding clients from taking the server's room. Every connection must send each
// request head whole within a deadline (counted from its opening or its last answer; longer once a request
// of it carried valid credentials); no source address holds more than its cap; and when the server or a
// source is full, a new connection closes the oldest connection that never carried credentials and is
// waiting for a head or still sending a body (of that source first) instead of being refused. Connections
// are closed by shutting their socket down, which the thread serving them notices at once.
class ConnectionGuard {
public:
    struct Limits {
        size_t maxConnections = 512;
        size_t perSource = 256;
        std::chrono::milliseconds headDeadline{5000};
        std::chrono::milliseconds credentialedHeadDeadline{10000};
    };

    explicit ConnectionGuard(Limits limits);
    ~ConnectionGuard();
    ConnectionGuard(const ConnectionGuard&) = delete;
    ConnectionGuard& operator=(const ConnectionGuard&) = delete;

    enum class Phase {
        Head,
        Body, // of a request without credentials, still arriving
        Busy,
        Stream
    };
    struct Connection {
        int fd = -1;
        std::string source;
        Phase phase = Phase::Head;
        std::chrono::steady_clock::time_point since; // of the phase
        bool credentialed = false;
        bool closing = false;
        std::list<Connection>::iterator self;
    };

    // Before a connection from `source` is taken: false when there is no room even after closing one.
    bool admit(const std::string& source);
    Connection* opened(int fd, const std::string& source);
    void closed(Connection* connection);
    // A request head arrived whole; `credentialed` once a request of the connection carried valid ones.
    void headArrived(Connection* connection, bool credentialed);
    // Its request is being answered.
    void handling(Connection* connection);
    // Its answer went out: the connection waits for its next head.
    void answered(Connection* connection);
    // Answers as long as its listener stays (an event stream): never closed for being quiet.
    void streaming(Connection* connection);

    // Connections held now (those being closed not counted).
    size_t open() const;

private:
    using Clock = std::chrono::steady_clock;

    bool evictOldest(const std::string* source);
    void shutDown(Connection& connection);
    void watch();

    Limits _limits;
    mutable std::mutex _mutex;
    std::list<Connection> _connections;
    std::unordered_map<std::string, size_t> _perSource; // those not being closed
    size_t _open = 0;
    bool _stopping = false;
    std::condition_variable _stop;
    std::thread _watcher;
};

} // namespace korvel::localplatform
