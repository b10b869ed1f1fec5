#pragma once

#include "app/domain/enums/mesa_enums.h"

#include <QString>

#include <optional>

namespace korvel::domain {

// A table placed on an area's floor plan (units of the 5000 by 5000 plan).
struct Mesa {
    // Empty for a table not yet stored.
    QString id;
    QString nombre;
    std::optional<QString> idArea;
    double posX = 0.0;
    double posY = 0.0;
    double ancho = 100.0;
    double alto = 100.0;
    MesaEstatus estatus = MesaEstatus::libre;
    MesaForma forma = MesaForma::cuadrada;
    // A deleted table remains with activa false.
    bool activa = true;
};

} // namespace korvel::domain
