#pragma once

#include "app/core/json/json.h"
#include <string>
#include <vector>

namespace korvel::platform {

// The segments of a realtime-database path ("/negocios/n1/kds/" -> negocios, n1, kds).
std::vector<std::string> splitRealtimePath(const std::string& path);

// Writes `value` at `path` below `root` the way the database does: null removes the node and any parent
// left empty; objects are created on the way down; a list on the way is turned into an object keyed by index.
void setRealtimeValue(core::json::Json& root, const std::vector<std::string>& path, const core::json::Json& value);

} // namespace korvel::platform
