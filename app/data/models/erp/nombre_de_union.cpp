/*
 * Picks a joined row out of its parent and reads names from it; joinedRow's null for a missing
 * join can go straight into joinedName.
 */
#include "app/data/models/erp/nombre_de_union.h"

#include "app/core/json/json_read.h"

namespace korvel::data {

namespace json = core::json;

const json::Json* joinedRow(const json::Json& row, std::string_view key) {
    const json::Json* value = json::find(row, key);
    return value != nullptr && value->is_object() ? value : nullptr;
}

std::optional<QString> joinedName(const json::Json* joined, std::string_view key) {
    return joined == nullptr ? std::nullopt : json::optTextForm(*joined, key);
}

} // namespace korvel::data
