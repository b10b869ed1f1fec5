/*
 * Creates, changes and lists customer vehicles against the backend table first, and turns to the
 * device's customer cache when a request fails. Ids choose the route before any request: a vehicle
 * whose own id or whose customer's id is provisional is handled on the device, since the backend
 * has no row to match it. Rows the backend returns are copied to the cache through a queue, while
 * device-made copies are written before the method returns. Without a cache, a failed write
 * reaches the caller as an exception and a failed listing gives an empty list.
 */
#include "app/data/repositories/clientes/supabase_vehiculos_repository.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/clientes_local_data_source.h"
#include "app/data/models/clientes/cliente_vehiculo_dto.h"
#include "app/data/repositories/clientes/escrituras_cache_clientes.h"
#include "app/platform/backend/backend_client.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcVehiculos, "korvel.clientes", QtInfoMsg)

namespace korvel::data {

namespace json = core::json;
using domain::ClienteVehiculo;
using json::Json;

namespace {

// Time limit of each request below. A method makes at most one request, so the cache gets its turn
// after about four seconds at worst.
constexpr std::chrono::milliseconds kPlazo{4000};

QString textoError(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

} // namespace

// `local` may be null; each method tests it before touching the cache.
SupabaseVehiculosRepository::SupabaseVehiculosRepository(std::shared_ptr<platform::BackendClient> backend,
                                                         std::shared_ptr<ClientesLocalDataSource> local)
    : _backend(std::move(backend)), _local(std::move(local)) {}

ClienteVehiculo SupabaseVehiculosRepository::crearVehiculo(const ClienteVehiculo& vehiculo) {
    // Takes the vehicle by value because it may change the id. The `true` given to upsertVehiculo
    // marks the device-made copies in this class; rows that came from the backend are stored
    // without that argument.
    auto guardarLocal = [this](ClienteVehiculo v, bool idNuevo) {
        if (idNuevo || v.id.isEmpty()) {
            v.id = QStringLiteral("OFF-VEH-") + core::nuevoId();
        }
        if (_local) {
            _local->upsertVehiculo(v.idCliente, v, true);
        }
        return v;
    };
    // The insert would refer to a customer id the backend does not know. An id the vehicle already
    // has is kept here, so saving it again updates the same cached vehicle.
    if (ClientesLocalDataSource::esIdProvisional(vehiculo.idCliente)) {
        return guardarLocal(vehiculo, false);
    }
    try {
        const Json fila = _backend->from("cliente_vehiculos")
                              .insert(ClienteVehiculoDto::toInsertJson(vehiculo))
                              .select("*")
                              .timeout(kPlazo)
                              .single();
        const ClienteVehiculo creado = ClienteVehiculoDto::fromJson(fila);
        if (_local) {
            // The job holds its own copies of the data source pointer and the vehicle, so it can
            // run after this call has returned or the repository is gone.
            encolarEscrituraCacheClientes(
                [local = _local, creado] { local->upsertVehiculo(creado.idCliente, creado); });
        }
        return creado;
    } catch (const std::exception& error) {
        qCInfo(lcVehiculos).noquote() << "[SupabaseVehiculosRepository] Fallo remoto en crearVehiculo:"
                                      << textoError(error);
        if (!_local) {
            throw;
        }
    }
    // Reached only with a cache. The id is replaced even if the vehicle came with one, so it is
    // recognisable as not confirmed by the backend.
    return guardarLocal(vehiculo, true);
}

ClienteVehiculo SupabaseVehiculosRepository::actualizarVehiculo(const ClienteVehiculo& vehiculo) {
    if (ClientesLocalDataSource::esVehiculoProvisional(vehiculo.id)) {
        if (_local) {
            _local->upsertVehiculo(vehiculo.idCliente, vehiculo, true);
        }
        return vehiculo;
    }
    try {
        Json cambios = ClienteVehiculoDto::toUpdateJson(vehiculo);
        cambios["actualizado_en"] = json::utcIso(core::Clock::nowUtc()).toStdString();
        const Json fila = _backend->from("cliente_vehiculos")
                              .update(cambios)
                              .eq("id", vehiculo.id)
                              .select("*")
                              .timeout(kPlazo)
                              .single();
        const ClienteVehiculo guardado = ClienteVehiculoDto::fromJson(fila);
        if (_local) {
            // The cache entry is keyed by the customer the caller passed, not by the one in the
            // returned row.
            encolarEscrituraCacheClientes([local = _local, guardado, idCliente = vehiculo.idCliente] {
                local->upsertVehiculo(idCliente, guardado);
            });
        }
        return guardado;
    } catch (const std::exception& error) {
        qCInfo(lcVehiculos).noquote()
            << "[SupabaseVehiculosRepository] Fallo remoto en actualizarVehiculo, actualizando copia local:"
            << textoError(error);
        // Vehicles are cached under their customer, so without a customer id there is no place to
        // keep the change and the failure has to escape.
        if (!_local || vehiculo.idCliente.isEmpty()) {
            throw;
        }
    }
    // The vehicle keeps its backend id here, unlike in crearVehiculo, because its row already
    // exists there.
    _local->upsertVehiculo(vehiculo.idCliente, vehiculo, true);
    return vehiculo;
}

std::vector<ClienteVehiculo> SupabaseVehiculosRepository::getVehiculosByCliente(const QString& idCliente) {
    if (ClientesLocalDataSource::esIdProvisional(idCliente)) {
        return _local ? _local->getVehiculos(idCliente) : std::vector<ClienteVehiculo>{};
    }
    try {
        const Json filas = _backend->from("cliente_vehiculos")
                               .select("*")
                               .eq("id_cliente", idCliente)
                               .order("creado_en")
                               .timeout(kPlazo)
                               .execute();
        std::vector<ClienteVehiculo> vehiculos;
        for (const auto& fila : filas) {
            vehiculos.push_back(ClienteVehiculoDto::fromJson(fila));
        }
        if (_local) {
            // An empty answer is saved as well, so vehicles gone from the backend do not linger in
            // the cache.
            encolarEscrituraCacheClientes(
                [local = _local, idCliente, vehiculos] { local->saveVehiculos(idCliente, vehiculos); });
        }
        return vehiculos;
    } catch (const std::exception& error) {
        qCInfo(lcVehiculos).noquote() << "[SupabaseVehiculosRepository] Fallo remoto al obtener vehículos:"
                                      << textoError(error);
        return _local ? _local->getVehiculos(idCliente) : std::vector<ClienteVehiculo>{};
    }
}

} // namespace korvel::data
