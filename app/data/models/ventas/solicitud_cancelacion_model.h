#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/solicitud_cancelacion.h"

#include <QString>

#include <optional>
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

    // The request's draft as a map; an absent, unreadable or non-map draft gives an empty map.
    static core::json::Json borrador(const std::optional<QString>& draftJson);

    // What a cash close request's draft declares (each only when it is a number); an absent, unreadable or
    // non-map draft declares nothing.
    struct ArqueoDeclarado {
        std::optional<double> contado;
        std::optional<double> esperado;
        std::optional<double> diferencia;
    };
    static ArqueoDeclarado arqueoDeclarado(const std::optional<QString>& draftJson);
};

} // namespace korvel::data
