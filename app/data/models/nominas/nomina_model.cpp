/*
 * Converts payroll rows to payroll entities and back. Amounts and totals are carried as stored:
 * nothing here adds them up, so whoever changes a part must also update the totals. The employee's
 * name, phone and role and the group's name are picked from joined rows while reading, and are not
 * written back.
 */
#include "app/data/models/nominas/nomina_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

using namespace core::json;
using domain::Nomina;

namespace {

// The text of the first join that has it.
std::optional<QString> primerTexto(std::initializer_list<std::pair<const Json*, std::string_view>> fuentes) {
    for (const auto& [fila, clave] : fuentes) {
        if (fila != nullptr) {
            if (auto texto = optText(*fila, clave)) {
                return texto;
            }
        }
    }
    return std::nullopt;
}

} // namespace

Nomina NominaModel::fromMap(const Json& row) {
    // Each join may be absent, which leaves a null pointer for primerTexto to skip.
    const Json* perfil = optObject(row, "profiles");
    const Json* grupo = optObject(row, "grupos_negocio");
    const Json* empleado = optObject(row, "empleados_negocio");

    Nomina n;
    n.idNomina = optTextForm(row, "id_nomina").value_or(QString());
    n.idNegocio = optTextForm(row, "id_negocio").value_or(QString());
    n.idEmpleado = optTextForm(row, "id_empleado").value_or(QString());
    n.idGrupo = optTextForm(row, "id_grupo");
    n.idTransaccion = optTextForm(row, "id_transaccion");
    n.idUsuario = optTextForm(row, "id_usuario").value_or(QString());
    // The period's ends are read without asking for local time, and toMap takes their date as it
    // stands, so the calendar day is not moved by a zone change. The payment and creation times
    // are instants and are read as local.
    n.fechaInicio = optDateTime(row, "fecha_inicio").value_or(core::Clock::now());
    n.fechaFin = optDateTime(row, "fecha_fin").value_or(core::Clock::now());
    n.fechaPago = optLocalDateTime(row, "fecha_pago").value_or(core::Clock::now());
    n.sueldoBase = numberOr(row, "sueldo_base", 0);
    n.propinas = numberOr(row, "propinas", 0);
    n.bonoPuntualidad = numberOr(row, "bono_puntualidad", 0);
    n.percepcionesExtra = numberOr(row, "percepciones_extra", 0);
    n.totalPercepciones = numberOr(row, "total_percepciones", 0);
    n.deduccionPrestamos = numberOr(row, "deduccion_prestamos", 0);
    n.deduccionesExtra = numberOr(row, "deducciones_extra", 0);
    n.totalDeducciones = numberOr(row, "total_deducciones", 0);
    n.sueldoNeto = numberOr(row, "sueldo_neto", 0);
    n.saldoDeudaAnterior = numberOr(row, "saldo_deuda_anterior", 0);
    n.saldoDeudaRestante = numberOr(row, "saldo_deuda_restante", 0);
    // Anything but an object is ignored and leaves the summary unset, which toMap then leaves out.
    if (const Json* resumen = find(row, "resumen_asistencia"); resumen != nullptr && resumen->is_object()) {
        n.resumenAsistencia = *resumen;
    }
    n.metodoPago = optTextForm(row, "metodo_pago").value_or(QStringLiteral("efectivo"));
    n.notas = optTextForm(row, "notas");
    n.creadoEn = optLocalDateTime(row, "creado_en").value_or(core::Clock::now());
    // The business's own record of the employee comes before the profile, so nombre_pos wins over
    // display_name. This is the reverse of the attendance conversion, where the profile's name
    // comes first.
    n.nombreEmpleado =
        primerTexto({{empleado, "nombre_pos"}, {perfil, "display_name"}}).value_or(QStringLiteral("Colaborador"));
    n.telefono = primerTexto({{empleado, "telefono"}, {perfil, "telefono"}});
    n.rol = primerTexto({{empleado, "rol"}, {perfil, "rol"}});
    // A single source still goes through the helper, because the group join may be null.
    n.nombre = primerTexto({{grupo, "nombre"}});
    return n;
}

// The creation time is not written, though it is read.
Json NominaModel::toMap(const Nomina& n) {
    // Starts as a null value and becomes an object with the first key assigned.
    Json out;
    out["id_negocio"] = text(n.idNegocio);
    out["id_empleado"] = text(n.idEmpleado);
    out["id_usuario"] = text(n.idUsuario);
    out["fecha_inicio"] = text(dateOnly(n.fechaInicio.date()));
    out["fecha_fin"] = text(dateOnly(n.fechaFin.date()));
    // Converted to a UTC instant, unlike the two dates above, which keep only their day.
    out["fecha_pago"] = text(utcIso(n.fechaPago));
    out["sueldo_base"] = real(n.sueldoBase);
    out["propinas"] = real(n.propinas);
    out["bono_puntualidad"] = real(n.bonoPuntualidad);
    out["percepciones_extra"] = real(n.percepcionesExtra);
    out["total_percepciones"] = real(n.totalPercepciones);
    out["deduccion_prestamos"] = real(n.deduccionPrestamos);
    out["deducciones_extra"] = real(n.deduccionesExtra);
    out["total_deducciones"] = real(n.totalDeducciones);
    out["sueldo_neto"] = real(n.sueldoNeto);
    out["saldo_deuda_anterior"] = real(n.saldoDeudaAnterior);
    out["saldo_deuda_restante"] = real(n.saldoDeudaRestante);
    // With no summary the key is absent, not null; the notes below are written as null when unset.
    if (n.resumenAsistencia) {
        out["resumen_asistencia"] = *n.resumenAsistencia;
    }
    out["metodo_pago"] = text(n.metodoPago);
    out["notas"] = textOrNull(n.notas);
    // Absent and empty ids are treated alike: the key is left out, so an empty text is never sent
    // as an identifier. The same holds for the group and the transaction, which this map therefore
    // cannot clear.
    if (!n.idNomina.isEmpty()) {
        out["id_nomina"] = text(n.idNomina);
    }
    if (n.idGrupo && !n.idGrupo->isEmpty()) {
        out["id_grupo"] = text(*n.idGrupo);
    }
    if (n.idTransaccion && !n.idTransaccion->isEmpty()) {
        out["id_transaccion"] = text(*n.idTransaccion);
    }
    return out;
}

} // namespace korvel::data
