#pragma once

#include "localplatform/server/jwt.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace korvel::localplatform {

// ID tokens (realtime tree, cloud functions) and custom tokens are JWTs signed with the configured
// secret; their audience tells them apart from backend tokens.
inline constexpr const char* kIdTokenAudience = "korvel-localplatform-id";
inline constexpr const char* kCustomTokenAudience = "korvel-localplatform-custom";
inline constexpr qint64 kIdTokenLifetimeSeconds = 3600;

nlohmann::ordered_json idTokenClaims(const std::string& uid, const std::string& phoneNumber);

// The user id of a valid, unexpired ID token; nullopt otherwise.
std::optional<std::string> verifyIdToken(const Jwt& jwt, const QByteArray& token);

} // namespace korvel::localplatform
