#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"

#include <QString>

#include <vector>

namespace korvel::data {

// Reads the consent requests kept in the realtime database (camelCase keys, times in epoch milliseconds).
class SolicitudCancelacionModel {
public:
    SolicitudCancelacionModel() = delete;

    // One child: `id` is its key. Absent and null values take their defaults; any value of another type
    // (also a real "creadoEn") throws TypeError.
    static domain::SolicitudCancelacion fromJson(const QString& id, const core::json::Json& map);

    // Every request under the node, newest `creadoEn` first. A malformed child is skipped with one
    // diagnostic line so that it cannot hide the others; a missing or non-map node gives an empty list.
    static std::vector<domain::SolicitudCancelacion> listFromNode(const core::json::Json& node);
};

} // namespace korvel::data
