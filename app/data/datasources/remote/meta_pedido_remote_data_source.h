#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/ventas/contacto_entrega.h"
#include "app/domain/entities/ventas/venta.h"

#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// What the order detail's meta and vehicle cards read and write beside the sales repository: the delivery
// contact completed from the customer and address records, and a vehicle photo stored with the order.
class MetaPedidoRemoteDataSource {
public:
    explicit MetaPedidoRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // The order's own phone and receiver, completed from `clientes` and `direcciones_cliente`; a failed read
    // leaves what the order carries. Blocking; never throws.
    domain::ContactoEntrega resolverContactoEntrega(const domain::Venta& venta) const;

    // The order's vehicle snapshot with `foto_url` set to `url` (an empty map when it has none). Throws.
    void guardarFotoEnVenta(const domain::Venta& venta, const QString& url) const;
    // The customer's stored vehicle gets the same photo. Throws.
    void guardarFotoEnVehiculo(const QString& idVehiculo, const QString& url) const;

    // The snapshot as it is stored after a new photo.
    static core::json::Json snapshotConFoto(const domain::Venta& venta, const QString& url);

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
