/*
 * Serves scripted HTTP over plain loopback sockets: one thread accepts, and each accepted
 * connection gets its own thread that reads a request, records it, then runs the test's handler to
 * answer. The request list, connection list and thread list share one mutex, while each
 * connection's closed flag is atomic so that other threads can end it. Closing a connection only
 * shuts its socket down; the descriptor itself is released in the server's destructor, after the
 * threads have been joined.
 */
#include "tests/support/scripted_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstring>

namespace korvel::test {

namespace {

std::string lower(std::string text) {
    // The unsigned char parameter matters: `std::tolower` is undefined for negative values, which
    // a plain char can hold.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string reason(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 201:
        return "Created";
    case 204:
        return "No Content";
    case 307:
        return "Temporary Redirect";
    case 400:
        return "Bad Request";
    case 401:
        return "Unauthorized";
    case 403:
        return "Forbidden";
    case 404:
        return "Not Found";
    case 409:
        return "Conflict";
    case 500:
        return "Internal Server Error";
    case 502:
        return "Bad Gateway";
    default:
        // Codes not listed still give a valid status line, for example "HTTP/1.1 503 Status".
        return "Status";
    }
}

// Reads one request; false when the connection closed first.
bool readRequest(int socket, std::string& buffer, RecordedRequest& request) {
    char chunk[8192];
    // `buffer` outlives the call: one recv may bring the start of the next request, so the search
    // begins with the bytes left from the previous one.
    auto headerEnd = buffer.find("\r\n\r\n");
    while (headerEnd == std::string::npos) {
        const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<size_t>(n));
        headerEnd = buffer.find("\r\n\r\n");
    }
    const std::string head = buffer.substr(0, headerEnd);
    buffer.erase(0, headerEnd + 4);
    size_t lineEnd = head.find("\r\n");
    const std::string requestLine = head.substr(0, lineEnd);
    const auto firstSpace = requestLine.find(' ');
    const auto secondSpace = requestLine.find(' ', firstSpace + 1);
    request.method = requestLine.substr(0, firstSpace);
    request.target = requestLine.substr(firstSpace + 1, secondSpace - firstSpace - 1);
    size_t contentLength = 0;
    // The last header line has no CRLF inside `head`, so `lineEnd` becomes npos there, the line
    // runs to the end and the loop stops. A request without headers skips the loop.
    while (lineEnd != std::string::npos) {
        const size_t start = lineEnd + 2;
        lineEnd = head.find("\r\n", start);
        const std::string line = head.substr(start, lineEnd == std::string::npos ? std::string::npos : lineEnd - start);
        const auto colon = line.find(':');
        if (colon == std::string::npos) {
            continue;
        }
        std::string value = line.substr(colon + 1);
        // A blank value finds no non-space character, so the erase runs to the end and leaves it
        // empty.
        value.erase(0, value.find_first_not_of(' '));
        request.headers.emplace_back(line.substr(0, colon), value);
        if (lower(line.substr(0, colon)) == "content-length") {
            contentLength = std::stoul(value);
        }
    }
    while (buffer.size() < contentLength) {
        const ssize_t n = ::recv(socket, chunk, sizeof chunk, 0);
        if (n <= 0) {
            return false;
        }
        buffer.append(chunk, static_cast<size_t>(n));
    }
    request.body = buffer.substr(0, contentLength);
    // With Content-Length 5 and 8 bytes buffered, the body takes 5 and the other 3 stay for the
    // next request.
    buffer.erase(0, contentLength);
    return true;
}

} // namespace

// The zeroed address asks for port 0, so the kernel picks a free one and getsockname reads it
// back. Nothing reserves it after the close, so use it promptly.
std::uint16_t freeLoopbackPort() {
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(probe);
    return ntohs(address.sin_port);
}

// Names match without regard to case and the first match wins; a header sent empty gives an empty
// string, not nullopt.
std::optional<std::string> RecordedRequest::header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (lower(key) == lower(std::string(name))) {
            return value;
        }
    }
    return std::nullopt;
}

