#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace korvel::platform {

// The claims of a JSON web token, read without checking its signature (the server checks it); an empty
// object when the token is not a readable JWT. For a client's own bookkeeping only (expiry, user id).
nlohmann::ordered_json readJwtClaims(const std::string& token);

} // namespace korvel::platform
