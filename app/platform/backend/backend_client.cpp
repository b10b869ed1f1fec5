#include "app/platform/backend/backend_client.h"

#include "app/core/json/json_write.h"

#include "app/platform/backend/backend_exception.h"

namespace korvel::platform {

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

BackendQuery BackendClient::from(const std::string& table) const {
    return {*this, table};
}

std::string BackendClient::tableUrl(const std::string& table, std::size_t room) const {
    // Room for the query that follows, so the URL is built in one allocation.
    std::string url;
    url.reserve(_restUrl.size() + 1 + table.size() + room);
    url += _restUrl;
    url += '/';
    appendPercentEncoded(url, table);
    return url;
}

core::json::Json BackendClient::rpc(const std::string& function, const core::json::Json& args,
                                    std::chrono::milliseconds timeout) const {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = _restUrl + "/rpc/" + percentEncode(function);
    request.setHeader("Accept", "application/json");
    request.setHeader("Content-Type", "application/json");
    request.body = core::json::dump(args.is_null() ? core::json::Json::object() : args);
    request.timeout = timeout;
    return parseJsonBody(send(std::move(request)));
}

HttpResponse BackendClient::send(HttpRequest request) const {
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
        token = (*accessToken)();
    }
    request.setHeader("apikey", _anonKey);
    request.setHeader("Authorization", "Bearer " + (token && !token->empty() ? *token : _anonKey));
    HttpResponse response = _http->send(request);
    if (response.status >= 400) {
        throw BackendException::fromResponse(response);
    }
    return response;
}

} // namespace korvel::platform
