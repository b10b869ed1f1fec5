#pragma once

#include "app/domain/entities/nominas/repartidor_local.h"

#include <QString>

#include <vector>

namespace korvel::domain {

// The business's own delivery drivers. Calls block until answered and throw on failure.
class RepartidoresLocalesRepository {
public:
    virtual ~RepartidoresLocalesRepository() = default;

    // The active drivers, by name.
    virtual std::vector<RepartidorLocal> getRepartidores(const QString& idNegocio) = 0;
    // A driver of the same name (ignoring case) is made active again instead of added twice.
    virtual RepartidorLocal crearRepartidor(const QString& idNegocio, const QString& nombre) = 0;
    virtual void actualizarRepartidor(const QString& idRepartidor, const QString& nombre) = 0;
    // Makes the driver inactive; the row stays.
    virtual void eliminarRepartidor(const QString& idRepartidor) = 0;
};

} // namespace korvel::domain
