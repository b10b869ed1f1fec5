/*
 * Sends REST calls to the backend with the API key and a bearer token on them. Two paths lead to
 * `sendWritten`, which turns a failed status into an exception: `send` adds the credentials to a
 * finished request, while `addCredentials` writes them through a `HeaderWriter` into a request
 * that is being reused. Both ask `tokenFor` first. The mutex guards the token hook and the default
 * time-out; the URL, key and HTTP client are set in the constructor and not changed after, so they
 * are read without it.
 */
#include "app/platform/backend/backend_client.h"

#include "app/core/json/json_write.h"

#include "app/platform/backend/backend_exception.h"

namespace korvel::platform {

void HeaderWriter::put(std::string_view name, std::string_view value, std::string_view more) {
    // Headers are matched by position, not by name: the n-th `put` overwrites the n-th entry,
    // whatever it held. `value` and `more` must not point into that entry, since it is rewritten
    // while they are read.
    if (_written < _headers.size()) {
        auto& [existingName, existingValue] = _headers[_written];
        existingName.assign(name);
        existingValue.reserve(value.size() + more.size());
        existingValue.assign(value).append(more);
    } else {
        std::string text;
        text.reserve(value.size() + more.size());
        text.append(value).append(more);
        _headers.emplace_back(std::string(name), std::move(text));
    }
    ++_written;
}

BackendClient::BackendClient(std::shared_ptr<HttpClient> http, std::string supabaseUrl, std::string anonKey,
                             AccessTokenHook accessToken)
    : _http(std::move(http)), _anonKey(std::move(anonKey)),
      _accessToken(std::make_shared<const AccessTokenHook>(std::move(accessToken))) {
    _restUrl = withoutTrailingSlash(std::move(supabaseUrl)) + "/rest/v1";
}

void BackendClient::setAccessTokenHook(AccessTokenHook accessToken) {
    auto hook = std::make_shared<const AccessTokenHook>(std::move(accessToken));
    std::lock_guard lock(_mutex);
    _accessToken = std::move(hook);
}

void BackendClient::setDefaultTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(_mutex);
    _defaultTimeout = timeout;
}

// The query keeps a pointer to this client, so the client must outlive it.
BackendQuery BackendClient::from(const std::string& table) const {
    return {*this, table};
}

std::string BackendClient::tableUrl(const std::string& table, std::size_t room) const {
    // Room for the query that follows, so the URL is built in one allocation.
    std::string url;
    url.reserve(_restUrl.size() + 1 + table.size() + room);
    appendTableUrl(url, table);
    return url;
}

void BackendClient::appendTableUrl(std::string& url, const std::string& table) const {
    url += _restUrl;
    url += '/';
    appendPercentEncoded(url, table);
}

core::json::Json BackendClient::rpc(const std::string& function, const core::json::Json& args,
                                    std::chrono::milliseconds timeout) const {
    return parseJsonBody(rpcAnswer(function, args, timeout));
}

HttpResponse BackendClient::rpcAnswer(const std::string& function, const core::json::Json& args,
                                      std::chrono::milliseconds timeout) const {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = _restUrl + "/rpc/" + percentEncode(function);
    request.setHeader("Accept", "application/json");
    request.setHeader("Content-Type", "application/json");
    // Null arguments are sent as `{}`, so the body is still a JSON object.
    request.body = core::json::dump(args.is_null() ? core::json::Json::object() : args);
    request.timeout = timeout;
    return send(std::move(request));
}

std::optional<std::string> BackendClient::tokenFor(HttpRequest& request) const {
    std::shared_ptr<const AccessTokenHook> accessToken;
    {
        std::lock_guard lock(_mutex);
        accessToken = _accessToken;
        if (request.timeout.count() <= 0) {
            request.timeout = _defaultTimeout;
        }
    }
    std::optional<std::string> token;
    if (*accessToken) {
        // Called after the lock is released: the hook may itself use this client, and locking the
        // mutex twice on one thread would deadlock. The local reference keeps the hook alive if
        // another thread replaces it meanwhile.
        token = (*accessToken)();
    }
    // An empty token counts as none, otherwise the header would be a bare "Bearer " instead of
    // falling back to the anonymous key.
    if (token && token->empty()) {
        token.reset();
    }
    return token;
}

HttpResponse BackendClient::send(HttpRequest request) const {
    const std::optional<std::string> token = tokenFor(request);
    request.setHeader("apikey", _anonKey);
    request.setHeader("Authorization", "Bearer " + (token ? *token : _anonKey));
    return sendWritten(request);
}

void BackendClient::addCredentials(HttpRequest& request, HeaderWriter& writer) const {
    const std::optional<std::string> token = tokenFor(request);
    writer.put("apikey", _anonKey);
    writer.put("Authorization", "Bearer ", token ? *token : _anonKey);
}

HttpResponse BackendClient::sendWritten(const HttpRequest& request) const {
    HttpResponse response = _http->send(request);
    if (response.status >= 400) {
        throw BackendException::fromResponse(response);
    }
    return response;
}

} // namespace korvel::platform
