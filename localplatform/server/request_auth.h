#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/jwt.h"

#include <nlohmann/json.hpp>

namespace korvel::localplatform {

struct BackendCaller {
    nlohmann::ordered_json claims;
    bool anonymous = true;
    std::string role = "anon"; // the database role the request runs under
};

// Checks the backend's `apikey` and `Authorization: Bearer` headers: every request needs a valid token,
// the anon key at least. Throws RestError (401) otherwise.
BackendCaller authenticateBackendRequest(const Jwt& jwt, const HttpRequest& request);

} // namespace korvel::localplatform
