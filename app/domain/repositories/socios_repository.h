#pragma once

#include "app/domain/entities/nominas/socio_negocio.h"

#include <QString>

#include <vector>

namespace korvel::domain {

// The business's partners. Calls block until answered and throw on failure.
class SociosRepository {
public:
    virtual ~SociosRepository() = default;

    // By name.
    virtual std::vector<SocioNegocio> getSocios(const QString& idNegocio) = 0;
    // The backend assigns the id.
    virtual SocioNegocio crearSocio(const SocioNegocio& socio) = 0;
    virtual SocioNegocio actualizarSocio(const SocioNegocio& socio) = 0;
    virtual void eliminarSocio(const QString& idSocio) = 0;
};

} // namespace korvel::domain
