/*
 * Serves HTTP over libmicrohttpd with one thread per connection, so that handlers and streams may
 * block. The library's callbacks collect a request in an Exchange: onRequestLine keeps the raw
 * target, begin judges the head and reserves room for the body, later calls append the body, and
 * answer runs the handler and queues its response. The connection guard is told of each of these
 * stages, and the body budgets limit the bytes held at one time. A streamed response is pulled by
 * readStream from an HttpStream, which other threads fill with send. Server shutdown sets a flag
 * that the waiting loops test.
 */
#include "localplatform/server/http_server.h"

#include <QDateTime>

#include <microhttpd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>

namespace korvel::localplatform {

namespace {

using Clock = std::chrono::steady_clock;

// How often a waiting stream or body looks whether its listener left or the server is stopping.
constexpr int kCheckMs = 500;

// Monotonic time for the keep-alive count, so that setting the system clock neither hastens nor
// delays it.
qint64 steadyMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now().time_since_epoch()).count();
}

// One request as it arrives: the raw target (still percent-encoded, each dialect decodes it its own way),
// then the head, then the body.
struct Exchange {
    HttpRequest request;
    // Set by the first onRequest call, which brings the head alone; the calls after it bring body
    // pieces or the end of the request.
    bool begun = false;
    qint64 length = 0;
    // Non-zero exactly while bytes are held in `budget`; releaseBody sets it back to zero so that
    // they are returned once.
    qint64 reserved = 0; // of the body budget
    BodyBudget* budget = nullptr;
    Clock::time_point bodyDeadline;
};

// The connection's entry with the guard, set when it opened.
ConnectionGuard::Connection* guarded(MHD_Connection* connection) {
    // The result is null when onConnection could not learn the socket and made no entry, so
    // callers test it before telling the guard anything.
    const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_SOCKET_CONTEXT);
    return info == nullptr ? nullptr : static_cast<ConnectionGuard::Connection*>(info->socket_context);
}

std::string sourceOf(const sockaddr* address) {
    // Admission and opening both name the source through this function, since the guard's count
    // for a source relies on equal text. Connections without an address share the empty name.
    return address == nullptr ? std::string() : QHostAddress(address).toString().toStdString();
}

bool knownMethod(const QByteArray& method) {
    static const std::array<QByteArray, 7> kMethods = {"GET", "HEAD", "POST", "PUT", "PATCH", "DELETE", "OPTIONS"};
    // The comparison is case-sensitive, as HTTP methods are: "get" is not known.
    return std::find(kMethods.begin(), kMethods.end(), method) != kMethods.end();
}

// What the library keeps for a streamed response.
struct StreamContext {
    std::shared_ptr<HttpStream> stream;
    // Points at the server's own flag, which outlives the stream because the server's destructor
    // stops the daemon first.
    const std::atomic<bool>* stopping;
    int fd;
    QByteArray pending; // taken from the stream, not yet given to the library
};

void splitTarget(const char* uri, HttpRequest& request) {
    const QByteArray target(uri);
    // The first '?' divides the target: "/a/b?x=1&y=?2" gives the path "/a/b" and the query
    // "x=1&y=?2".
    const qsizetype question = target.indexOf('?');
    request.path = question < 0 ? target : target.left(question);
    request.query = question < 0 ? QByteArray() : target.mid(question + 1);
}

MHD_Result collectHeader(void* headers, MHD_ValueKind, const char* name, const char* value) {
    // Names are lowered here because HttpRequest::header and the Content-Length loop compare them
    // exactly. Repeated headers are all kept, in order.
    static_cast<std::vector<std::pair<QByteArray, QByteArray>>*>(headers)->emplace_back(QByteArray(name).toLower(),
                                                                                        QByteArray(value));
    return MHD_YES;
}

