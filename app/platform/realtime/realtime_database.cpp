#include "app/platform/realtime/realtime_database.h"

#include "app/core/json/json_write.h"

#include "app/platform/http/json_body.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/realtime/event_stream_parser.h"
#include "app/platform/realtime/realtime_exception.h"
#include "app/platform/realtime/realtime_tree.h"

#include <QLoggingCategory>
#include <condition_variable>
#include <thread>

namespace korvel::platform {

namespace {

Q_LOGGING_CATEGORY(lcRealtime, "korvel.realtime", QtInfoMsg)

std::string errorText(const HttpResponse& response) {
    const auto body = core::json::Json::parse(response.body, nullptr, false);
    if (body.is_object() && body.contains("error")) {
        const auto& error = body["error"];
        if (error.is_string()) {
            return error.get<std::string>();
        }
        if (error.is_object() && error.contains("message") && error["message"].is_string()) {
            return error["message"].get<std::string>();
        }
    }
    return "Error de la base de datos en tiempo real";
}

} // namespace

// One event stream on one path, on its own thread, until stopped. The thread holds the listener alive,
// so a callback may end its own subscription.
class RealtimeDatabase::Listener : public std::enable_shared_from_this<Listener> {
public:
    Listener(const RealtimeDatabase& database, std::string path, ValueCallback onValue, ErrorCallback onError,
             ListenOptions options)
        : _database(database), _path(std::move(path)), _onValue(std::move(onValue)), _onError(std::move(onError)),
          _options(options), _delivery(options.context) {}

    void start() {
        _database.listenerStarted();
        std::lock_guard lock(_mutex);
        _thread = std::thread([self = shared_from_this()] {
            self->run();
            self->_database.listenerEnded();
        });
    }

    void stop() {
        _delivery.close();
        {
            std::lock_guard lock(_mutex);
            _stopped = true;
        }
        _wake.notify_all();
        _cancel.cancel();
        // Its subscription and the database going may both stop it, on two threads: one of them joins.
        std::thread thread;
        {
            std::lock_guard lock(_mutex);
            thread = std::move(_thread);
        }
        if (thread.joinable()) {
            if (thread.get_id() == std::this_thread::get_id()) {
                thread.detach(); // stopped from its own callback: it ends by itself
            } else {
                thread.join();
            }
        }
    }

private:
    enum class Ending {
        Dropped,
        Revoked,
        Cancelled
    };

    bool isStopped() {
        std::lock_guard lock(_mutex);
        return _stopped;
    }

    // Waits for the back-off, or less when stopped; false when stopped.
    bool pause(std::chrono::milliseconds delay) {
        std::unique_lock lock(_mutex);
        _wake.wait_for(lock, delay, [this] { return _stopped; });
        return !_stopped;
    }

    void reportError(const std::string& reason) {
        if (_onError) {
            _delivery.post([callback = _onError, reason] { callback(reason); });
        }
    }

    void deliver() {
        _delivery.post([callback = _onValue, value = _snapshot] { callback(value); });
    }

    // Applies one event; false ends the stream.
    bool handle(const ServerSentEvent& event, bool& opened, Ending& ending) {
        if (event.event == "put" || event.event == "patch") {
            const auto payload = core::json::Json::parse(event.data, nullptr, false);
            if (!payload.is_object() || !payload.contains("path") || !payload["path"].is_string()) {
                qCWarning(lcRealtime).noquote()
                    << "[RealtimeDatabase] evento ilegible ignorado:" << QString::fromStdString(event.event);
                return true;
            }
            const auto at = splitRealtimePath(payload["path"].get<std::string>());
            const auto& data = payload.contains("data") ? payload["data"] : core::json::Json();
            applyRealtimeEvent(_snapshot, event.event, at, data);
            if (!opened) {
                opened = true;
                _database.streamOpened();
            }
            deliver();
            return true;
        }
        if (event.event == "cancel") {
            ending = Ending::Cancelled;
            return false;
        }
        if (event.event == "auth_revoked") {
            ending = Ending::Revoked;
            return false;
        }
        return true; // keep-alive and anything new
    }

