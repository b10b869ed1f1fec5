#pragma once

#include "app/data/services/configuracion/senal_configuracion.h"
#include "app/domain/repositories/horarios_repository.h"
#include "app/platform/backend/backend_client.h"

#include <memory>

namespace korvel::data {

// A business's weekly opening ranges (`horarios`) and dated exceptions (`excepciones_horario`). Talks to the
// backend itself (no data source of its own). Each edit rings the configuration doorbell "horarios".
class HorariosRepositoryImpl : public domain::HorariosRepository {
public:
    // `realtime` may be null: nothing rings then.
    explicit HorariosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                    std::shared_ptr<platform::RealtimeDatabase> realtime = nullptr);

    std::vector<domain::HorarioEstandar> getHorarios(const QString& idNegocio) override;
    std::vector<domain::ExcepcionHorario> getExcepciones(const QString& idNegocio) override;
    void guardarHorariosDia(int diaSemana, const QString& idNegocio, const Turnos& turnos,
                            const Turnos& turnosLeidos) override;
    domain::ExcepcionHorario crearExcepcion(const QDateTime& fechaInicio, const QDateTime& fechaFin,
                                            const QString& idNegocio) override;
    void eliminarExcepcion(const QString& idExcepcion, const QString& idNegocio) override;

private:
    // Without the one-step procedure (an older backend): delete, then insert.
    void guardarEnDosPasos(int diaSemana, const QString& idNegocio, const Turnos& turnos);

    std::shared_ptr<platform::BackendClient> _backend;
    SenalConfiguracion _senal;
};

} // namespace korvel::data
