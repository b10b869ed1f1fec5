#pragma once

#include "app/platform/http/http_message.h"

#include <functional>
#include <string_view>

namespace korvel::platform {

// A synchronous HTTP client. Any status is a normal answer; transport failures throw NetworkException.
// Implementations are safe to call from several threads at once.
class HttpClient {
public:
    virtual ~HttpClient() = default;

    virtual HttpResponse send(const HttpRequest& request) = 0;

    // For event streams: the body of a 2xx answer goes to `onData` chunk by chunk as it arrives (return false
    // to stop reading) and is not kept; any other answer is read whole into the result's body. Returns when
    // the server ends the answer or `onData` stops it.
    virtual HttpResponse stream(const HttpRequest& request, const std::function<bool(std::string_view)>& onData) = 0;
};

} // namespace korvel::platform
