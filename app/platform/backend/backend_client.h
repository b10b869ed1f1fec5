#pragma once

#include "app/core/json/json.h"
#include "app/platform/backend/backend_query.h"
#include "app/platform/http/http_client.h"
#include "app/platform/http/json_body.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace korvel::platform {

// Writes a request's headers over the ones it already holds, so that a request kept between calls reuses their
// strings' room; `done` drops the ones a longer list before left behind.
class HeaderWriter {
public:
    explicit HeaderWriter(HttpHeaders& headers) : _headers(headers) {}
    // The value is `value` followed by `more`.
    void put(std::string_view name, std::string_view value, std::string_view more = {});
    void done() { _headers.resize(_written); }

private:
    HttpHeaders& _headers;
    std::size_t _written = 0;
};

// The backend's tables and stored procedures over its REST dialect (`/rest/v1/<table>`, `/rest/v1/rpc/<fn>`).
// Every request carries the API key and a bearer token asked of the token hook at that moment (the anonymous
// key when the hook has none). Safe to share between threads.
class BackendClient {
public:
    using AccessTokenHook = std::function<std::optional<std::string>()>;

    BackendClient(std::shared_ptr<HttpClient> http, std::string supabaseUrl, std::string anonKey,
                  AccessTokenHook accessToken = {});

    void setAccessTokenHook(AccessTokenHook accessToken);
    void setDefaultTimeout(std::chrono::milliseconds timeout);

    // A query on one table; see BackendQuery for the forms.
    BackendQuery from(const std::string& table) const;

    // Calls a stored procedure with named arguments; returns its answer (object, array, scalar, or null for
    // a procedure without result). A zero time-out means the default.
    core::json::Json rpc(const std::string& function, const core::json::Json& args = core::json::Json::object(),
                         std::chrono::milliseconds timeout = std::chrono::milliseconds::zero()) const;
    // The same call's answer unread, for a caller that reads its rows in place; throws as `send`.
    HttpResponse rpcAnswer(const std::string& function, const core::json::Json& args,
                           std::chrono::milliseconds timeout = std::chrono::milliseconds::zero()) const;

    // Sends a request built by a query: adds the key and token headers and the default time-out when the
    // request has none; throws BackendException for an answer of 400 or more, NetworkException when the
    // backend cannot be reached.
    HttpResponse send(HttpRequest request) const;
    // The same for a request whose own headers `writer` wrote: the key and token go through it too, before the
    // caller's `done`.
    void addCredentials(HttpRequest& request, HeaderWriter& writer) const;
    // Sends a request that carries its key and token already; throws as `send`.
    HttpResponse sendWritten(const HttpRequest& request) const;

    std::string tableUrl(const std::string& table, std::size_t room = 0) const;
    void appendTableUrl(std::string& url, const std::string& table) const;

private:
    // The token to send, or nothing for the anonymous key; sets the default time-out when the request has none.
    std::optional<std::string> tokenFor(HttpRequest& request) const;

    std::shared_ptr<HttpClient> _http;
    std::string _restUrl;
    std::string _anonKey;
    mutable std::mutex _mutex;
    // Shared, so a call takes a reference under the lock instead of copying the hook and what it holds.
    std::shared_ptr<const AccessTokenHook> _accessToken;
    // For a call that sets none: short, so a stalled backend never holds a caller for long.
    std::chrono::milliseconds _defaultTimeout{10000};
};

} // namespace korvel::platform
