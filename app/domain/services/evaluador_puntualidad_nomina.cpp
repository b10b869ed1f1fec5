/*
 * Judges whether employees earn the punctuality bonus for a period. Both public entry points
 * gather pointers to an employee's attendance rows and hand them to the same per-employee
 * evaluation, which places the rows on a calendar, counts the days by state and then applies the
 * bonus rules. The counts are made before the rules, so a result with the bonus switched off still
 * reports them. The pointers refer to the caller's list, which must stay unchanged during the
 * call.
 */
#include "app/domain/services/evaluador_puntualidad_nomina.h"

#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

#include <QHash>

#include <algorithm>

namespace korvel::domain {

namespace json = core::json;

namespace {

// Used only when neither the employee nor a configuration gives an amount.
constexpr double kMontoPorDefecto = 150.0;

// Suffix for the Spanish counts in the reasons: 1 gives "falta", other numbers "faltas".
QString plural(int n) {
    return n == 1 ? QString() : QStringLiteral("s");
}

} // namespace

json::Json EvaluacionPuntualidad::toAuditJson() const {
    json::Json out = json::Json::object();
    out["regla_activa"] = reglaActiva;
    out["monto_bono_configurado"] = json::real(montoBonoConfigurado);
    out["bono_ganado"] = json::real(bonoGanado);
    out["bono_perdido"] = bonoPerdido;
    out["dias_asistidos"] = diasAsistidos;
    out["dias_puntuales"] = diasPuntuales;
    out["retardos"] = retardos;
    out["faltas"] = faltas;
    out["dias_descanso"] = diasDescanso;
    out["dias_justificados"] = diasJustificados;
    out["dias_sin_salida"] = diasSinSalida;
    out["minutos_retardo_total"] = minutosRetardoTotal;
    out["minutos_extra_total"] = minutosExtraTotal;
    out["minutos_trabajados_total"] = minutosTrabajadosTotal;
    out["motivo"] = json::text(motivo);
    return out;
}

EvaluacionPuntualidad EvaluadorPuntualidadNomina::evaluar(const std::vector<AsistenciaEmpleado>& asistencias,
                                                          const std::optional<ErpConfiguracion>& configuracion,
                                                          const Empleado& empleado, const QDateTime& fin,
                                                          const QDateTime& inicio) {
    std::vector<const AsistenciaEmpleado*> filas;
    for (const auto& fila : asistencias) {
        if (fila.idEmpleado == empleado.id) {
            filas.push_back(&fila);
        }
    }
    return evaluarFilas(filas, configuracion, empleado, fin.date(), inicio.date(), core::Clock::now().date());
}

std::vector<EvaluacionPuntualidad> EvaluadorPuntualidadNomina::evaluarTodos(
    const std::vector<AsistenciaEmpleado>& asistencias, const std::optional<ErpConfiguracion>& configuracion,
    const std::vector<Empleado>& empleados, const QDateTime& fin, const QDateTime& inicio) {
    // Grouping the rows once avoids scanning the whole list for each employee. Rows keep their
    // list order within a bucket, which matters when two fall on the same day.
    QHash<QString, std::vector<const AsistenciaEmpleado*>> porEmpleado;
    porEmpleado.reserve(static_cast<qsizetype>(empleados.size()));
    for (const auto& fila : asistencias) {
        porEmpleado[fila.idEmpleado].push_back(&fila);
    }
    std::vector<EvaluacionPuntualidad> evaluaciones;
    evaluaciones.reserve(empleados.size());
    const std::vector<const AsistenciaEmpleado*> ninguna;
    // Read once, so that all employees are judged against the same day even if midnight passes
    // during the run.
    const QDate hoy = core::Clock::now().date();
    for (const auto& empleado : empleados) {
        const auto it = porEmpleado.constFind(empleado.id);
        // Employees without rows are evaluated too, so the results line up by index with
        // `empleados`.
        evaluaciones.push_back(evaluarFilas(it != porEmpleado.cend() ? *it : ninguna, configuracion, empleado,
                                            fin.date(), inicio.date(), hoy));
    }
    return evaluaciones;
}

EvaluacionPuntualidad EvaluadorPuntualidadNomina::evaluarFilas(const std::vector<const AsistenciaEmpleado*>& filas,
                                                               const std::optional<ErpConfiguracion>& configuracion,
                                                               const Empleado& empleado, const QDate& fin,
                                                               const QDate& inicio, const QDate& hoy) {
    // The employee's own setting comes first, then the configuration. With neither, the bonus is
    // off.
    const bool activa =
        empleado.bonoPuntualidadActivo.value_or(configuracion ? configuracion->bonoPuntualidadActivo : false);
    const double monto =
        empleado.bonoPuntualidadMonto.value_or(configuracion ? configuracion->bonoPuntualidadMonto : kMontoPorDefecto);
    // A configured limit of 0 or less is raised to 1. Otherwise the later `retardos >= limite`
    // test would take the bonus from someone with no late arrivals.
    const int limiteRetardos = std::max(configuracion ? configuracion->bonoPuntualidadRetardosPerdida : 1, 1);
    const bool pierdePorFalta = configuracion ? configuracion->bonoPuntualidadPierdePorFalta : true;

    // One slot per day of the period; of two rows of the same day the later one in the list counts.
    EvaluacionPuntualidad e;
    // Days after today are left out, so evaluating a period still under way does not count its
    // remaining days as rest or absence.
    const QDate ultimo = std::min(fin, hoy);
    const qint64 primero = inicio.toJulianDay();
    // Both ends are included: the 1st to the 15th gives 15 slots. An invalid start or an end
    // before the start gives none, and the loops below then do nothing.
    const qint64 dias = inicio.isValid() && ultimo >= inicio ? ultimo.toJulianDay() - primero + 1 : 0;
    std::vector<const AsistenciaEmpleado*> porDia(static_cast<std::size_t>(dias), nullptr);
    for (const AsistenciaEmpleado* fila : filas) {
        const qint64 offset = fila->fecha.date().toJulianDay() - primero;
        // Rows dated outside the period must be skipped here, as their offset would index past the
        // slots.
        if (offset >= 0 && offset < dias) {
            porDia[static_cast<std::size_t>(offset)] = fila;
        }
    }
    const bool tieneFilas = !filas.empty();
    // Someone without attendance control and without any rows is not charged with absences, as
    // missing rows say nothing about them.
    const bool cuentanFaltas = empleado.controlAsistenciaActivo || tieneFilas;

    for (qint64 i = 0; i < dias; ++i) {
        const QDate dia = inicio.addDays(i);
        const AsistenciaEmpleado* fila = porDia[static_cast<std::size_t>(i)];
        if (fila == nullptr) {
            // dayOfWeek() runs from 1 for Monday to 7 for Sunday, so `diasLaborales` has to use
            // the same numbering.
            const bool laboral = std::find(empleado.diasLaborales.begin(), empleado.diasLaborales.end(),
                                           dia.dayOfWeek()) != empleado.diasLaborales.end();
            if (!laboral) {
                ++e.diasDescanso;
            } else if (cuentanFaltas && dia < hoy) {
                ++e.faltas;
            }
            continue;
        }
        const QString& estado = fila->estadoEntrada;
        if (estado == u"descanso") {
            ++e.diasDescanso;
        } else if (estado == u"justificado") {
            ++e.diasJustificados;
        } else if (estado == u"falta") {
            ++e.faltas;
        } else {
            // Any state not named above counts as attended and, unless it is "retardo", as
            // punctual. Attended days therefore equal late plus punctual ones.
            ++e.diasAsistidos;
            e.minutosExtraTotal += fila->minutosExtra;
            e.minutosTrabajadosTotal += fila->minutosTrabajados;
            // An entry without an exit is only tallied; it does not affect the bonus. Today's
            // shift still in progress is included.
            if (fila->entradaReal && !fila->salidaReal) {
                ++e.diasSinSalida;
            }
            if (estado == u"retardo") {
                ++e.retardos;
                e.minutosRetardoTotal += fila->minutosRetardo;
            } else {
                ++e.diasPuntuales;
            }
        }
    }

    // Set before the early return, so the result shows the configured amount even when the bonus
    // is off. An active rule with an amount of 0 or less is treated as off.
    e.montoBonoConfigurado = monto;
    if (!activa || monto <= 0) {
        e.motivo = QStringLiteral("Bono de puntualidad desactivado");
        return e;
    }
    e.reglaActiva = true;
    // Without records or attendance control there is nothing to judge, so the result is neither
    // earned nor marked as lost. Returning here also keeps the test for missing attendance below
    // from taking the bonus away.
    if (!tieneFilas && !empleado.controlAsistenciaActivo) {
        EvaluacionPuntualidad sinChecados;
        sinChecados.reglaActiva = true;
        sinChecados.montoBonoConfigurado = monto;
        sinChecados.diasDescanso = e.diasDescanso;
        sinChecados.motivo = QStringLiteral("Sin checados en el periodo (control de asistencia inactivo)");
        return sinChecados;
    }
    QStringList razones;
    // Reaching the limit is enough: with a limit of 3, two late arrivals keep the bonus and the
    // third loses it.
    if (e.retardos >= limiteRetardos) {
        razones
            << QStringLiteral("%1 retardo%2 (límite: %3)").arg(e.retardos).arg(plural(e.retardos)).arg(limiteRetardos);
    }
    if (pierdePorFalta && e.faltas > 0) {
        razones << QStringLiteral("%1 falta%2").arg(e.faltas).arg(plural(e.faltas));
    }
    // A justified day counts as presence here, so an employee whose whole period is justified can
    // still earn the bonus.
    const bool sinAsistencia = e.diasAsistidos == 0 && e.diasJustificados == 0;
    // Added only when nothing else cost the bonus. It catches a period spent entirely absent when
    // absences alone do not cost it, which would otherwise pay out in full.
    if (razones.isEmpty() && sinAsistencia) {
        razones << QStringLiteral("sin asistencias registradas en el periodo");
    }
    if (!razones.isEmpty()) {
        e.bonoPerdido = true;
        // Several reasons are joined into one sentence, such as "Perdido por 3 retardos (límite:
        // 3) y 1 falta".
        e.motivo = QStringLiteral("Perdido por ") + razones.join(QStringLiteral(" y "));
        return e;
    }
    // The bonus is all or nothing: late arrivals below the limit appear in the text but do not
    // reduce the amount.
    e.bonoGanado = monto;
    e.motivo = QStringLiteral("Cumplido: %1 puntual(es), %2 retardos, %3 descanso(s)")
                   .arg(e.diasPuntuales)
                   .arg(e.retardos)
                   .arg(e.diasDescanso);
    return e;
}

} // namespace korvel::domain
