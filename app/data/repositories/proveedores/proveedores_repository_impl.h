#pragma once

#include "app/domain/repositories/proveedores_repository.h"

#include <memory>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The business's suppliers straight from the backend's `proveedores` table (no device copy). Reading and
// creating are here; a created supplier also gets its ledger expense category. Changing and deleting a supplier
// refuse with a clear error for now.
class ProveedoresRepositoryImpl : public domain::ProveedoresRepository {
public:
    explicit ProveedoresRepositoryImpl(std::shared_ptr<platform::BackendClient> backend);

    std::vector<domain::Proveedor> getProveedores(const QString& idNegocio) override;
    domain::Proveedor crearProveedor(const domain::Proveedor& nuevo) override;
    domain::Proveedor actualizarProveedor(const domain::Proveedor& proveedor) override;
    void eliminarProveedor(const QString& idProveedor) override;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