MHD_Result queue(MHD_Connection* connection, const HttpResponse& response) {
    // The library must copy the body, because it sends it after this function has returned and the
    // caller's response is gone.
    MHD_Response* out = MHD_create_response_from_buffer(
        static_cast<size_t>(response.body.size()), const_cast<char*>(response.body.constData()), MHD_RESPMEM_MUST_COPY);
    if (out == nullptr) {
        return MHD_NO;
    }
    MHD_set_response_options(out, MHD_RF_SEND_KEEP_ALIVE_HEADER, MHD_RO_END);
    if (!response.contentType.isEmpty()) {
        MHD_add_response_header(out, "Content-Type", response.contentType.constData());
    }
    for (const auto& [name, value] : response.headers) {
        MHD_add_response_header(out, name.constData(), value.constData());
    }
    const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), out);
    // This drops only our own reference; a queued response lives on until the library has sent it.
    MHD_destroy_response(out);
    return queued;
}

MHD_Result refuse(MHD_Connection* connection, int status, const char* message) {
    // The message goes into the JSON text unescaped, so it must hold no quotes, backslashes or
    // control characters.
    return queue(connection, HttpResponse::json(status, QByteArray(R"({"error":")") + message + R"("})"));
}

bool peerLeft(int fd) {
    // Asks without waiting. POLLRDHUP also reports a client that closed just its sending side,
    // which therefore counts as having left.
    pollfd watched{fd, POLLRDHUP, 0};
    return ::poll(&watched, 1, 0) > 0 && (watched.revents & (POLLRDHUP | POLLHUP | POLLERR | POLLNVAL)) != 0;
}

void logLibrary(void*, const char* format, va_list arguments) {
    char text[512];
    const int length = std::vsnprintf(text, sizeof text, format, arguments);
    // vsnprintf returns the length the whole text would have had, so a message cut to fit the
    // buffer must not be indexed by it; the newline is removed from complete messages alone.
    if (length > 0 && static_cast<size_t>(length) < sizeof text && text[length - 1] == '\n') {
        text[length - 1] = '\0';
    }
    qWarning("korvel_localplatform: http: %s", text);
}

} // namespace

// The library's callbacks, which reach the server's and the streams' private parts.
struct HttpCallbacks {
    static void* onRequestLine(void*, const char* uri, MHD_Connection*) {
        // Owned by the request's context from here on and deleted in onCompleted.
        auto* exchange = new Exchange;
        splitTarget(uri, exchange->request);
        return exchange;
    }

    static MHD_Result onRequest(void* self, MHD_Connection* connection, const char* url, const char* method,
                                const char*, const char* upload, size_t* uploadSize, void** context) {
        auto& server = *static_cast<HttpServer*>(self);
        auto* exchange = static_cast<Exchange*>(*context);
        // Covers a request that comes without the context onRequestLine makes.
        if (exchange == nullptr) {
            exchange = new Exchange;
            splitTarget(url, exchange->request);
            *context = exchange;
        }
        if (!exchange->begun) {
            exchange->begun = true;
            exchange->request.method = method;
            // Returning without a queued response lets the library go on to the body; a refusal
            // queued in begin ends the request before the body is stored.
            return begin(server, connection, *exchange);
        }
        if (*uploadSize > 0) {
            // A body trickled in past its time is cut off (the library answers nothing mid-body).
            if (Clock::now() > exchange->bodyDeadline ||
                exchange->request.body.size() + static_cast<qint64>(*uploadSize) > exchange->length) {
                return MHD_NO;
            }
            exchange->request.body.append(upload, static_cast<qsizetype>(*uploadSize));
            *uploadSize = 0;
            return MHD_YES;
        }
        return answer(server, connection, *exchange);
    }

