#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace korvel::platform {

// The segments of a realtime-database path ("/negocios/n1/kds/" -> negocios, n1, kds).
std::vector<std::string> splitRealtimePath(const std::string& path);

// Writes `value` at `path` below `root` the way the database does: null removes the node and any parent
// left empty; objects are created on the way down; a list on the way is turned into an object keyed by index.
void setRealtimeValue(nlohmann::ordered_json& root, const std::vector<std::string>& path,
                      const nlohmann::ordered_json& value);

} // namespace korvel::platform
