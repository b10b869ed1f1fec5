#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/clientes/cliente_vehiculo.h"

namespace korvel::data {

// Conversions of a `cliente_vehiculos` row.
class ClienteVehiculoDto {
public:
    ClienteVehiculoDto() = delete;

    // "id" and "id_cliente" are required; values of the wrong kind throw TypeError.
    static domain::ClienteVehiculo fromJson(const core::json::Json& row);
    static core::json::Json toInsertJson(const domain::ClienteVehiculo& vehiculo);
    // Without id and owner; a removed plate, notes or photo is sent as null so the edit clears it.
    static core::json::Json toUpdateJson(const domain::ClienteVehiculo& vehiculo);
};

} // namespace korvel::data