    static MHD_Result begin(HttpServer& server, MHD_Connection* connection, Exchange& exchange) {
        MHD_get_connection_values(connection, MHD_HEADER_KIND, collectHeader, &exchange.request.headers);
        // Without a check function, every request counts as credentialed and gets the server's
        // full body limit.
        const HeadVerdict verdict =
            server._check ? server._check(exchange.request) : HeadVerdict{true, server._limits.maxBodyBytes};
        if (ConnectionGuard::Connection* guard = guarded(connection)) {
            // Told before any refusal below, so that a refused request also leaves the Head phase
            // and answered can start the next head's deadline afresh.
            server._guard.headArrived(guard, verdict.credentialed);
        }
        if (!knownMethod(exchange.request.method)) {
            HttpResponse refused = HttpResponse::json(405, R"({"error":"method not allowed"})");
            refused.headers.emplace_back("Allow", "GET, HEAD, POST, PUT, PATCH, DELETE, OPTIONS");
            return queue(connection, refused);
        }
        // The budget needs the size before the first body byte, and a chunked body does not
        // announce one.
        if (!exchange.request.header("transfer-encoding").isEmpty()) {
            return refuse(connection, 411, "chunked request bodies are not accepted; send Content-Length");
        }
        QByteArray lengthText;
        for (const auto& [name, value] : exchange.request.headers) {
            if (name == "content-length") {
                // Equal repeats pass and differing ones are refused: "12" twice is read as 12,
                // while "12" and "13" give 400. A null text means that no such header has been met
                // yet.
                if (!lengthText.isNull() && value.trimmed() != lengthText) {
                    return refuse(connection, 400, "conflicting Content-Length headers");
                }
                lengthText = value.trimmed();
            }
        }
        bool ok = true;
        exchange.length = lengthText.isEmpty() ? 0 : lengthText.toLongLong(&ok);
        if (!ok || exchange.length < 0) {
            return refuse(connection, 400, "bad Content-Length");
        }
        // The smaller limit wins: a verdict may lower the server's limit for a request but cannot
        // raise it.
        if (exchange.length > std::min(verdict.maxBodyBytes, server._limits.maxBodyBytes)) {
            return refuse(connection, 413, "request body too large");
        }
        if (exchange.length > 0) {
            // Nothing more is read from this connection while it waits: TCP holds its client back.
            BodyBudget& budget = verdict.credentialed ? server._budget : server._uncredentialedBudget;
            if (!budget.take(exchange.length, server._limits.bodyMs, server._stopping)) {
                return refuse(connection, 503, "server busy; try again");
            }
            exchange.reserved = exchange.length;
            exchange.budget = &budget;
            // One allocation of the announced size, handed back whole when the exchange ends.
            exchange.request.body.reserve(static_cast<qsizetype>(exchange.length));
        }
        // Counted from after the wait for the budget, so time spent queueing does not shorten the
        // time the client has to send.
        exchange.bodyDeadline = Clock::now() + std::chrono::milliseconds(server._limits.bodyMs);
        return MHD_YES;
    }

