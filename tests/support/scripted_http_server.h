#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace korvel::test {

// A loopback port nobody listens on right now (bound, noted, released).
std::uint16_t freeLoopbackPort();

struct RecordedRequest {
    std::string method;
    std::string target; // path and query, as sent
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    std::optional<std::string> header(std::string_view name) const;
    std::string path() const { return target.substr(0, target.find('?')); }
    std::string query() const;
};

// One accepted connection, answered by the test's handler on its own thread.
class ScriptedConnection {
public:
    explicit ScriptedConnection(int socket) : _socket(socket) {}

    // Raw bytes, for answers that misbehave on purpose.
    void write(std::string_view bytes);
    void respond(int status, const std::string& body, const std::string& contentType = "application/json",
                 const std::vector<std::pair<std::string, std::string>>& headers = {});
    // Starts an event stream answer (status 200, no length); then `sendEvent` until done.
    void startEventStream();
    void sendEvent(const std::string& event, const std::string& data);
    void close();
    // Waits until the peer closes, the server stops or the time runs out; true when closed.
    bool waitClosed(std::chrono::milliseconds timeout);
    bool isClosed() const { return _closed; }

private:
    friend class ScriptedHttpServer;
    int _socket;
    std::atomic<bool> _closed{false};
};

// A tiny HTTP/1.1 server on 127.0.0.1 and a free port, for behaviour the real stand-in never shows: stalls,
// cut answers, HTML error pages, dropped streams. Every request is recorded, then passed to the handler.
class ScriptedHttpServer {
public:
    using Handler = std::function<void(const RecordedRequest& request, ScriptedConnection& connection)>;

    explicit ScriptedHttpServer(Handler handler);
    ~ScriptedHttpServer();

    int port() const { return _port; }
    std::string url() const { return "http://127.0.0.1:" + std::to_string(_port); }
    std::vector<RecordedRequest> requests() const;
    std::size_t requestCount() const;
    // Waits until `count` requests have arrived; false on time-out.
    bool waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const;
    // Drops every open connection (the listener stays), as a restarting server would.
    void dropConnections();

private:
    void acceptLoop();
    void serve(const std::shared_ptr<ScriptedConnection>& connection);

    Handler _handler;
    int _listener = -1;
    int _port = 0;
    std::atomic<bool> _stopping{false};
    std::thread _acceptThread;
    mutable std::mutex _mutex;
    std::vector<RecordedRequest> _requests;
    std::vector<std::shared_ptr<ScriptedConnection>> _connections;
    std::vector<std::thread> _threads;
};

} // namespace korvel::test
