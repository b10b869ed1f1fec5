#include "app/platform/auth/jwt_claims.h"

#include <QByteArray>

namespace korvel::platform {

nlohmann::ordered_json readJwtClaims(const std::string& token) {
    const auto first = token.find('.');
    const auto second = first == std::string::npos ? std::string::npos : token.find('.', first + 1);
    if (second == std::string::npos) {
        return nlohmann::ordered_json::object();
    }
    const auto decoded = QByteArray::fromBase64Encoding(
        QByteArray::fromStdString(token.substr(first + 1, second - first - 1)),
        QByteArray::Base64UrlEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) {
        return nlohmann::ordered_json::object();
    }
    auto claims = nlohmann::ordered_json::parse(decoded.decoded.toStdString(), nullptr, false);
    return claims.is_object() ? claims : nlohmann::ordered_json::object();
}

} // namespace korvel::platform
