#pragma once

#include "app/domain/repositories/vehiculos_repository.h"

#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

class ClientesLocalDataSource;

// Vehicles of car-wash customers on the backend, kept in the device's customer cache inside their customer's
// row. Offline, vehicles are created under "OFF-VEH-" ids and listed from the cache.
class SupabaseVehiculosRepository : public domain::VehiculosRepository {
public:
    SupabaseVehiculosRepository(std::shared_ptr<platform::BackendClient> backend,
                                std::shared_ptr<ClientesLocalDataSource> local);

    domain::ClienteVehiculo crearVehiculo(const domain::ClienteVehiculo& vehiculo) override;
    domain::ClienteVehiculo actualizarVehiculo(const domain::ClienteVehiculo& vehiculo) override;
    std::vector<domain::ClienteVehiculo> getVehiculosByCliente(const QString& idCliente) override;

private:
    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<ClientesLocalDataSource> _local;
};

} // namespace korvel::data