    static MHD_Result answer(HttpServer& server, MHD_Connection* connection, Exchange& exchange) {
        if (ConnectionGuard::Connection* guard = guarded(connection)) {
            // From here the guard neither evicts the connection nor applies a head deadline,
            // however long the handler takes.
            server._guard.handling(guard);
        }
        if (const MHD_ConnectionInfo* info = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS)) {
            exchange.request.peer = QHostAddress(info->client_addr).toString().toUtf8();
        }
        HttpResponse response;
        try {
            response = server._handler(exchange.request);
        } catch (const std::exception& error) {
            qWarning("korvel_localplatform: %s %s failed: %s", exchange.request.method.constData(),
                     exchange.request.path.constData(), error.what());
            response = HttpResponse::json(500, R"({"error":"internal error"})");
        }
        // Given back before the answer is queued, since a stream could otherwise hold its
        // reservation for as long as its listener stays.
        releaseBody(server, exchange);
        if (!response.stream) {
            return queue(connection, response);
        }
        // A stream lives as long as its listener: no idle time-out.
        MHD_set_connection_option(connection, MHD_CONNECTION_OPTION_TIMEOUT, 0U);
        if (ConnectionGuard::Connection* guard = guarded(connection)) {
            server._guard.streaming(guard);
        }
        const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
        // The response owns the context and frees it through freeStream, whether it was sent or
        // could not be queued. Only when no response could be created must it be freed by hand, as
        // below.
        auto* context = new StreamContext{response.stream, &server._stopping, fd ? fd->connect_fd : -1, {}};
        MHD_Response* out =
            MHD_create_response_from_callback(MHD_SIZE_UNKNOWN, 16 * 1024, readStream, context, freeStream);
        if (out == nullptr) {
            freeStream(context);
            return MHD_NO;
        }
        // Sent as it comes, unchunked, and the connection closes at its end.
        MHD_set_response_options(out, MHD_RF_HTTP_1_0_COMPATIBLE_STRICT, MHD_RO_END);
        MHD_add_response_header(out, "Content-Type", response.stream->contentType().constData());
        MHD_add_response_header(out, "Cache-Control", "no-cache");
        const MHD_Result queued = MHD_queue_response(connection, static_cast<unsigned>(response.status), out);
        MHD_destroy_response(out);
        return queued;
    }

    static void releaseBody(HttpServer&, Exchange& exchange) {
        if (exchange.reserved > 0) {
            exchange.budget->give(exchange.reserved);
            exchange.reserved = 0;
        }
    }

    static void onCompleted(void* self, MHD_Connection* connection, void** context, MHD_RequestTerminationCode) {
        auto& server = *static_cast<HttpServer*>(self);
        // This runs for requests cut off midway too, so a reservation that answer never released
        // is returned here.
        if (auto* exchange = static_cast<Exchange*>(*context)) {
            releaseBody(server, *exchange);
            delete exchange;
            *context = nullptr;
        }
        if (ConnectionGuard::Connection* guard = guarded(connection)) {
            server._guard.answered(guard);
        }
    }

    static MHD_Result onAccept(void* self, const sockaddr* address, socklen_t) {
        // Admission only makes or finds room; the connection is counted when onConnection enters
        // it with opened.
        return static_cast<HttpServer*>(self)->_guard.admit(sourceOf(address)) ? MHD_YES : MHD_NO;
    }

    static void onConnection(void* self, MHD_Connection* connection, void** socketContext,
                             MHD_ConnectionNotificationCode code) {
        ConnectionGuard& guard = static_cast<HttpServer*>(self)->_guard;
        if (code == MHD_CONNECTION_NOTIFY_STARTED) {
            const MHD_ConnectionInfo* fd = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CONNECTION_FD);
            const MHD_ConnectionInfo* peer = MHD_get_connection_info(connection, MHD_CONNECTION_INFO_CLIENT_ADDRESS);
            *socketContext =
                fd == nullptr ? nullptr : guard.opened(fd->connect_fd, sourceOf(peer ? peer->client_addr : nullptr));
        } else if (*socketContext != nullptr) {
            // The entry is deleted here, so the context is cleared to leave no dangling pointer
            // for guarded to find.
            guard.closed(static_cast<ConnectionGuard::Connection*>(*socketContext));
            *socketContext = nullptr;
        }
    }

    // Runs on the connection's own thread, so it may wait for the next event.
    static ssize_t readStream(void* cls, uint64_t, char* buffer, size_t max) {
        auto& context = *static_cast<StreamContext*>(cls);
        // Returns to the library only with bytes or an end. Each empty turn lasts at most about
        // kCheckMs, after which the stopping flag and the peer are looked at again.
        while (context.pending.isEmpty()) {
            if (context.stopping->load()) {
                return MHD_CONTENT_READER_END_WITH_ERROR;
            }
            bool ended = false;
            context.pending = context.stream->take(kCheckMs, ended);
            if (context.pending.isEmpty() && ended) {
                return MHD_CONTENT_READER_END_OF_STREAM;
            }
            if (context.pending.isEmpty() && context.fd >= 0 && peerLeft(context.fd)) {
                return MHD_CONTENT_READER_END_WITH_ERROR;
            }
        }
        // What does not fit waits for the next call: 40000 pending bytes with room for 16384 go
        // out as 16384, 16384 and 7232.
        const size_t n = std::min(max, static_cast<size_t>(context.pending.size()));
        std::memcpy(buffer, context.pending.constData(), n);
        context.pending.remove(0, static_cast<qsizetype>(n));
        return static_cast<ssize_t>(n);
    }

    static void freeStream(void* cls) {
        auto* context = static_cast<StreamContext*>(cls);
        context->stream->finished();
        delete context;
    }
};

