#pragma once

#include "app/domain/entities/nominas/repartidor_local.h"

#include <QString>

#include <memory>
#include <vector>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::data {

// The business's own delivery drivers in the backend table `repartidores_locales`. Calls block and throw on
// failure.
class RepartidoresLocalesRemoteDataSource {
public:
    explicit RepartidoresLocalesRemoteDataSource(std::shared_ptr<platform::BackendClient> backend);

    // The active drivers of the business, by name.
    std::vector<domain::RepartidorLocal> getRepartidores(const QString& idNegocio);
    // Adds the trimmed name, or brings back (and renames) the business's row of that name in any case.
    domain::RepartidorLocal crearRepartidor(const QString& idNegocio, const QString& nombre);
    void actualizarRepartidor(const QString& id, const QString& nombre);
    // Marks the row inactive; the row stays.
    void eliminarRepartidor(const QString& id);

    // The name as a case-insensitive pattern that matches only itself: "\", "%" and "_" escaped.
    static QString patronLiteral(const QString& nombre);

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
