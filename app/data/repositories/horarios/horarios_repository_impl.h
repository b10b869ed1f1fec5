#pragma once

#include "app/domain/repositories/horarios_repository.h"
#include "app/platform/backend/backend_client.h"

#include <memory>

namespace korvel::data {

// A business's weekly opening ranges (`horarios`) and dated exceptions (`excepciones_horario`).
class HorariosRepositoryImpl : public domain::HorariosRepository {
public:
    explicit HorariosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend);

    std::vector<domain::HorarioEstandar> getHorarios(const QString& idNegocio) override;
    std::vector<domain::ExcepcionHorario> getExcepciones(const QString& idNegocio) override;
    void guardarHorariosDia(int diaSemana, const QString& idNegocio,
                            const std::vector<std::pair<QString, QString>>& turnos) override;
    domain::ExcepcionHorario crearExcepcion(const QDateTime& fechaInicio, const QDateTime& fechaFin,
                                            const QString& idNegocio) override;
    void eliminarExcepcion(const QString& idExcepcion, const QString& idNegocio) override;

private:
    std::shared_ptr<platform::BackendClient> _backend;
};

} // namespace korvel::data
