#pragma once

#include "app/domain/entities/erp/proveedor.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// What a new supplier is created with.
struct NuevoProveedor {
    QString idNegocio;
    QString nombre;
    std::optional<QString> contactoNombre;
    std::optional<QString> telefono;
    std::optional<QString> email;
    std::optional<QString> direccion;
    std::optional<QString> rfc;
    int diasCredito = 0;
    std::optional<QString> notas;
    QString color;
    QString icono;
};

class ProveedoresRepository {
public:
    virtual ~ProveedoresRepository() = default;

    // By name.
    virtual std::vector<Proveedor> getProveedores(const QString& idNegocio) = 0;
    // Stores a new active supplier and its expense category (a failure of the latter is ignored).
    virtual Proveedor crearProveedor(const NuevoProveedor& proveedor) = 0;
    // Also brings its category's name, icon, colour and active flag in line.
    virtual Proveedor actualizarProveedor(const Proveedor& proveedor) = 0;
    // Deletes its categories (failures ignored), then the supplier.
    virtual void eliminarProveedor(const QString& idProveedor) = 0;
};

} // namespace korvel::domain
