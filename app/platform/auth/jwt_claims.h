#pragma once

#include "app/core/json/json.h"
#include <string>

namespace korvel::platform {

// The claims of a JSON web token, read without checking its signature (the server checks it); an empty
// object when the token is not a readable JWT. For a client's own bookkeeping only (expiry, user id).
core::json::Json readJwtClaims(const std::string& token);

} // namespace korvel::platform