bool BodyBudget::take(qint64 bytes, int waitMs, const std::atomic<bool>& stopping) {
    std::unique_lock lock(_mutex);
    // A body larger than the whole limit is let in when nothing else is held, or it would never
    // fit. With a limit of 100 and 60 in use, a request for 50 waits until at most 50 are in use,
    // and one for 150 until none are.
    const auto fits = [&] { return bytes <= 0 || _inUse == 0 || _inUse + bytes <= _limit; };
    const auto deadline = Clock::now() + std::chrono::milliseconds(waitMs);
    while (!fits()) {
        if (stopping || Clock::now() >= deadline) {
            return false;
        }
        // The wait is cut into short pieces because stopping the server does not signal this
        // condition.
        _freed.wait_for(lock, std::chrono::milliseconds(kCheckMs));
    }
    _inUse += bytes;
    return true;
}

void BodyBudget::give(qint64 bytes) {
    {
        std::lock_guard lock(_mutex);
        _inUse -= bytes;
    }
    // All waiters are woken, since they ask for different sizes and the room may suit one but not
    // another.
    _freed.notify_all();
}

qint64 BodyBudget::inUse() const {
    std::lock_guard lock(_mutex);
    return _inUse;
}

HttpStream::HttpStream(QByteArray contentType, int keepAliveMs, QByteArray keepAlive)
    : _contentType(std::move(contentType)), _keepAliveMs(keepAliveMs), _keepAlive(std::move(keepAlive)),
      _lastSentMs(steadyMs()) {}

void HttpStream::send(const QByteArray& bytes) {
    {
        std::lock_guard lock(_mutex);
        // Bytes sent after a close or a drop are discarded, so senders need not know whether the
        // listener is still there.
        if (_dropped || _closing) {
            return;
        }
        if (_queued.size() + bytes.size() > kMaxBacklog) {
            // A listener that stops reading would have every later event kept for it: it is let go.
            qWarning("korvel_localplatform: an event stream fell %lld bytes behind; closing it",
                     static_cast<long long>(_queued.size()));
            _dropped = true;
            _queued.clear();
        } else {
            // Copied, never shared: an empty queue would otherwise take the sender's buffer, whose count the
            // connection's thread then drops inside Qt while the sender's thread still holds it.
            _queued.append(bytes.constData(), bytes.size());
        }
    }
    _ready.notify_all();
}

void HttpStream::close() {
    {
        std::lock_guard lock(_mutex);
        // Closing lets the bytes already queued go out first, unlike a drop, which ends the stream
        // at once.
        _closing = true;
    }
    _ready.notify_all();
}

void HttpStream::closeAt(qint64 epochMs, QByteArray last) {
    {
        std::lock_guard lock(_mutex);
        // Wall-clock time in milliseconds; zero means no end is planned. A second call replaces
        // both the time and the last bytes. The wake-up ends a wait when the time has already
        // passed; otherwise the waiting take looks at the new time when its own wait is over.
        _closeAtMs = epochMs;
        _last = std::move(last);
    }
    _ready.notify_all();
}

void HttpStream::onClosed(std::function<void()> callback) {
    std::lock_guard lock(_mutex);
    _onClosed = std::move(callback);
}

QByteArray HttpStream::take(int waitMs, bool& ended) {
    std::unique_lock lock(_mutex);
    const auto due = [this] { return _closeAtMs > 0 && QDateTime::currentMSecsSinceEpoch() >= _closeAtMs; };
    // Waits no longer than until the next keep-alive is owed: with waitMs 500, a keep-alive of
    // 15000 and the last bytes sent 14800 ms ago, it waits 200 ms.
    qint64 wait = std::min<qint64>(waitMs, std::max<qint64>(0, _lastSentMs + _keepAliveMs - steadyMs()));
    if (_closeAtMs > 0) {
        wait = std::min(wait, std::max<qint64>(0, _closeAtMs - QDateTime::currentMSecsSinceEpoch()));
    }
    _ready.wait_for(lock, std::chrono::milliseconds(wait),
                    [&] { return !_queued.isEmpty() || _closing || _dropped || due(); });
    if (_dropped) {
        ended = true;
        return {};
    }
    // Due once: the time is cleared so that the last bytes are added a single time, behind those
    // already queued.
    if (due()) {
        _queued += _last;
        _closing = true;
        _closeAtMs = 0;
    }
    // Sent only when nothing else is, because any bytes restart the count. A closing stream gets
    // none, or it would not run empty and end.
    if (_queued.isEmpty() && !_closing && steadyMs() - _lastSentMs >= _keepAliveMs) {
        _queued = _keepAlive;
    }
    QByteArray out;
    out.swap(_queued);
    if (!out.isEmpty()) {
        _lastSentMs = steadyMs();
    }
    // The end is reported on a call that has no bytes to give, so the final ones are handed out
    // first and the following call ends the stream.
    ended = _closing && out.isEmpty();
    return out;
}

