#pragma once

#include "app/core/json/json.h"
#include "app/platform/http/http_message.h"

namespace korvel::platform {

// The JSON of an answer's body: null for an empty body; ResponseFormatException when it is not JSON.
core::json::Json parseJsonBody(const HttpResponse& response);

} // namespace korvel::platform
