#pragma once

#include "app/domain/repositories/socios_repository.h"
#include "app/platform/backend/backend_client.h"

#include <memory>

namespace korvel::data {

// The business's partners in `socios_negocio`. No cache and no retries: every failure reaches the caller.
class SociosRepositoryImpl : public domain::SociosRepository {
public:
    explicit SociosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend);

    std::vector<domain::SocioNegocio> getSocios(const QString& idNegocio) override;
    domain::SocioNegocio crearSocio(const domain::SocioNegocio& socio) override;
    domain::SocioNegocio actualizarSocio(const domain::SocioNegocio& socio) override;
    void eliminarSocio(const QString& idSocio) override;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