void HttpStream::finished() {
    std::function<void()> callback;
    {
        std::lock_guard lock(_mutex);
        // From now on send drops its bytes instead of queueing them for a listener that is gone.
        _dropped = true;
        callback.swap(_onClosed);
    }
    // Called after the lock is released, so the callback may use this stream without deadlock. The
    // swap leaves nothing to call a second time.
    if (callback) {
        callback();
    }
}

HttpServer::HttpServer(HttpHandler handler, HttpLimits limits, HeadCheck check)
    : _handler(std::move(handler)), _limits(limits), _check(std::move(check)), _budget(limits.maxBodiesInFlight),
      _uncredentialedBudget(limits.maxUncredentialedBodiesInFlight),
      _guard({limits.maxConnections, limits.maxConnectionsPerSource, std::chrono::milliseconds(limits.headMs),
              std::chrono::seconds(limits.idleSeconds)}) {}

HttpServer::~HttpServer() {
    // Set before the daemon is stopped, because stopping waits for the connection threads, and
    // those inside a stream or a budget wait leave when they see the flag.
    _stopping = true;
    if (_daemon != nullptr) {
        MHD_stop_daemon(_daemon);
    }
}

bool HttpServer::listen(const QHostAddress& address, quint16 port) {
    // The stand-in serves this machine only.
    if (!address.isLoopback()) {
        qWarning("korvel_localplatform: %s is not a loopback address", qPrintable(address.toString()));
        return false;
    }
    sockaddr_storage bound{};
    unsigned flags = MHD_USE_THREAD_PER_CONNECTION | MHD_USE_POLL_INTERNAL_THREAD | MHD_USE_ERROR_LOG;
    if (address.protocol() == QAbstractSocket::IPv6Protocol) {
        auto& in6 = reinterpret_cast<sockaddr_in6&>(bound);
        in6.sin6_family = AF_INET6;
        in6.sin6_port = htons(port);
        const Q_IPV6ADDR bytes = address.toIPv6Address();
        std::memcpy(&in6.sin6_addr, &bytes, sizeof bytes);
        flags |= MHD_USE_IPv6;
    } else {
        auto& in4 = reinterpret_cast<sockaddr_in&>(bound);
        in4.sin_family = AF_INET;
        in4.sin_port = htons(port);
        in4.sin_addr.s_addr = htonl(address.toIPv4Address());
    }
    // The guard holds the cap; the library's own limit leaves room for connections it is closing.
    const unsigned libraryLimit = _limits.maxConnections + 64;
    _daemon = MHD_start_daemon(
        flags, port, &HttpCallbacks::onAccept, this, &HttpCallbacks::onRequest, this, MHD_OPTION_EXTERNAL_LOGGER,
        &logLibrary, nullptr, MHD_OPTION_SOCK_ADDR, &bound, MHD_OPTION_CONNECTION_LIMIT, libraryLimit,
        MHD_OPTION_LISTEN_BACKLOG_SIZE, _limits.maxConnections, MHD_OPTION_NOTIFY_CONNECTION,
        &HttpCallbacks::onConnection, this, MHD_OPTION_CONNECTION_MEMORY_LIMIT, _limits.connectionMemory,
        MHD_OPTION_CONNECTION_TIMEOUT, _limits.idleSeconds, MHD_OPTION_URI_LOG_CALLBACK, &HttpCallbacks::onRequestLine,
        this, MHD_OPTION_NOTIFY_COMPLETED, &HttpCallbacks::onCompleted, this, MHD_OPTION_END);
    if (_daemon == nullptr) {
        return false;
    }
    // Read back from the daemon, so that port 0 yields the port the system chose.
    _port = MHD_get_daemon_info(_daemon, MHD_DAEMON_INFO_BIND_PORT)->port;
    return true;
}

} // namespace korvel::localplatform
