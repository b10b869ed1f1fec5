#pragma once

#include "app/platform/http/http_client.h"

namespace korvel::platform {

// The HTTP client over libcurl. Each thread reuses its own handles (and so its open connections); TLS peers
// are always verified; every wait honours the request's time-outs and its cancel token.
class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();

    HttpResponse send(const HttpRequest& request) override;
    HttpResponse stream(const HttpRequest& request, const std::function<bool(std::string_view)>& onData) override;
};

} // namespace korvel::platform