    void run() {
        auto backoff = _options.initialBackoff;
        std::size_t failures = 0;
        bool forceRefresh = false;
        int refusals = 0;
        while (!isStopped()) {
            HttpRequest request;
            request.url = _database.urlFor(_path, _database.idToken(forceRefresh));
            forceRefresh = false;
            request.setHeader("Accept", "text/event-stream");
            request.setHeader("Cache-Control", "no-cache");
            request.timeout = std::chrono::milliseconds::zero();
            request.connectTimeout = std::chrono::milliseconds(10000);
            request.idleTimeout = _options.idleTimeout;
            request.followRedirects = true;
            request.cancel = _cancel;

            EventStreamParser parser;
            bool opened = false;
            Ending ending = Ending::Dropped;
            std::optional<int> refusedStatus;
            std::string refusal;
            try {
                const HttpResponse response = _database._http->stream(request, [&](std::string_view bytes) {
                    for (const auto& event : parser.feed(bytes)) {
                        if (!handle(event, opened, ending)) {
                            return false;
                        }
                    }
                    return true;
                });
                if (!response.isSuccess()) {
                    refusedStatus = response.status;
                    refusal = errorText(response);
                }
            } catch (const NetworkException& error) {
                if (error.kind() == NetworkException::Kind::Cancelled) {
                    if (opened) {
                        _database.streamClosed(false);
                    }
                    return;
                }
            }
            if (opened) {
                _database.streamClosed(!isStopped());
                refusals = 0;
                backoff = _options.initialBackoff;
                failures = 0;
            }
            if (isStopped()) {
                return;
            }
            if (ending == Ending::Cancelled) {
                reportError("cancel");
                return;
            }
            if (ending == Ending::Revoked || (refusedStatus == 401 || refusedStatus == 403)) {
                // A fresh token at once; a second refusal in a row backs off like any failure.
                forceRefresh = true;
                if (refusals++ == 0) {
                    continue;
                }
                if (refusedStatus) {
                    reportError(refusal);
                }
            } else if (refusedStatus && *refusedStatus >= 400 && *refusedStatus < 500) {
                reportError(refusal);
            }
            const auto& delays = _options.retryDelays;
            const auto delay = delays.empty() ? backoff : delays[std::min(failures, delays.size() - 1)];
            ++failures;
            if (!pause(delay)) {
                return;
            }
            backoff = std::min(backoff * 2, _options.maxBackoff);
        }
    }

    const RealtimeDatabase& _database;
    const std::string _path;
    const ValueCallback _onValue;
    const ErrorCallback _onError;
    const ListenOptions _options;
    CallbackDelivery _delivery;
    CancelToken _cancel;
    core::json::Json _snapshot;
    std::mutex _mutex;
    std::condition_variable _wake;
    bool _stopped = false;
    std::thread _thread;
};

RealtimeDatabase::RealtimeDatabase(std::shared_ptr<HttpClient> http, std::string databaseUrl, IdTokenProvider idToken)
    : _http(std::move(http)), _baseUrl(withoutTrailingSlash(std::move(databaseUrl))), _idToken(std::move(idToken)) {}

RealtimeDatabase::~RealtimeDatabase() {
    try {
        goOffline();
    } catch (...) {
        // Leaving: an unreachable database keeps the node; nothing more can be done here.
    }
    // A subscription still held elsewhere would keep its stream reading this client after it went (and
    // reconnecting for ever once the server goes): stop those here. Stopping twice is harmless.
    std::vector<std::weak_ptr<Listener>> listeners;
    {
        std::lock_guard lock(_mutex);
        listeners.swap(_listeners);
    }
    for (const auto& weak : listeners) {
        if (const auto listener = weak.lock()) {
            listener->stop();
        }
    }
    // A listener stopped from its own callback ends on its own thread a moment later; wait for it.
    std::unique_lock lock(_mutex);
    _listenersDone.wait_for(lock, std::chrono::seconds(5), [this] { return _runningListeners == 0; });
}

void RealtimeDatabase::listenerStarted() const {
    std::lock_guard lock(_mutex);
    ++_runningListeners;
}

void RealtimeDatabase::listenerEnded() const {
    // Notified under the lock: the waiting destructor cannot finish before this call has.
    std::lock_guard lock(_mutex);
    --_runningListeners;
    _listenersDone.notify_all();
}

void RealtimeDatabase::setIdTokenProvider(IdTokenProvider idToken) {
    std::lock_guard lock(_mutex);
    _idToken = std::move(idToken);
}

void RealtimeDatabase::setRequireIdToken(bool require) {
    std::lock_guard lock(_mutex);
    _requireIdToken = require;
}

void RealtimeDatabase::setTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(_mutex);
    _timeout = timeout;
}

std::optional<std::string> RealtimeDatabase::idToken(bool forceRefresh) const {
    IdTokenProvider provider;
    {
        std::lock_guard lock(_mutex);
        provider = _idToken;
    }
    if (!provider) {
        return std::nullopt;
    }
    try {
        return provider(forceRefresh);
    } catch (const std::exception& error) {
        // Without a token the server refuses and the caller reports that; the reason goes to the log.
        qCWarning(lcRealtime).noquote() << "[RealtimeDatabase] sin token de acceso:" << error.what();
        return std::nullopt;
    }
}

std::string RealtimeDatabase::urlFor(const std::string& path, const std::optional<std::string>& token) const {
    std::string url = _baseUrl + "/";
    bool first = true;
    for (const auto& segment : splitRealtimePath(path)) {
        if (!first) {
            url += '/';
        }
        url += percentEncode(segment);
        first = false;
    }
    url += ".json";
    if (token && !token->empty()) {
        url += "?auth=" + percentEncode(*token);
    }
    return url;
}

