#pragma once

#include "app/data/services/sync/sync_remotes.h"
#include "app/domain/repositories/clientes_repository.h"

#include <QHash>

#include <memory>
#include <mutex>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

class ClientesLocalDataSource;

// Customers and their addresses on the backend, kept in step with the device's customer cache. When the backend
// cannot be reached, lookups answer from the cache and creations store records under provisional ids
// ("OFF-CLI-", "OFF-DIR-"); nothing typed is lost. The sync replay uses the strict form (ClientesSyncRemote):
// never the cache, failures escape, never a provisional id sent.
class SupabaseClientesRepository : public domain::ClientesRepository, public ClientesSyncRemote {
public:
    // Without `local` there is no cache: no cached answers and no provisional ids.
    SupabaseClientesRepository(std::shared_ptr<platform::BackendClient> backend,
                               std::shared_ptr<ClientesLocalDataSource> local);

    std::optional<domain::Cliente>
    buscarPorTelefono(const QString& telefono, const std::optional<QString>& idNegocioActual = std::nullopt) override;
    domain::Cliente obtenerOCrearCliente(const QString& nombre, const QString& telefono) override;
    domain::DireccionCliente crearDireccion(const domain::DireccionCliente& direccion) override;
    domain::DireccionCliente actualizarDireccion(const domain::DireccionCliente& direccion) override;
    std::vector<domain::DireccionCliente> getDirecciones(const QString& idCliente) override;
    domain::ResumenDeudaCliente getDeudaCliente(const std::optional<QString>& idCliente, const QString& idNegocio,
                                                const QString& telefono) override;
    std::optional<domain::PuntosClienteNegocio> getPuntosClienteEnNegocio(const QString& idCliente,
                                                                          const QString& idNegocio) override;
    void actualizarNombreCliente(const QString& idCliente, const QString& nuevoNombre,
                                 const QString& telefono) override;

    // ClientesSyncRemote: the strict forms of the replay.
    std::optional<domain::Cliente> buscarPorTelefono(const QString& telefono, const QString& idNegocio,
                                                     Limite limite) override;
    domain::Cliente obtenerOCrearCliente(const QString& nombre, const QString& telefono, Limite limite) override;
    QString crearDireccion(const domain::DireccionCliente& direccion, Limite limite) override;
    QString crearVehiculo(const domain::ClienteVehiculo& vehiculo, Limite limite) override;

private:
    // The backend lookup of steps exact, suffix and profile; throws on a failure of the first two.
    std::optional<domain::Cliente> buscarRemoto(const QString& clave, const std::optional<QString>& idNegocioActual,
                                                Limite limite);
    domain::Cliente obtenerOCrearRemoto(const QString& nombre, const QString& clave, Limite limite);
    domain::DireccionCliente crearDireccionRemota(const domain::DireccionCliente& direccion, Limite limite);
    // Not awaited: queued on the cache worker; the first completed write of the process trims the cache.
    void cachearClienteAsync(const domain::Cliente& cliente, const QString& clave, bool esProvisional = false);

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<ClientesLocalDataSource> _local;
    // The last debt and points read per customer and business: what a lookup shows while the backend is down.
    std::mutex _conocidosMutex;
    QHash<QString, domain::ResumenDeudaCliente> _deudasConocidas;
    QHash<QString, domain::PuntosClienteNegocio> _puntosConocidos;
};

// A phone as a log line may show it: its last two digits only.
QString telefonoParaLog(const QString& telefono);

} // namespace korvel::data
