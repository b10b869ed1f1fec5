#pragma once

#include "app/domain/entities/horarios/excepcion_horario.h"
#include "app/domain/entities/horarios/horario_estandar.h"

#include <vector>

namespace korvel::domain {

class HorariosRepository;

// Whether the business is open at the device's current local time, from its already loaded hours.
class VerificarTiendaAbiertaUseCase {
public:
    // The repository is held for the container's wiring; the check itself reads nothing.
    explicit VerificarTiendaAbiertaUseCase(HorariosRepository& repository) : _repository(repository) {}

    // A closing exception covering today closes the day; otherwise open when one of today's ranges holds
    // now (both ends included). Throws FormatError when a range it has to read is malformed.
    bool evaluarEnMemoria(const std::vector<ExcepcionHorario>& excepciones,
                          const std::vector<HorarioEstandar>& horarios) const;

private:
    [[maybe_unused]] HorariosRepository& _repository;
};

} // namespace korvel::domain
