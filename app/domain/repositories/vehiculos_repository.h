#pragma once

#include "app/domain/entities/clientes/cliente_vehiculo.h"

#include <QString>

#include <vector>

namespace korvel::domain {

class VehiculosRepository {
public:
    virtual ~VehiculosRepository() = default;

    // Stores a new vehicle of vehiculo.idCliente; returns it as stored.
    virtual ClienteVehiculo crearVehiculo(const ClienteVehiculo& vehiculo) = 0;
    // Changes a vehicle by its id; returns it as stored.
    virtual ClienteVehiculo actualizarVehiculo(const ClienteVehiculo& vehiculo) = 0;
    // Oldest first.
    virtual std::vector<ClienteVehiculo> getVehiculosByCliente(const QString& idCliente) = 0;
};

} // namespace korvel::domain
