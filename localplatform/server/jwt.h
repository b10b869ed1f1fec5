#pragma once

#include <nlohmann/json.hpp>

#include <QByteArray>

#include <optional>
#include <string>

namespace korvel::localplatform {

enum class JwtCheck {
    Valid,
    Malformed,
    BadSignature,
    Expired,
};

struct JwtVerification {
    JwtCheck check = JwtCheck::Malformed;
    nlohmann::ordered_json claims;
};

// HS256 tokens signed with a secret from the configuration.
class Jwt {
public:
    explicit Jwt(QByteArray secret);

    // Signs the claims; `iat` is added when missing, and `exp` as iat + lifetimeSeconds when missing.
    std::string sign(nlohmann::ordered_json claims, qint64 lifetimeSeconds = 3600) const;
    JwtVerification verify(const QByteArray& token) const;

private:
    JwtVerification verifyAnew(const QByteArray& token) const;
    // Valid unless the claims' `exp` has passed.
    static JwtVerification withExpiry(nlohmann::ordered_json claims);

    QByteArray _secret;
};

} // namespace korvel::localplatform
