/*
 * Decodes the middle part of a dot-separated token as base64url JSON and returns an empty object
 * whenever a step fails.
 */
#include "app/platform/auth/jwt_claims.h"

#include <QByteArray>

namespace korvel::platform {

core::json::Json readJwtClaims(const std::string& token) {
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? std::string::npos : token.find('.', first + 1);
    if (second == std::string::npos) {
        return core::json::Json::object();
    }
    // For "aa.bbb.cc" the dots are at 2 and 6, so substr(3, 3) gives "bbb". A character outside
    // the alphabet fails the decoding instead of being skipped.
    const auto decoded =
        QByteArray::fromBase64Encoding(QByteArray::fromStdString(token.substr(first + 1, second - first - 1)),
                                       QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return core::json::Json::object();
    }
    auto claims = core::json::Json::parse(decoded.decoded.toStdString(), nullptr, false);
    return claims.is_object() ? claims : core::json::Json::object();
}

} // namespace korvel::platform
