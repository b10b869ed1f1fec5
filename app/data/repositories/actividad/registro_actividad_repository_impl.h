#pragma once

#include "app/domain/repositories/registro_actividad_repository.h"

#include <chrono>
#include <memory>

namespace korvel::data {

class MutacionesLocalDataSource;
class RegistroActividadRemoteDataSource;

// Writing an entry never fails the operation it records: what the backend does not take within the limit
// waits in the local queue for the sync manager. Each entry gets its key on the device before the first
// attempt, so an insert that committed after the limit and its replay leave one row.
class RegistroActividadRepositoryImpl : public domain::RegistroActividadRepository {
public:
    static constexpr std::chrono::milliseconds kLimiteInsercion{5000};

    RegistroActividadRepositoryImpl(std::shared_ptr<RegistroActividadRemoteDataSource> remote,
                                    std::shared_ptr<MutacionesLocalDataSource> mutaciones,
                                    std::chrono::milliseconds limiteInsercion = kLimiteInsercion);

    // Only a failing local queue reaches the caller.
    void registrarActividad(const domain::RegistroActividad& registro) override;
    std::vector<domain::RegistroActividad> getRegistros(const QString& idNegocio, int limit,
                                                        const std::optional<QDateTime>& desde = std::nullopt,
                                                        const std::optional<QDateTime>& hasta = std::nullopt) override;

private:
    std::shared_ptr<RegistroActividadRemoteDataSource> _remote;
    std::shared_ptr<MutacionesLocalDataSource> _mutaciones;
    std::chrono::milliseconds _limiteInsercion;
};

} // namespace korvel::data
