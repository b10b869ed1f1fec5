#pragma once

#include "app/domain/entities/erp/proveedor.h"

#include <QString>

#include <vector>

namespace korvel::domain {

class ProveedoresRepository {
public:
    virtual ~ProveedoresRepository() = default;

    // By name.
    virtual std::vector<Proveedor> getProveedores(const QString& idNegocio) = 0;
    // Stores a new active supplier from the given business, name, contact, phone, e-mail, address, RFC,
    // credit days, notes, colour and icon (its id, active flag and creation time are the backend's), and
    // creates its expense category (a failure of the latter is ignored).
    virtual Proveedor crearProveedor(const Proveedor& nuevo) = 0;
    // Also brings its category's name, icon, colour and active flag in line.
    virtual Proveedor actualizarProveedor(const Proveedor& proveedor) = 0;
    // Deletes its categories (failures ignored), then the supplier.
    virtual void eliminarProveedor(const QString& idProveedor) = 0;
};

} // namespace korvel::domain
