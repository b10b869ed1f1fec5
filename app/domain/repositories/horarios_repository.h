#pragma once

#include "app/domain/entities/horarios/excepcion_horario.h"
#include "app/domain/entities/horarios/horario_estandar.h"

#include <QDateTime>
#include <QString>

#include <utility>
#include <vector>

namespace korvel::domain {

// Opening hours and their exceptions. Calls block until answered and throw on failure.
class HorariosRepository {
public:
    virtual ~HorariosRepository() = default;

    virtual std::vector<HorarioEstandar> getHorarios(const QString& idNegocio) = 0;
    // Ordered by first day, oldest first.
    virtual std::vector<ExcepcionHorario> getExcepciones(const QString& idNegocio) = 0;
    using Turnos = std::vector<std::pair<QString, QString>>;
    // Replaces the weekday's ranges (opening, closing) in one step, only while the stored ranges are still
    // `turnosLeidos` (those the editor showed); an empty list leaves the day closed.
    virtual void guardarHorariosDia(int diaSemana, const QString& idNegocio, const Turnos& turnos,
                                    const Turnos& turnosLeidos) = 0;
    // A closing exception for those days (only the dates are kept).
    virtual ExcepcionHorario crearExcepcion(const QDateTime& fechaInicio, const QDateTime& fechaFin,
                                            const QString& idNegocio) = 0;
    virtual void eliminarExcepcion(const QString& idExcepcion, const QString& idNegocio) = 0;
};

} // namespace korvel::domain
