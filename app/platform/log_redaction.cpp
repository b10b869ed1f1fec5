#include "app/platform/log_redaction.h"

#include <algorithm>
#include <array>
#include <locale>
#include <regex>

namespace korvel::platform {

namespace {

// Whether any of the patterns below could match: each needs "eyJ" as written, or "bearer", "auth", "key" or
// "token" in any case. Letters fold with the same facet the patterns' case-insensitive matching uses, so no
// text they would mask is skipped; most log lines name none of these and never reach the slow matching.
bool mayHoldSecret(std::string_view text) {
    if (text.find("eyJ") != std::string_view::npos) {
        return true;
    }
    const auto& folding = std::use_facet<std::ctype<char>>(std::locale());
    std::string folded(text);
    folding.tolower(folded.data(), folded.data() + folded.size());
    static constexpr std::array<std::string_view, 4> markers{"bearer", "auth", "key", "token"};
    return std::any_of(markers.begin(), markers.end(),
                       [&](std::string_view marker) { return folded.find(marker) != std::string::npos; });
}

} // namespace

std::string redactSecrets(std::string_view text) {
    if (!mayHoldSecret(text)) {
        return std::string(text);
    }
    // Three base64url parts separated by dots, the first starting like a JSON header.
    static const std::regex jwt(R"(eyJ[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]+\.[A-Za-z0-9_\-]*)");
    static const std::regex bearer(R"((Bearer)\s+[^\s,;"']+)", std::regex::icase);
    static const std::regex queryValue(
        R"(([?&](?:auth|key|apikey|token|refresh_token|access_token|id_token|idToken|refreshToken)=)[^&\s"']*)",
        std::regex::icase);
    std::string result(text);
    result = std::regex_replace(result, jwt, "***");
    result = std::regex_replace(result, bearer, "$1 ***");
    result = std::regex_replace(result, queryValue, "$1***");
    return result;
}

} // namespace korvel::platform
