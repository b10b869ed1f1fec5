#pragma once

#include <QString>

namespace korvel::domain {

// A dining area.
struct AreaMesa {
    QString id;
    QString nombre;
    // A deleted area remains with activa false.
    bool activa = true;
    // Position in the list of areas.
    int orden = 0;
};

} // namespace korvel::domain
