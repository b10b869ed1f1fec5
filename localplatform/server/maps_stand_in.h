#pragma once

#include "localplatform/server/http_message.h"

#include <optional>

namespace korvel::localplatform {

// The maps web services the program calls (reverse geocoding, place search and details, and the open reverse
// geocoder it falls back to), answered from a few demo places around the demo business. Paths under
// "/maps.googleapis.com/" and "/nominatim.openstreetmap.org/"; nothing for any other path.
std::optional<HttpResponse> answerMaps(const HttpRequest& request);

} // namespace korvel::localplatform
