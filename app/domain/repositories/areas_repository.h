#pragma once

#include "app/domain/entities/mesas/area_mesa.h"

#include <QString>

#include <vector>

namespace korvel::domain {

class AreasRepository {
public:
    virtual ~AreasRepository() = default;

    // The business's active areas, by orden.
    virtual std::vector<AreaMesa> getAreasByNegocio(const QString& idNegocio) = 0;
    // Returns the area as stored.
    virtual AreaMesa createArea(const AreaMesa& area, const QString& idNegocio) = 0;
    // Saves name, state and order.
    virtual void updateArea(const AreaMesa& area) = 0;
    // Retires an area (activa false).
    virtual void deleteArea(const QString& idArea) = 0;
};

} // namespace korvel::domain