std::string RecordedRequest::query() const {
    const auto mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

void ScriptedConnection::write(std::string_view bytes) {
    while (!bytes.empty() && !_closed) {
        // send may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
        // gone peer into an error instead of a SIGPIPE that would end the test program.
        const ssize_t n = ::send(_socket, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (n <= 0) {
            _closed = true;
            return;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

// Content-Length is always the true body size, and `headers` are added after the two standard ones
// without replacing them. An answer that lies about its length has to go through `write`.
void ScriptedConnection::respond(int status, const std::string& body, const std::string& contentType,
                                 const std::vector<std::pair<std::string, std::string>>& headers) {
    std::string head = "HTTP/1.1 " + std::to_string(status) + " " + reason(status) + "\r\n";
    head += "Content-Type: " + contentType + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
    for (const auto& [name, value] : headers) {
        head += name + ": " + value + "\r\n";
    }
    write(head + "\r\n" + body);
}

void ScriptedConnection::startEventStream() {
    write("HTTP/1.1 200 OK\r\nContent-Type: text/event-stream\r\nCache-Control: no-cache\r\nConnection: close\r\n\r\n");
}

// The blank line ends the event, so `data` must be a single line.
void ScriptedConnection::sendEvent(const std::string& event, const std::string& data) {
    write("event: " + event + "\ndata: " + data + "\n\n");
}

void ScriptedConnection::close() {
    // The exchange lets only the first caller shut the socket down. The shutdown also wakes a recv
    // blocked in the serving thread, which closing the descriptor would not reliably do.
    if (!_closed.exchange(true)) {
        ::shutdown(_socket, SHUT_RDWR);
    }
}

bool ScriptedConnection::waitClosed(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!_closed && std::chrono::steady_clock::now() < deadline) {
        pollfd descriptor{_socket, POLLIN, 0};
        // The short 20 ms poll lets the loop notice a close made by another thread, as well as the
        // deadline.
        if (::poll(&descriptor, 1, 20) > 0) {
            char byte;
            // Peeking leaves any byte of a following request in place for `readRequest`; a result
            // of 0 means the peer has closed.
            if (::recv(_socket, &byte, 1, MSG_PEEK | MSG_DONTWAIT) <= 0) {
                _closed = true;
            }
        }
    }
    return _closed;
}

ScriptedHttpServer::ScriptedHttpServer(Handler handler) : _handler(std::move(handler)) {
    _listener = ::socket(AF_INET, SOCK_STREAM, 0);
    int yes = 1;
    ::setsockopt(_listener, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    ::bind(_listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(_listener, 64);
    socklen_t length = sizeof address;
    ::getsockname(_listener, reinterpret_cast<sockaddr*>(&address), &length);
    _port = ntohs(address.sin_port);
    // Started last, once the port is known and the socket listens; clients that connect earlier
    // wait in the backlog.
    _acceptThread = std::thread([this] { acceptLoop(); });
}

ScriptedHttpServer::~ScriptedHttpServer() {
    _stopping = true;
    ::shutdown(_listener, SHUT_RDWR);
    ::close(_listener);
    // Joining the acceptor first means no connection or thread can be added after the lists are
    // walked below.
    _acceptThread.join();
    dropConnections();
    std::vector<std::thread> threads;
    {
        std::lock_guard lock(_mutex);
        // The threads are joined outside the lock because `serve` takes it to record a request. A
        // handler must return once its connection closes, or the join never ends.
        threads.swap(_threads);
    }
    for (auto& thread : threads) {
        thread.join();
    }
    std::lock_guard lock(_mutex);
    for (const auto& connection : _connections) {
        ::close(connection->_socket);
    }
}

void ScriptedHttpServer::acceptLoop() {
    while (!_stopping) {
        pollfd descriptor{_listener, POLLIN, 0};
        if (::poll(&descriptor, 1, 50) <= 0) {
            continue;
        }
        const int socket = ::accept(_listener, nullptr, nullptr);
        if (socket < 0) {
            continue;
        }
        auto connection = std::make_shared<ScriptedConnection>(socket);
        std::lock_guard lock(_mutex);
        _connections.push_back(connection);
        _threads.emplace_back([this, connection] { serve(connection); });
    }
}

void ScriptedHttpServer::serve(const std::shared_ptr<ScriptedConnection>& connection) {
    std::string buffer;
    while (!connection->isClosed() && !_stopping) {
        RecordedRequest request;
        if (!readRequest(connection->_socket, buffer, request)) {
            connection->_closed = true;
            return;
        }
        {
            std::lock_guard lock(_mutex);
            // Recorded before the handler runs, so a test can see a request whose answer is still
            // stalled. The lock is already released by then, letting the handler call
            // `requests()`.
            _requests.push_back(request);
        }
        _handler(request, *connection);
    }
}

std::vector<RecordedRequest> ScriptedHttpServer::requests() const {
    std::lock_guard lock(_mutex);
    return _requests;
}

std::size_t ScriptedHttpServer::requestCount() const {
    std::lock_guard lock(_mutex);
    return _requests.size();
}

// The count runs from the server's start, not from this call. The last check after the deadline
// makes a zero timeout still test once.
bool ScriptedHttpServer::waitForRequests(std::size_t count, std::chrono::milliseconds timeout) const {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        if (requestCount() >= count) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return requestCount() >= count;
}

void ScriptedHttpServer::dropConnections() {
    std::lock_guard lock(_mutex);
    for (const auto& connection : _connections) {
        connection->close();
    }
}

} // namespace korvel::test
