#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <string_view>

namespace korvel::data {

// The joined row under `key` when it is a map; a list or anything else counts as no join.
const core::json::Json* joinedRow(const core::json::Json& row, std::string_view key);
// The text form of a name inside a joined row; absent without the join or the key.
std::optional<QString> joinedName(const core::json::Json* joined, std::string_view key);

} // namespace korvel::data
