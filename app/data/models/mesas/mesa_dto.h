#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/mesas/mesa.h"

#include <QString>

#include <optional>

namespace korvel::data {

// A row of `mesas`, with state and shape kept as texts.
struct MesaDto {
    QString id;
    QString nombre;
    std::optional<QString> idArea;
    double posX = 0.0;
    double posY = 0.0;
    double ancho = 100.0;
    double alto = 100.0;
    QString estatus = QStringLiteral("libre");
    QString forma = QStringLiteral("cuadrada");
    bool activa = true;

    // "id_mesa"/"nombre_mesa" win over "id"/"nombre"; numbers and flags of the wrong kind throw TypeError.
    static MesaDto fromJson(const core::json::Json& row);
    static MesaDto fromDomain(const domain::Mesa& mesa);
    core::json::Json toJson() const;
    domain::Mesa toDomain() const;
};

} // namespace korvel::data
