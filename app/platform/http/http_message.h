#pragma once

#include "app/platform/http/cancel_token.h"

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace korvel::platform {

enum class HttpMethod {
    Get,
    Post,
    Put,
    Patch,
    Delete
};

std::string_view toWire(HttpMethod method);

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

// RFC 3986 percent-encoding of UTF-8 text: letters, digits and "-._~" stay, as do the characters in `keep`.
std::string percentEncode(std::string_view text, std::string_view keep = {});
// The same, appended to `out` without a string of its own.
void appendPercentEncoded(std::string& out, std::string_view text, std::string_view keep = {});

// A base URL without its trailing slashes, so that paths can be appended with one "/".
std::string withoutTrailingSlash(std::string url);

// Header names compare without regard to case.
bool sameHeaderName(std::string_view a, std::string_view b);

// The value of the first header with that name (case-insensitive), if any.
std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name);

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    HttpHeaders headers;
    std::optional<std::string> body;
    // Whole call, connection included; zero means no limit (event streams rely on `idleTimeout` instead).
    std::chrono::milliseconds timeout{30000};
    std::chrono::milliseconds connectTimeout{10000};
    // Streams only: the longest silence before the stream counts as dropped; zero means none.
    std::chrono::milliseconds idleTimeout{0};
    // Answers larger than this fail instead of filling memory.
    std::size_t maxResponseBytes = 64u * 1024u * 1024u;
    bool followRedirects = false;
    std::optional<CancelToken> cancel;

    void setHeader(std::string name, std::string value);
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    std::string body;

    bool isSuccess() const { return status >= 200 && status < 300; }
    std::optional<std::string> header(std::string_view name) const { return findHeader(headers, name); }
};

} // namespace korvel::platform
