/*
 * Turns attendance rows, employees and weekly evaluations into the texts and colour roles that the
 * week matrix shows, without touching any widget. celdaDelDia first settles the kind of cell and,
 * for an attended day, has mitadEntrada and mitadSalida fill its two halves. resumenDeEvaluacion
 * does the same for the summary column, and the small text helpers stand on their own.
 */
#include "app/presentation/screens/empleados/asistencias/widgets/celda_asistencia.h"

#include "app/core/utils/formatters.h"
#include "app/domain/enums/user_role.h"

#include <algorithm>

namespace korvel::ui::asistencias {

using theme::Rol;

namespace {

QString horaCorta(const std::optional<QDateTime>& instante) {
    return instante ? instante->toLocalTime().toString(QStringLiteral("HH:mm")) : QString();
}

// The colour follows the stored state, not the clock time, and any state other than puntual or
// retardo falls to the danger colour. A row with only an exit still gets here and shows dashes.
MitadCelda mitadEntrada(const domain::AsistenciaEmpleado& fila) {
    MitadCelda m;
    m.texto = fila.entradaReal ? horaCorta(fila.entradaReal) : QStringLiteral("--:--");
    if (fila.estadoEntrada == u"puntual") {
        m.color = Rol::exito;
    } else if (fila.estadoEntrada == u"retardo") {
        m.color = Rol::aviso;
    } else {
        m.color = Rol::peligro;
    }
    return m;
}

// Text and colour are chosen by separate chains. A real exit time wins over sin_checkout for the
// text, while the colour looks at the stored state first.
MitadCelda mitadSalida(const domain::AsistenciaEmpleado& fila) {
    MitadCelda m;
    if (fila.salidaReal) {
        m.texto = horaCorta(fila.salidaReal);
    } else if (fila.estadoSalida == u"sin_checkout") {
        m.texto = QStringLiteral("Sin sal.");
    } else if (!fila.entradaReal) {
        m.texto = QStringLiteral("--:--");
    } else {
        m.texto = QStringLiteral("Turno");
    }
    if (fila.estadoSalida == u"tiempo_extra") {
        m.color = Rol::info;
    } else if (fila.estadoSalida == u"salida_anticipada" || fila.estadoSalida == u"sin_checkout") {
        m.color = Rol::aviso;
    } else if (!fila.entradaReal || fila.salidaReal) {
        m.color = Rol::textoPrincipal;
    } else {
        m.color = Rol::primario; // still on shift
    }
    return m;
}

} // namespace

CeldaDia celdaDelDia(const QDate& dia, const domain::AsistenciaEmpleado* fila, const domain::Empleado& empleado,
                     const QDate& hoy) {
    CeldaDia celda;
    // Today without a check-in is still in progress, as the week's evaluation counts it: not an absence yet.
    if (dia > hoy || (dia == hoy && fila == nullptr)) {
        celda.tipo = TipoCelda::futuro;
        return celda;
    }
    const auto& laborales = empleado.diasLaborales;
    // QDate counts weekdays from 1 for Monday to 7 for Sunday, so diasLaborales has to use the
    // same numbers.
    const bool trabaja = std::find(laborales.begin(), laborales.end(), dia.dayOfWeek()) != laborales.end();
    // A row outweighs the work schedule: someone who checks in on a day off gets an attendance
    // cell, unless the row itself says rest.
    if ((!trabaja && fila == nullptr) || (fila != nullptr && fila->esDescanso())) {
        celda.tipo = TipoCelda::descanso;
    } else if (fila != nullptr && fila->esJustificado()) {
        // Tested before attendance, so a justified row shows as leave even if it holds times.
        celda.tipo = TipoCelda::permiso;
    } else if (fila != nullptr && (!fila->esFalta() || fila->entradaReal || fila->salidaReal)) {
        celda.tipo = TipoCelda::asistencia;
        celda.entrada = mitadEntrada(*fila);
        celda.salida = mitadSalida(*fila);
    } else {
        // Left over are a past working day without a row and an absence row with neither entry nor
        // exit.
        celda.tipo = TipoCelda::falta;
    }
    return celda;
}

ResumenSemana resumenDeEvaluacion(const domain::EvaluacionPuntualidad& e) {
    ResumenSemana r;
    r.dias = QStringLiteral("%1 días").arg(e.diasAsistidos);
    if (e.retardos > 0) {
        r.retardos = QStringLiteral("• %1 ret.").arg(e.retardos);
    }
    if (e.reglaActiva) {
        // An active rule always fills the second line, with the bonus or its lack, so overtime
        // appears only without one; 90 extra minutes then count as 1.5 hours.
        if (e.bonoGanado > 0) {
            r.segunda = QStringLiteral("Bono +") + core::formatMetaMoney(e.bonoGanado);
            r.colorSegunda = Rol::exito;
        } else {
            r.segunda = QStringLiteral("Sin bono");
            if (e.faltas >= 1) {
                r.segunda += QStringLiteral(" (%1 falta)").arg(e.faltas);
            }
            r.colorSegunda = Rol::peligro;
        }
    } else if (e.minutosExtraTotal > 0) {
        r.segunda = QStringLiteral("+%1 h extra").arg(core::formatFixed(e.minutosExtraTotal / 60.0, 1));
        r.colorSegunda = Rol::info;
    }
    return r;
}

QString textoHora(const QString& hora) {
    // The length test comes first and keeps at(2) in range. "09:00:00" becomes "09:00", while
    // "9:00:00" has no colon at index 2 and is returned unchanged.
    return hora.size() > 5 && hora.at(2) == u':' ? hora.left(5) : hora;
}

QString lineaHorarioORol(const domain::Empleado& empleado) {
    if (empleado.horaInicio && empleado.horaFin) {
        return textoHora(*empleado.horaInicio) + QStringLiteral(" - ") + textoHora(*empleado.horaFin);
    }
    return domain::displayLabel(empleado.rol);
}

QString inicialDe(const QString& nombre) {
    return nombre.isEmpty() ? QStringLiteral("E") : nombre.left(1).toUpper();
}

QString etiquetaDia(const QDate& dia) {
    return (core::shortDayName(dia.dayOfWeek()) + QLatin1Char(' ') + dia.toString(QStringLiteral("dd"))).toUpper();
}

} // namespace korvel::ui::asistencias
