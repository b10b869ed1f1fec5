/*
 * Builds the claims of an ID token and gets the user id back from a signed one. Both sides use the
 * same audience, so a token signed with the same secret for another purpose is refused.
 */
#include "localplatform/server/identity_tokens.h"

namespace korvel::localplatform {

nlohmann::ordered_json idTokenClaims(const std::string& uid, const std::string& phoneNumber) {
    nlohmann::ordered_json claims;
    claims["iss"] = "korvel-localplatform";
    claims["aud"] = kIdTokenAudience;
    claims["sub"] = uid;
    claims["user_id"] = uid;
    if (!phoneNumber.empty()) {
        claims["phone_number"] = phoneNumber;
    }
    return claims;
}

std::optional<std::string> verifyIdToken(const Jwt& jwt, const QByteArray& token) {
    const JwtVerification verification = jwt.verify(token);
    // The check comes first because a malformed token leaves the claims null, and value() throws
    // on null.
    if (verification.check != JwtCheck::Valid || verification.claims.value("aud", std::string()) != kIdTokenAudience) {
        return std::nullopt;
    }
    const auto sub = verification.claims.find("sub");
    if (sub == verification.claims.end() || !sub->is_string() || sub->get<std::string>().empty()) {
        return std::nullopt;
    }
    return sub->get<std::string>();
}

} // namespace korvel::localplatform