core::json::Json RealtimeDatabase::call(HttpMethod method, const std::string& path,
                                        const std::optional<core::json::Json>& body) const {
    std::chrono::milliseconds timeout;
    bool required = false;
    {
        std::lock_guard lock(_mutex);
        timeout = _timeout;
        required = _requireIdToken;
    }
    for (int attempt = 0;; ++attempt) {
        const auto token = idToken(attempt > 0);
        if (required && (!token || token->empty())) {
            throw RealtimeException(401, QStringLiteral("Sin sesión para la base de datos en tiempo real"));
        }
        HttpRequest request;
        request.method = method;
        request.url = urlFor(path, token);
        request.timeout = timeout;
        request.followRedirects = true;
        if (body) {
            request.setHeader("Content-Type", "application/json");
            request.body = core::json::dump(*body);
        }
        HttpResponse response;
        try {
            response = _http->send(request);
        } catch (const NetworkException& error) {
            if (error.kind() != NetworkException::Kind::Cancelled) {
                setRestReachable(false);
            }
            throw;
        }
        setRestReachable(true);
        if (response.status == 401 && attempt == 0) {
            continue; // the token expired between asking and sending: once more with a fresh one
        }
        if (!response.isSuccess()) {
            throw RealtimeException(response.status, QString::fromStdString(errorText(response)));
        }
        return parseJsonBody(response);
    }
}

core::json::Json RealtimeDatabase::get(const std::string& path) const {
    return call(HttpMethod::Get, path, std::nullopt);
}

void RealtimeDatabase::set(const std::string& path, const core::json::Json& value) const {
    call(HttpMethod::Put, path, value);
}

void RealtimeDatabase::update(const std::string& path, const core::json::Json& values) const {
    if (!values.is_object()) {
        throw core::InvalidArgumentError(QStringLiteral("update necesita un objeto de rutas y valores"));
    }
    call(HttpMethod::Patch, path, values);
}

std::string RealtimeDatabase::push(const std::string& path, const core::json::Json& value) const {
    const auto answer = call(HttpMethod::Post, path, value);
    if (!answer.is_object() || !answer.contains("name") || !answer["name"].is_string()) {
        throw ResponseFormatException(QStringLiteral("La base de datos no devolvió la clave del nuevo nodo"));
    }
    return answer["name"].get<std::string>();
}

void RealtimeDatabase::remove(const std::string& path) const {
    call(HttpMethod::Delete, path, std::nullopt);
}

core::json::Json RealtimeDatabase::serverTimestamp() {
    return {{".sv", "timestamp"}};
}

core::Subscription RealtimeDatabase::listen(const std::string& path, ValueCallback onValue, ErrorCallback onError,
                                            ListenOptions options) {
    if (splitRealtimePath(path) == splitRealtimePath(kConnectedPath)) {
        return _connectionListeners.add(std::move(onValue), options.context, isConnected());
    }
    auto listener = std::make_shared<Listener>(*this, path, std::move(onValue), std::move(onError), options);
    {
        std::lock_guard lock(_mutex);
        std::erase_if(_listeners, [](const std::weak_ptr<Listener>& l) { return l.expired(); });
        _listeners.push_back(listener);
    }
    listener->start();
    return core::Subscription([listener] { listener->stop(); });
}

bool RealtimeDatabase::isConnected() const {
    std::lock_guard lock(_mutex);
    return _openStreams > 0 || _restReachable;
}

void RealtimeDatabase::setRestReachable(bool reachable) const {
    {
        std::lock_guard lock(_mutex);
        _restReachable = reachable;
    }
    notifyConnectionChange();
}

void RealtimeDatabase::streamOpened() const {
    {
        std::lock_guard lock(_mutex);
        ++_openStreams;
        _restReachable = true;
    }
    notifyConnectionChange();
}

void RealtimeDatabase::streamClosed(bool dropped) const {
    {
        std::lock_guard lock(_mutex);
        --_openStreams;
        _restReachable = !dropped;
    }
    notifyConnectionChange();
}

void RealtimeDatabase::notifyConnectionChange() const {
    bool connected = false;
    {
        std::lock_guard lock(_mutex);
        connected = _openStreams > 0 || _restReachable;
        if (_lastReportedConnected == connected) {
            return;
        }
        _lastReportedConnected = connected;
    }
    _connectionListeners.notify(connected);
}

void RealtimeDatabase::onDisconnectRemove(const std::string& path) {
    std::lock_guard lock(_mutex);
    _onDisconnectRemovals.insert(path);
}

void RealtimeDatabase::cancelOnDisconnect(const std::string& path) {
    std::lock_guard lock(_mutex);
    _onDisconnectRemovals.erase(path);
}

void RealtimeDatabase::goOffline() {
    std::set<std::string> removals;
    {
        std::lock_guard lock(_mutex);
        removals.swap(_onDisconnectRemovals);
    }
    for (const auto& path : removals) {
        remove(path);
    }
}

} // namespace korvel::platform
