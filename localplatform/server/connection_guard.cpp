/*
 * Counts connections in total and by source address, and shuts sockets down to make room for new
 * ones or when a request head is late. A connection is asked for with admit, entered with opened,
 * moved between phases as its requests proceed and taken out with closed, while a watcher thread
 * checks the head deadlines. One mutex guards the list and both counts; evictOldest and shutDown
 * expect their caller to hold it.
 */
#include "localplatform/server/connection_guard.h"

#include <sys/socket.h>

namespace korvel::localplatform {

namespace {
// How often deadlines are looked at; a head may take up to this much longer than its deadline.
constexpr auto kWatchEvery = std::chrono::milliseconds(200);
} // namespace

ConnectionGuard::ConnectionGuard(Limits limits) : _limits(limits), _watcher([this] { watch(); }) {}

ConnectionGuard::~ConnectionGuard() {
    {
        // The flag is set under the mutex so that the watcher cannot miss it between testing it
        // and starting to wait.
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _stop.notify_all();
    _watcher.join();
}

bool ConnectionGuard::admit(const std::string& source) {
    std::lock_guard lock(_mutex);
    const auto mine = _perSource.find(source);
    // Eviction lowers the counts at once, so a source at its cap that gives up a connection also
    // frees a place in the total checked below.
    if (mine != _perSource.end() && mine->second >= _limits.perSource && !evictOldest(&source)) {
        return false;
    }
    return _open < _limits.maxConnections || evictOldest(nullptr);
}

ConnectionGuard::Connection* ConnectionGuard::opened(int fd, const std::string& source) {
    std::lock_guard lock(_mutex);
    _connections.push_back(Connection{fd, source, Phase::Head, Clock::now(), false, false, {}});
    // List iterators and element addresses survive other insertions and removals, so the entry can
    // hold its own position and the caller can keep the pointer until closed.
    _connections.back().self = std::prev(_connections.end());
    ++_perSource[source];
    ++_open;
    return &_connections.back();
}

void ConnectionGuard::closed(Connection* connection) {
    std::lock_guard lock(_mutex);
    // shutDown has already taken a closing connection out of both counts; subtracting it again
    // would make them wrap around.
    if (!connection->closing) {
        --_open;
        if (--_perSource[connection->source] == 0) {
            _perSource.erase(connection->source);
        }
    }
    _connections.erase(connection->self);
}

void ConnectionGuard::headArrived(Connection* connection, bool credentialed) {
    std::lock_guard lock(_mutex);
    // Credentials stick to the connection: a later head without them still makes it Busy and
    // leaves it out of eviction's reach.
    connection->credentialed = connection->credentialed || credentialed;
    connection->phase = connection->credentialed ? Phase::Busy : Phase::Body;
    connection->since = Clock::now();
}

void ConnectionGuard::handling(Connection* connection) {
    std::lock_guard lock(_mutex);
    connection->phase = Phase::Busy;
}

void ConnectionGuard::answered(Connection* connection) {
    std::lock_guard lock(_mutex);
    // A stream keeps its phase, so no head deadline starts for it.
    if (connection->phase == Phase::Busy || connection->phase == Phase::Body) {
        connection->phase = Phase::Head;
        connection->since = Clock::now();
    }
}

void ConnectionGuard::streaming(Connection* connection) {
    std::lock_guard lock(_mutex);
    connection->phase = Phase::Stream;
}

size_t ConnectionGuard::open() const {
    std::lock_guard lock(_mutex);
    return _open;
}

bool ConnectionGuard::evictOldest(const std::string* source) {
    Connection* oldest = nullptr;
    for (Connection& connection : _connections) {
        const bool waiting = connection.phase == Phase::Head || connection.phase == Phase::Body;
        if (connection.closing || connection.credentialed || !waiting ||
            (source != nullptr && connection.source != *source)) {
            continue;
        }
        if (oldest == nullptr || connection.since < oldest->since) {
            oldest = &connection;
        }
    }
    if (oldest == nullptr) {
        return false;
    }
    shutDown(*oldest);
    return true;
}

void ConnectionGuard::shutDown(Connection& connection) {
    // The socket stays open until its thread has noticed and reported the close, so the descriptor cannot
    // belong to another connection yet.
    connection.closing = true;
    --_open;
    if (--_perSource[connection.source] == 0) {
        _perSource.erase(connection.source);
    }
    ::shutdown(connection.fd, SHUT_RDWR);
}

void ConnectionGuard::watch() {
    std::unique_lock lock(_mutex);
    while (!_stopping) {
        _stop.wait_for(lock, kWatchEvery);
        const Clock::time_point now = Clock::now();
        for (Connection& connection : _connections) {
            const auto deadline = connection.credentialed ? _limits.credentialedHeadDeadline : _limits.headDeadline;
            if (!connection.closing && connection.phase == Phase::Head && now - connection.since > deadline) {
                shutDown(connection);
            }
        }
    }
}

} // namespace korvel::localplatform
