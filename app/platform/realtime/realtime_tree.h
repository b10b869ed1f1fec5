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

// Applies one event of the database's event stream to a local copy of the node listened to: "put" writes `data`
// at `path`; "patch" writes each entry of an object `data` below `path` (an entry's key may itself be a path), a
// null entry removing that key. Any other event, or a patch whose data is not an object, changes nothing.
void applyRealtimeEvent(core::json::Json& root, const std::string& event, const std::vector<std::string>& path,
                        const core::json::Json& data);

} // namespace korvel::platform
