/*
 * Stands between an HTTP client and a loopback server and spoils chosen exchanges on the way. Each
 * request the embedded server parses arrives in `handle`, which picks at most one rule under the
 * mutex, then acts on a copy of it with the lock released. Modes that need the backend call
 * `forward`, which opens a fresh socket per request and reads until the peer closes. `relayed`
 * then rewrites the answer's head to suit the client's side of the connection. Rules and their
 * counters are shared between the test and the code serving requests, so they are touched only
 * under `_mutex`.
 */
#include "tests/support/fault_proxy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <stdexcept>
#include <thread>

namespace korvel::test {

namespace {

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::uint16_t loopbackPortOf(const std::string& url) {
    const std::string prefix = "http://127.0.0.1:";
    if (url.rfind(prefix, 0) != 0) {
        throw std::invalid_argument("FaultProxy only fronts 127.0.0.1: " + url);
    }
    return static_cast<std::uint16_t>(std::stoi(url.substr(prefix.size())));
}

bool matches(const FaultMatch& match, const RecordedRequest& request) {
    // An absent part matches anything, so an empty `FaultMatch` catches every request.
    if (match.method && *match.method != request.method) {
        return false;
    }
    if (match.pathContains && request.path().find(*match.pathContains) == std::string::npos) {
        return false;
    }
    if (match.queryContains && request.query().find(*match.queryContains) == std::string::npos) {
        return false;
    }
    if (match.bodyContains && request.body.find(*match.bodyContains) == std::string::npos) {
        return false;
    }
    return true;
}

// The stand-in's answer as the client gets it: marked as the end of the connection, or, when the connection
// stays open, without that mark and with its length, so the client can tell where the answer ends.
std::string relayed(std::string answer, bool keepConnection) {
    const auto headEnd = answer.find("\r\n\r\n");
    if (headEnd == std::string::npos) {
        // Without a complete head there is nothing to rewrite, so the bytes go on as they came.
        return answer;
    }
    std::string head = answer.substr(0, headEnd);
    const std::string body = answer.substr(headEnd + 4);
    if (!keepConnection) {
        if (lower(head).find("\r\nconnection: close") == std::string::npos) {
            head += "\r\nConnection: close";
        }
        return head + "\r\n\r\n" + body;
    }
    // Rebuilds the head line by line without the connection headers, which described the upstream
    // socket and not the client's. The last line has no line end after it: `find` gives npos,
    // `min` turns that into the head's size, and `start` then passes it and ends the loop.
    std::string kept;
    bool sized = false;
    std::size_t start = 0;
    while (start <= head.size()) {
        const auto end = std::min(head.find("\r\n", start), head.size());
        const std::string line = head.substr(start, end - start);
        const std::string name = lower(line.substr(0, line.find(':')));
        if (name != "connection" && name != "keep-alive") {
            kept += (kept.empty() ? "" : "\r\n") + line;
        }
        sized = sized || name == "content-length" || name == "transfer-encoding";
        start = end + 2;
    }
    // The upstream marked the end by closing; on a connection that stays open the client would
    // wait for more unless told the length.
    if (!sized) {
        kept += "\r\nContent-Length: " + std::to_string(body.size());
    }
    return kept + "\r\n\r\n" + body;
}

} // namespace

// `_server` is the last member declared, so the mutex and the rules exist before it can call
// `handle` and outlive it on destruction.
FaultProxy::FaultProxy(std::uint16_t upstreamPort)
    : _upstreamPort(upstreamPort),
      _server([this](const RecordedRequest& request, ScriptedConnection& connection) { handle(request, connection); }) {
}

FaultProxy::FaultProxy(const std::string& upstreamUrl) : FaultProxy(loopbackPortOf(upstreamUrl)) {}

void FaultProxy::addRule(FaultRule rule) {
    std::lock_guard lock(_mutex);
    _rules.push_back(LiveRule{std::move(rule)});
}

void FaultProxy::clearRules() {
    std::lock_guard lock(_mutex);
    _rules.clear();
}

// Indexes restart at 0 after `clearRules`; one that is out of range counts as no hits.
int FaultProxy::hits(std::size_t rule) const {
    std::lock_guard lock(_mutex);
    return rule < _rules.size() ? _rules[rule].applied : 0;
}

void FaultProxy::handle(const RecordedRequest& request, ScriptedConnection& connection) {
    // With no live rule matching, this stays at its default mode, `pass`.
    FaultRule chosen;
    {
        // Held only while choosing: a stall or a delay under the lock would block `addRule`,
        // `hits` and other requests.
        std::lock_guard lock(_mutex);
        for (LiveRule& live : _rules) {
            const bool spent = live.rule.times >= 0 && live.applied >= live.rule.times;
            if (spent || !matches(live.rule.match, request)) {
                continue;
            }
            // With `skip` 1 and `times` 1, the first match finds `seen` 0 and goes on to later
            // rules, the second is acted on, and the third finds the rule spent.
            if (live.seen++ < live.rule.skip) {
                continue;
            }
            ++live.applied;
            chosen = live.rule;
            break;
        }
    }
    switch (chosen.mode) {
    case FaultMode::refuse:
        connection.close();
        return;
    case FaultMode::stall:
        connection.waitClosed(stallLimit);
        connection.close();
        return;
    case FaultMode::canned:
        connection.respond(chosen.status, chosen.body);
        return;
    case FaultMode::forwardThenDrop:
        forward(request);
        connection.close();
        return;
    case FaultMode::delay:
        std::this_thread::sleep_for(chosen.delay);
        break;
    case FaultMode::pass:
        break;
    }
    const std::string answer = forward(request);
    // Nothing came back from the backend, so the client sees a closed connection and no made-up
    // answer.
    if (answer.empty()) {
        connection.close();
        return;
    }
    // Read once, so the head sent and the closing below agree even if the setting changes in
    // between.
    const bool keep = _keepConnections;
    connection.write(relayed(answer, keep));
    if (!keep) {
        connection.close();
    }
}

std::string FaultProxy::forward(const RecordedRequest& request) const {
    const int socket = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(_upstreamPort);
    if (::connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        ::close(socket);
        return {};
    }
    std::string out = request.method + " " + request.target + " HTTP/1.1\r\n";
    for (const auto& [name, value] : request.headers) {
        const std::string key = lower(name);
        // These are replaced below: the length comes from the recorded body, and "close" makes the
        // upstream end the stream, which is what stops the reading loop.
        if (key == "connection" || key == "keep-alive" || key == "content-length") {
            continue;
        }
        out += name + ": " + value + "\r\n";
    }
    out += "Content-Length: " + std::to_string(request.body.size()) + "\r\nConnection: close\r\n\r\n" + request.body;
    std::string_view pending = out;
    while (!pending.empty()) {
        // `send` may take only part of the text, hence the loop; MSG_NOSIGNAL turns a peer that
        // has gone into an error return where SIGPIPE would end the test process.
        const ssize_t n = ::send(socket, pending.data(), pending.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            ::close(socket);
            return {};
        }
        pending.remove_prefix(static_cast<size_t>(n));
    }
    std::string answer;
    char chunk[16384];
    for (;;) {
        const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) {
            break;
        }
        answer.append(chunk, static_cast<size_t>(n));
    }
    ::close(socket);
    return answer;
}

} // namespace korvel::test
