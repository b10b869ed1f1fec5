#pragma once

#include "app/data/models/local/cliente_frecuente_cache.h"
#include "app/data/models/local/venta_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::data {

// The device's copy of the customers the point of sale found or created, with their addresses and
// vehicles, so that customers can be found and created offline under provisional ids. Phone keys are
// passed already normalised. Every write reads what it changes inside its own write transaction.
// Catches nothing.
class ClientesLocalDataSource {
public:
    static constexpr int limiteCache = 800;

    explicit ClientesLocalDataSource(platform::LocalStore& db);

    // Stores or refreshes the customer's row; nothing for an empty id.
    void upsertCliente(const domain::Cliente& cliente, bool esProvisionalOffline, const QString& telefonoNormalizado);
    std::optional<domain::Cliente> buscarPorTelefono(const QString& telefonoNormalizado) const;
    std::optional<ClienteFrecuenteCache> getCachePorId(const QString& idCliente) const;

    // Replaces the entry with the same id or appends it (a customer's first address becomes the default).
    // Nothing when the customer has no row.
    void upsertDireccion(const QString& idCliente, const domain::DireccionCliente& direccion,
                         bool esProvisionalOffline = false);
    std::optional<domain::DireccionCliente> getDireccionPorId(const QString& idCliente,
                                                              const QString& idDireccion) const;
    std::vector<domain::DireccionCliente> getDirecciones(const QString& idCliente) const;
    // Replaces the list, keeping stored provisional entries the list lacks.
    void saveDirecciones(const QString& idCliente, const std::vector<domain::DireccionCliente>& direcciones);

    void upsertVehiculo(const QString& idCliente, const domain::ClienteVehiculo& vehiculo,
                        bool esProvisionalOffline = false);
    std::vector<domain::ClienteVehiculo> getVehiculos(const QString& idCliente) const;
    void saveVehiculos(const QString& idCliente, const std::vector<domain::ClienteVehiculo>& vehiculos);

    // Merges the provisional customer's row into the real customer's row, carrying its addresses and
    // vehicles with their provisional ids.
    void reconciliarClienteProvisional(const domain::Cliente& real, const QString& idProvisional,
                                       const QString& telefonoNormalizado);

    // Deletes the least used rows beyond 800. Never deletes a provisional customer, one named in a queued
    // offline sale, or one holding an address or vehicle that exists only on this device. Returns how many.
    int purgarExcedentesLruLfu();

    static bool esIdProvisional(const std::optional<QString>& id);
    static bool esDireccionProvisional(const std::optional<QString>& id);
    static bool esVehiculoProvisional(const std::optional<QString>& id);

private:
    std::optional<ClienteFrecuenteCache> porId(const QString& idCliente) const;
    // Runs `cambio` on the customer's row inside one write transaction and stores it; nothing when the id
    // is empty or there is no row.
    template <class Cambio>
    void actualizarFila(const QString& idCliente, Cambio&& cambio);

    platform::LocalCollection<ClienteFrecuenteCache> _clientes;
    platform::LocalCollection<VentaCache> _ventas;
};

} // namespace korvel::data
