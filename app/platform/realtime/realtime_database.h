#pragma once

#include "app/core/json/json.h"
#include "app/platform/http/http_client.h"
#include "app/platform/listener_registry.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace korvel::platform {

// How a listener keeps its stream alive.
struct ListenOptions {
    // The server sends a keep-alive every 30 s; this much silence counts as a dropped stream.
    std::chrono::milliseconds idleTimeout{60000};
    // Reconnecting waits this long after the first failure, doubling up to `maxBackoff`.
    std::chrono::milliseconds initialBackoff{1000};
    std::chrono::milliseconds maxBackoff{30000};
    // When given, replaces the doubling: the n-th failure in a row waits the n-th delay (the last repeats);
    // a stream that opened starts the list again.
    std::vector<std::chrono::milliseconds> retryDelays;
    // Callbacks are queued to this object's thread; without one they run on the listener's own thread.
    QObject* context = nullptr;
};

// The realtime JSON database over its REST form (`<path>.json`, `?auth=<ID token>`) and its event streams.
// Writes and reads are synchronous; `listen` keeps a local copy of a path up to date from `put` and `patch`
// events and hands the whole value to its callback after each change, reconnecting with back-off when the
// stream drops and asking for a fresh ID token when the server revokes the current one. Thread-safe; it
// must outlive the subscriptions it hands out.
class RealtimeDatabase {
public:
    // Gives the current ID token (a fresh one when `forceRefresh`), or nothing when signed out.
    using IdTokenProvider = std::function<std::optional<std::string>(bool forceRefresh)>;
    using ValueCallback = std::function<void(const core::json::Json& value)>;
    // A listener that cannot go on: "cancel" (reading is no longer allowed) or a refusal when opening.
    using ErrorCallback = std::function<void(const std::string& reason)>;

    // The path whose listeners receive the connection state (true or false) instead of data.
    static constexpr const char* kConnectedPath = ".info/connected";

    RealtimeDatabase(std::shared_ptr<HttpClient> http, std::string databaseUrl, IdTokenProvider idToken = {});
    ~RealtimeDatabase();

    void setIdTokenProvider(IdTokenProvider idToken);
    // Calls without an ID token fail at once (RealtimeException 401) instead of going out unsigned.
    void setRequireIdToken(bool require);
    void setTimeout(std::chrono::milliseconds timeout);

    core::json::Json get(const std::string& path) const;
    void set(const std::string& path, const core::json::Json& value) const;
    // Multi-path update: each key of `values` is a path relative to `path` ("items/l1/preparado").
    void update(const std::string& path, const core::json::Json& values) const;
    // Adds a child under a new time-ordered key and returns that key.
    std::string push(const std::string& path, const core::json::Json& value) const;
    void remove(const std::string& path) const;
    // The placeholder the server replaces with its clock in epoch milliseconds.
    static core::json::Json serverTimestamp();

    // Listens to a path (or to `kConnectedPath`); the first callback carries the current value.
    core::Subscription listen(const std::string& path, ValueCallback onValue, ErrorCallback onError = {},
                              ListenOptions options = {});

    // Whether the database is reachable: a stream is open, or (with none open) the last call got through.
    bool isConnected() const;

    // Removes `path` when this client goes offline (`goOffline` or destruction). The REST form has no
    // server-side hook, so a crash leaves the node behind; callers clean such nodes up at their next start.
    void onDisconnectRemove(const std::string& path);
    void cancelOnDisconnect(const std::string& path);
    // Runs the removals registered above.
    void goOffline();

    std::string urlFor(const std::string& path, const std::optional<std::string>& token) const;

private:
    class Listener;
    friend class Listener;

    core::json::Json call(HttpMethod method, const std::string& path,
                          const std::optional<core::json::Json>& body) const;
    std::optional<std::string> idToken(bool forceRefresh) const;
    void setRestReachable(bool reachable) const;
    void streamOpened() const;
    // `dropped`: the stream failed, rather than being stopped by its owner.
    void streamClosed(bool dropped) const;
    void notifyConnectionChange() const;
    void listenerStarted() const;
    void listenerEnded() const;

    std::shared_ptr<HttpClient> _http;
    std::string _baseUrl;
    mutable std::mutex _mutex;
    IdTokenProvider _idToken;
    std::chrono::milliseconds _timeout{15000};
    bool _requireIdToken = false;
    mutable int _openStreams = 0;
    mutable int _runningListeners = 0;
    // Every stream started here, so that none outlives this client (a listener reads it until it stops).
    std::vector<std::weak_ptr<Listener>> _listeners;
    mutable std::condition_variable _listenersDone;
    mutable bool _restReachable = false;
    mutable std::optional<bool> _lastReportedConnected;
    ListenerRegistry<core::json::Json> _connectionListeners;
    std::set<std::string> _onDisconnectRemovals;
};

} // namespace korvel::platform
