#include "app/platform/http/http_message.h"

#include <algorithm>
#include <cctype>

namespace korvel::platform {

std::string_view toWire(HttpMethod method) {
    switch (method) {
    case HttpMethod::Get:
        return "GET";
    case HttpMethod::Post:
        return "POST";
    case HttpMethod::Put:
        return "PUT";
    case HttpMethod::Patch:
        return "PATCH";
    case HttpMethod::Delete:
        return "DELETE";
    }
    return "GET";
}

bool sameHeaderName(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void appendPercentEncoded(std::string& out, std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto plain = [keep](char c) {
        // ASCII letters and digits by range: isalnum is a locale call per character.
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
               c == '_' || c == '~' || keep.find(c) != std::string_view::npos;
    };
    std::size_t i = 0;
    while (i < text.size()) {
        // A run of characters that stay as they are is appended in one copy.
        std::size_t end = i;
        while (end < text.size() && plain(text[end])) {
            ++end;
        }
        out.append(text.data() + i, end - i);
        if (end == text.size()) {
            break;
        }
        const auto byte = static_cast<unsigned char>(text[end]);
        const char escaped[3] = {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
        out.append(escaped, 3);
        i = end + 1;
    }
}

std::string percentEncode(std::string_view text, std::string_view keep) {
    std::string encoded;
    encoded.reserve(text.size());
    appendPercentEncoded(encoded, text, keep);
    return encoded;
}

std::string withoutTrailingSlash(std::string url) {
    while (!url.empty() && url.back() == '/') {
        url.pop_back();
    }
    return url;
}

std::optional<std::string> findHeader(const HttpHeaders& headers, std::string_view name) {
    for (const auto& [key, value] : headers) {
        if (sameHeaderName(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

void HttpRequest::setHeader(std::string name, std::string value) {
    for (auto& [key, existing] : headers) {
        if (sameHeaderName(key, name)) {
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

} // namespace korvel::platform
