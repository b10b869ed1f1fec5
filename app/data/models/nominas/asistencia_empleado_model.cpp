/*
 * Converts attendance rows to attendance days and back. Instants are turned into local time on
 * reading and into UTC on writing, while the day itself travels as a plain local date. The
 * employee's name and role come from the joined profile or from extra keys of the row; they are
 * for reading only and are not written back, nor are the row's creation and update times.
 */
#include "app/data/models/nominas/asistencia_empleado_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

#include <cmath>

namespace korvel::data {

using namespace core::json;
using domain::AsistenciaEmpleado;

namespace {

// A non-empty ISO-8601 text, in local time; an empty text or a value of another kind counts as absent.
std::optional<QDateTime> instanteLocal(const Json& row, std::string_view clave) {
    const Json* valor = find(row, clave);
    // Only absence is forgiven here: a non-empty text goes on to the parser, so a malformed one is
    // not mistaken for a missing check-in.
    if (valor == nullptr || !valor->is_string() || valor->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return parseIsoDateTime(toQString(valor->get<std::string>()), true);
}

// A date text reads as local midnight of that day, a full timestamp as its local time.
QDateTime leerFecha(const Json& row) {
    // Without a date text the day becomes the current moment, time of day included, and not
    // midnight.
    const Json* valor = find(row, "fecha");
    if (valor == nullptr || !valor->is_string()) {
        return core::Clock::now();
    }
    return parseIsoDateTime(toQString(valor->get<std::string>()), true);
}

// Drops the fraction toward zero: 7.9 gives 7 and -7.9 gives -7. A missing count gives 0.
int minutos(const Json& row, std::string_view clave) {
    return static_cast<int>(std::trunc(numberOr(row, clave, 0)));
}

} // namespace

AsistenciaEmpleado AsistenciaEmpleadoModel::fromMap(const Json& row) {
    const Json* perfil = optObject(row, "profiles");
    // The conditional yields a temporary that this reference keeps alive to the end of the
    // function, so the lookups below need no null check.
    const Json& perfilOVacio = perfil != nullptr ? *perfil : Json::object();

    AsistenciaEmpleado a;
    a.idAsistencia = optTextForm(row, "id_asistencia").value_or(QString());
    a.idNegocio = optTextForm(row, "id_negocio").value_or(QString());
    a.idEmpleado = optTextForm(row, "id_empleado").value_or(QString());
    a.fecha = leerFecha(row);
    a.horaEntradaProgramada = optTextForm(row, "hora_entrada_programada");
    a.horaSalidaProgramada = optTextForm(row, "hora_salida_programada");
    // Stays unset when there is no check-in or check-out, whereas the creation and update times
    // below fall back to the current time.
    a.entradaReal = instanteLocal(row, "entrada_real");
    a.salidaReal = instanteLocal(row, "salida_real");
    a.estadoEntrada = optTextForm(row, "estado_entrada").value_or(QStringLiteral("puntual"));
    a.estadoSalida = optTextForm(row, "estado_salida").value_or(QStringLiteral("pendiente"));
    a.minutosRetardo = minutos(row, "minutos_retardo");
    a.minutosSalidaAnticipada = minutos(row, "minutos_salida_anticipada");
    a.minutosExtra = minutos(row, "minutos_extra");
    a.minutosTrabajados = minutos(row, "minutos_trabajados");
    a.metodoEntrada = optTextForm(row, "metodo_entrada");
    a.metodoSalida = optTextForm(row, "metodo_salida");
    a.notas = optTextForm(row, "notas");
    a.justificadoPor = optTextForm(row, "justificado_por");
    a.creadoEn = instanteLocal(row, "creado_en").value_or(core::Clock::now());
    a.actualizadoEn = instanteLocal(row, "actualizado_en").value_or(core::Clock::now());
    // The profile's name wins, then nombre_pos, then nombre_empleado; if none is there the name
    // stays unset. The role follows the same pattern with two sources.
    a.nombreEmpleado = optText(perfilOVacio, "display_name");
    if (!a.nombreEmpleado) {
        a.nombreEmpleado = optText(row, "nombre_pos");
    }
    if (!a.nombreEmpleado) {
        a.nombreEmpleado = optText(row, "nombre_empleado");
    }
    a.rolEmpleado = optText(perfilOVacio, "rol");
    if (!a.rolEmpleado) {
        a.rolEmpleado = optText(row, "rol_empleado");
    }
    return a;
}

Json AsistenciaEmpleadoModel::toMap(const AsistenciaEmpleado& a) {
    Json out;
    // A day without an id leaves the key out, so the map does not carry an empty identifier.
    if (!a.idAsistencia.isEmpty()) {
        out["id_asistencia"] = text(a.idAsistencia);
    }
    out["id_negocio"] = text(a.idNegocio);
    out["id_empleado"] = text(a.idEmpleado);
    // Converted to local time before the date is cut off. In a zone six hours behind UTC, a value
    // of 03:00 UTC on the 2nd is written as the 1st.
    out["fecha"] = text(dateOnly(a.fecha.toLocalTime().date()));
    out["hora_entrada_programada"] = textOrNull(a.horaEntradaProgramada);
    out["hora_salida_programada"] = textOrNull(a.horaSalidaProgramada);
    out["entrada_real"] = utcOrNull(a.entradaReal);
    out["salida_real"] = utcOrNull(a.salidaReal);
    out["estado_entrada"] = text(a.estadoEntrada);
    out["estado_salida"] = text(a.estadoSalida);
    out["minutos_retardo"] = a.minutosRetardo;
    out["minutos_salida_anticipada"] = a.minutosSalidaAnticipada;
    out["minutos_extra"] = a.minutosExtra;
    out["minutos_trabajados"] = a.minutosTrabajados;
    out["metodo_entrada"] = textOrNull(a.metodoEntrada);
    out["metodo_salida"] = textOrNull(a.metodoSalida);
    out["notas"] = textOrNull(a.notas);
    out["justificado_por"] = textOrNull(a.justificadoPor);
    return out;
}

} // namespace korvel::data
