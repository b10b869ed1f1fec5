#include "app/platform/log_redaction.h"

#include <regex>

namespace korvel::platform {

std::string redactSecrets(std::string_view text) {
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
