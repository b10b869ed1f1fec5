#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// A coloured zone drawn on an area's floor plan.
struct SeccionArea {
    // Empty before it is stored.
    QString id;
    std::optional<QString> idArea;
    QString nombre;
    double posX = 100.0;
    double posY = 100.0;
    double ancho = 180.0;
    double alto = 180.0;
    // "#" and six hexadecimal digits.
    QString colorHex = QStringLiteral("#3B82F6");
    // Locks the zone's position on the plan.
    bool bloqueado = false;
};

} // namespace korvel::domain
