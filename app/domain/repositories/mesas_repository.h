#pragma once

#include "app/domain/entities/mesas/mesa.h"

#include <QString>

#include <vector>

namespace korvel::domain {

class MesasRepository {
public:
    virtual ~MesasRepository() = default;

    // The business's active tables, by name.
    virtual std::vector<Mesa> getMesasByNegocio(const QString& idNegocio) = 0;
    // The backend gives the new table its id.
    virtual void createMesa(const Mesa& mesa, const QString& idNegocio) = 0;
    virtual void renameMesa(const QString& idMesa, const QString& nombre) = 0;
    // Saves position, size and shape.
    virtual void updateLayoutMesa(const Mesa& mesa) = 0;
    virtual void updateEstatus(const QString& idMesa, MesaEstatus estatus) = 0;
    // Retires a table (activa false).
    virtual void deactivateMesa(const QString& idMesa) = 0;
};

} // namespace korvel::domain
