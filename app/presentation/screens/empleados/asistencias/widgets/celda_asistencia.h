#pragma once

#include "app/core/theme/theme_roles.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/nominas/asistencia_empleado.h"
#include "app/domain/services/evaluador_puntualidad_nomina.h"

#include <QDate>
#include <QDateTime>
#include <QString>

#include <optional>

namespace korvel::ui::asistencias {

// What one day cell of the week matrix shows, the first that applies: a later day, a rest day, a leave, the
// day's entry and exit, else an absence.
enum class TipoCelda {
    futuro,
    descanso,
    permiso,
    asistencia,
    falta
};

struct MitadCelda {
    QString texto;
    theme::Rol color = theme::Rol::textoPrincipal;
};

struct CeldaDia {
    TipoCelda tipo = TipoCelda::falta;
    MitadCelda entrada; // only for asistencia
    MitadCelda salida;
};

// `fila`: the employee's row of `dia`, or null; `hoy`: today's local date.
CeldaDia celdaDelDia(const QDate& dia, const domain::AsistenciaEmpleado* fila, const domain::Empleado& empleado,
                     const QDate& hoy);

// The summary column of one employee's week.
struct ResumenSemana {
    QString dias;     // "5 días"
    QString retardos; // "• 2 ret.", empty without lates
    QString segunda;  // the bonus or overtime line, empty when there is none
    theme::Rol colorSegunda = theme::Rol::exito;
};
ResumenSemana resumenDeEvaluacion(const domain::EvaluacionPuntualidad& evaluacion);

// A stored hour as "HH:mm" (the backend's time columns come as "09:00:00").
QString textoHora(const QString& hora);
// "<horaInicio> - <horaFin>" when both are set, else the role's label.
QString lineaHorarioORol(const domain::Empleado& empleado);
// The avatar's letter: the name's first character in upper case, "E" for an empty name.
QString inicialDe(const QString& nombre);
// "LUN 14": the fixed weekday abbreviation and the two-digit day, upper case.
QString etiquetaDia(const QDate& dia);

} // namespace korvel::ui::asistencias
