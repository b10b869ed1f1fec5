#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/venta_draft.h"

// The map form of an order draft queued offline (VentaCache::draftJson): camelCase keys named after the
// draft's fields, 34 per draft and 15 per line, all present. The sale id is not carried: the queue row's
// id is the sale's id.
namespace korvel::data {

// Never fails for a well-formed draft; the scheduled time is written as a UTC instant ending in "Z".
core::json::Json draftToMap(const domain::VentaDraft& draft);
// Throws core::TypeError when a required key is missing or a key holds a value of the wrong kind,
// core::FormatError for an unreadable scheduled time and core::InvalidArgumentError for an unknown
// delivery kind. Nothing is repaired.
domain::VentaDraft draftFromMap(const core::json::Json& map);

} // namespace korvel::data
