#pragma once

#include <string>
#include <string_view>

namespace korvel::platform {

// Masks what must never reach a log line: JSON web tokens, bearer credentials and the values of the query
// parameters that carry keys or tokens (auth, key, apikey, token, refresh_token, access_token, id_token).
std::string redactSecrets(std::string_view text);

} // namespace korvel::platform
