#pragma once

#include "app/domain/repositories/proveedores_repository.h"

#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The business's suppliers straight from the backend's `proveedores` table (no device copy), each with its ledger
// expense category in `erp_categorias`.
//
// Writes may be retried after a lost answer: a new supplier carries the id its caller made on the device (one is
// made here when it comes without), and its category the id derived from the supplier's, so a repeat meets the
// earlier rows instead of adding a second supplier or category.
class ProveedoresRepositoryImpl : public domain::ProveedoresRepository {
public:
    explicit ProveedoresRepositoryImpl(std::shared_ptr<platform::BackendClient> backend);

    std::vector<domain::Proveedor> getProveedores(const QString& idNegocio) override;
    domain::Proveedor crearProveedor(const domain::Proveedor& nuevo) override;
    // Sends the whole record, so an emptied optional field is cleared.
    domain::Proveedor actualizarProveedor(const domain::Proveedor& proveedor) override;
    // Through the backend's procedure: a supplier or category that entries still name is deactivated, else both
    // are deleted, in one transaction. Without the procedure: its categories (failures ignored), then the supplier.
    void eliminarProveedor(const QString& idProveedor) override;

    // The id of a supplier's own category.
    static QString idCategoriaDe(const QString& idProveedor);

private:
    void crearCategoria(const domain::Proveedor& proveedor);
    void actualizarCategoria(const domain::Proveedor& proveedor);

    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
