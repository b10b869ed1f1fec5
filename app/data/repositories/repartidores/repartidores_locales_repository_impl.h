/*
 * Passes each call of the domain's driver repository straight to the remote data source, adding no
 * cache, checks or error handling, so results and exceptions arrive as the source gives them.
 */
#pragma once

#include "app/data/datasources/remote/repartidores_locales_remote_data_source.h"
#include "app/domain/repositories/repartidores_locales_repository.h"

#include <memory>

namespace korvel::data {

// The own delivery drivers, straight from the backend.
class RepartidoresLocalesRepositoryImpl : public domain::RepartidoresLocalesRepository {
public:
    // The source must not be null: every method dereferences it without a check. Being shared, it
    // lives at least as long as this repository.
    explicit RepartidoresLocalesRepositoryImpl(std::shared_ptr<RepartidoresLocalesRemoteDataSource> remoto)
        : _remoto(std::move(remoto)) {}

    std::vector<domain::RepartidorLocal> getRepartidores(const QString& idNegocio) override {
        return _remoto->getRepartidores(idNegocio);
    }
    domain::RepartidorLocal crearRepartidor(const QString& idNegocio, const QString& nombre) override {
        return _remoto->crearRepartidor(idNegocio, nombre);
    }
    void actualizarRepartidor(const QString& id, const QString& nombre) override {
        _remoto->actualizarRepartidor(id, nombre);
    }
    void eliminarRepartidor(const QString& id) override { _remoto->eliminarRepartidor(id); }

private:
    std::shared_ptr<RepartidoresLocalesRemoteDataSource> _remoto;
};

} // namespace korvel::data
