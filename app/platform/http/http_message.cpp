/*
 * Text rules shared by requests and answers: verbs as sent, percent-encoding, URL trimming and
 * header lookup. findHeader() and setHeader() both search the list from the front with the same
 * case-insensitive comparison, and percentEncode() wraps the appending form.
 */
#include "app/platform/http/http_message.h"

#include <algorithm>
#include <array>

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
    // Header names are ASCII: case folded by hand, as the locale's tolower is a call per character.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
    // The sizes must be compared first: std::equal reads as many characters from `b` as `a` has.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [&lower](char x, char y) { return lower(x) == lower(y); });
}

namespace {

// RFC 3986's unreserved characters, looked up by byte rather than tested range by range.
constexpr std::array<bool, 256> kUnreserved = [] {
    // Filled at compile time. Bytes from 128 up stay false, so each byte of a multi-byte UTF-8
    // character is escaped unless `keep` holds it.
    std::array<bool, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[static_cast<std::size_t>(c)] = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                             (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' || c == '~';
    }
    return table;
}();

} // namespace

void appendPercentEncoded(std::string& out, std::string_view text, std::string_view keep) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto plain = [keep](char c) {
        // Without the cast, a byte above 127 would be a negative index where char is signed.
        return kUnreserved[static_cast<unsigned char>(c)] || keep.find(c) != std::string_view::npos;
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
        // High half first: byte 0xC3 gives 12 and 3, so "%C3", and "é" (C3 A9) becomes "%C3%A9".
        const char escaped[3] = {'%', kHex[byte >> 4], kHex[byte & 0x0F]};
        out.append(escaped, 3);
        i = end + 1;
    }
}

std::string percentEncode(std::string_view text, std::string_view keep) {
    std::string encoded;
    // A lower bound only, as each escaped byte takes three characters.
    encoded.reserve(text.size());
    appendPercentEncoded(encoded, text, keep);
    return encoded;
}

std::string withoutTrailingSlash(std::string url) {
    // Strips every slash at the end, so "a//" becomes "a" and "/" becomes empty.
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
    // The first match gets the new value but keeps its place and the spelling of its name, so
    // setting a header twice does not send it twice.
    for (auto& [key, existing] : headers) {
        if (sameHeaderName(key, name)) {
            existing = std::move(value);
            return;
        }
    }
    headers.emplace_back(std::move(name), std::move(value));
}

} // namespace korvel::platform
