#pragma once

#include "app/platform/http/http_message.h"

#include <nlohmann/json.hpp>

namespace korvel::platform {

// The JSON of an answer's body: null for an empty body; ResponseFormatException when it is not JSON.
nlohmann::ordered_json parseJsonBody(const HttpResponse& response);

// Compact JSON text for a request body (invalid UTF-8 replaced rather than thrown on).
std::string toJsonText(const nlohmann::ordered_json& value);

} // namespace korvel::platform
