#pragma once

#include "tests/support/scripted_http_server.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace korvel::test {

// What the proxy does with a request that a rule matches.
enum class FaultMode {
    // Forwards and relays the answer unchanged.
    pass,
    // Forwards, lets the backend apply it, then closes without answering: the client never learns the write
    // happened (its retry must not apply it twice).
    forwardThenDrop,
    // Waits `delay`, then forwards and relays.
    delay,
    // Never answers; holds the connection until the client gives up (or `stallLimit` passes).
    stall,
    // Closes the connection at once without forwarding: nothing reaches the backend.
    refuse,
    // Answers `status` and `body` itself without forwarding.
    canned,
};

// Which requests a rule catches: every given part must match (method exactly, path and body as substrings).
struct FaultMatch {
    std::optional<std::string> method;
    std::optional<std::string> pathContains;
    std::optional<std::string> bodyContains;
    // Also searched in the query text (filters), e.g. "id_corte=eq.".
    std::optional<std::string> queryContains;
};

struct FaultRule {
    FaultMatch match;
    FaultMode mode = FaultMode::pass;
    // How many matching requests the rule applies to; afterwards it is spent. Negative: every one.
    int times = 1;
    // Skips this many matching requests before applying (e.g. 1 to fail the second of three uploads).
    int skip = 0;
    std::chrono::milliseconds delay{0};
    int status = 503;
    std::string body = R"({"code":"","message":"Servicio no disponible","details":null,"hint":null})";
};

// A loopback HTTP proxy placed in front of the local stand-in, for the failures a real network brings:
// an answer lost after the write was applied, a stall, a refused connection, an error answer. Requests
// that no live rule matches pass through. Rules are tried in the order they were added.
class FaultProxy {
public:
    explicit FaultProxy(std::uint16_t upstreamPort);
    // From a base URL such as "http://127.0.0.1:5432"; only loopback targets are accepted.
    explicit FaultProxy(const std::string& upstreamUrl);

    std::string url() const { return _server.url(); }
    int port() const { return _server.port(); }

    // Keeps the client's connection open after a relayed answer, as a keep-alive server does: the client's next
    // request reuses it, so a connection dropped before any answer byte (forwardThenDrop) is one the client may
    // resend on its own, as libcurl does. Off: every relayed answer ends its connection.
    void keepConnections(bool keep = true) { _keepConnections = keep; }

    void addRule(FaultRule rule);
    void clearRules();
    // How many requests a rule (by its index in the order added) has acted on.
    int hits(std::size_t rule) const;
    // Every request the proxy received, in arrival order.
    std::vector<RecordedRequest> requests() const { return _server.requests(); }

    // Upper bound on a stall, so a test never hangs on a client without a time-out.
    static constexpr std::chrono::milliseconds stallLimit{20000};

private:
    struct LiveRule {
        FaultRule rule;
        int seen = 0;
        int applied = 0;
    };

    void handle(const RecordedRequest& request, ScriptedConnection& connection);
    // Sends the request to the stand-in on a fresh connection and returns the raw answer (empty on failure).
    std::string forward(const RecordedRequest& request) const;

    std::uint16_t _upstreamPort;
    mutable std::mutex _mutex;
    std::vector<LiveRule> _rules;
    std::atomic<bool> _keepConnections{false};
    ScriptedHttpServer _server;
};

// Runs `warmUp`, then `call`, on a thread of its own and rethrows here what `call` threw. The thread's libcurl
// handle reuses the connection `warmUp` left open (with `keepConnections`), so a connection dropped before any
// answer byte is one libcurl resends. A handle resends only a few times in its whole life, so each call that
// must be resent wants a thread of its own.
template <class WarmUp, class Call>
void onReusedConnection(WarmUp&& warmUp, Call&& call) {
    std::exception_ptr failure;
    std::thread thread([&] {
        try {
            warmUp();
            call();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    thread.join();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

} // namespace korvel::test
