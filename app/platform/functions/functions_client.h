#pragma once

#include "app/core/json/json.h"
#include "app/platform/http/http_client.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace korvel::platform {

// The platform's cloud functions at `<functions URL>/<name>`, with the signed-in user's ID token as bearer.
// Failures: NetworkException (not reached, time-out), FunctionsException (non-2xx answer),
// ResponseFormatException (a 2xx answer that is not the expected JSON).
class FunctionsClient {
public:
    using IdTokenProvider = std::function<std::optional<std::string>(bool forceRefresh)>;

    FunctionsClient(std::shared_ptr<HttpClient> http, std::string functionsUrl, IdTokenProvider idToken = {});

    void setIdTokenProvider(IdTokenProvider idToken);

    // A callable: sends {"data": data} and returns the "result" of the answer. With `maxBytes`, an answer body
    // longer than that is not read to its end and fails with ResponseFormatException.
    core::json::Json call(const std::string& name, const core::json::Json& data, std::chrono::milliseconds timeout,
                          std::optional<std::size_t> maxBytes = std::nullopt);

    // An HTTPS function: sends `body` as it is and returns the whole JSON answer.
    core::json::Json post(const std::string& name, const core::json::Json& body, std::chrono::milliseconds timeout,
                          std::optional<std::size_t> maxBytes = std::nullopt);

private:
    std::shared_ptr<HttpClient> _http;
    std::string _functionsUrl;
    std::mutex _mutex;
    IdTokenProvider _idToken;
};

} // namespace korvel::platform
