/*
 * Reads and writes a business's weekly ranges and dated exceptions straight on the backend,
 * turning JSON rows into domain objects and back. Text fields that are missing or of another type
 * come back empty instead of throwing. A weekday is saved through one remote procedure that takes
 * the new ranges together with the ones the caller had read, and through two table calls when that
 * procedure is not found. Edits ring the bell only after the backend has answered, so an exception
 * leaves it silent.
 */
#include "app/data/repositories/horarios/horarios_repository_impl.h"

#include "app/core/json/json_read.h"
#include "app/data/services/configuracion/escritura_guardada.h"
#include "app/platform/backend/backend_exception.h"

namespace korvel::data {

using core::json::Json;
using namespace std::chrono_literals;

namespace {

// An absent key, a null and a value of another type all give an empty string, so callers need a
// single isEmpty() test.
QString texto(const Json& fila, const char* clave) {
    const auto it = fila.find(clave);
    return it != fila.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// A date column ("2026-12-24") as that local day's midnight.
QDateTime fechaLocal(const QString& valor) {
    // Cutting at ten characters drops any time part: "2026-12-24T00:00:00" and "2026-12-24" give
    // the same day. Text that is no date gives an invalid QDateTime, not an exception.
    return QDateTime(QDate::fromString(valor.left(10), Qt::ISODate), QTime(0, 0));
}

domain::ExcepcionHorario excepcionDe(const Json& fila) {
    domain::ExcepcionHorario e;
    e.idExcepcion = texto(fila, "id_excepcion");
    e.fechaInicio = fechaLocal(texto(fila, "fecha_inicio"));
    e.fechaFin = fechaLocal(texto(fila, "fecha_fin"));
    const auto cerrado = fila.find("esta_cerrado");
    // Closed unless the row holds a literal false: an absent, null or non-boolean value also
    // counts as closed. The tests must stay in this order, since get<bool>() throws on another
    // type.
    e.estaCerrado = cerrado == fila.end() || !cerrado->is_boolean() || cerrado->get<bool>();
    return e;
}

} // namespace

HorariosRepositoryImpl::HorariosRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                               std::shared_ptr<platform::RealtimeDatabase> realtime)
    : _backend(std::move(backend)), _senal(std::move(realtime)) {}

// Gives one entry per range, not per day: a weekday with 09:00-14:00 and 17:00-22:00 yields two
// entries with the same day number. Backend errors go up to the caller, as no copy is kept here to
// answer from.
std::vector<domain::HorarioEstandar> HorariosRepositoryImpl::getHorarios(const QString& idNegocio) {
    const Json filas = _backend->from("horarios")
                           .select("dia_semana,hora_apertura,hora_cierre")
                           .eq("id_negocio", idNegocio)
                           .order("dia_semana")
                           .timeout(5s)
                           .execute();
    std::vector<domain::HorarioEstandar> out;
    for (const Json& fila : filas) {
        const auto dia = fila.find("dia_semana");
        const QString apertura = texto(fila, "hora_apertura");
        const QString cierre = texto(fila, "hora_cierre");
        // The integer test comes before get<int>() below, so one malformed row is skipped without
        // losing the rest of the week.
        if (dia == fila.end() || !dia->is_number_integer() || apertura.isEmpty() || cierre.isEmpty()) {
            continue; // a weekday row without both times opens nothing
        }
        out.push_back({dia->get<int>(), apertura, cierre});
    }
    return out;
}

std::vector<domain::ExcepcionHorario> HorariosRepositoryImpl::getExcepciones(const QString& idNegocio) {
    const Json filas = _backend->from("excepciones_horario")
                           .select("*")
                           .eq("id_negocio", idNegocio)
                           .order("fecha_inicio")
                           .timeout(5s)
                           .execute();
    std::vector<domain::ExcepcionHorario> out;
    for (const Json& fila : filas) {
        out.push_back(excepcionDe(fila));
    }
    return out;
}

// Replaces the whole weekday: `turnos` is the full new list and an empty one leaves the day
// without ranges. `turnosLeidos` is what the caller had read before editing, sent along to the
// procedure.
void HorariosRepositoryImpl::guardarHorariosDia(int diaSemana, const QString& idNegocio, const Turnos& turnos,
                                                const Turnos& turnosLeidos) {
    // Two ranges become [["09:00","14:00"],["17:00","22:00"]]. Starting from Json::array() makes
    // an empty list travel as [] and not as null.
    const auto pares = [](const Turnos& lista) {
        Json out = Json::array();
        for (const auto& [apertura, cierre] : lista) {
            out.push_back(Json::array({apertura.toStdString(), cierre.toStdString()}));
        }
        return out;
    };
    try {
        const Json respuesta = _backend->rpc("fn_guardar_horarios_dia", {{"p_id_negocio", idNegocio.toStdString()},
                                                                         {"p_dia_semana", diaSemana},
                                                                         {"p_turnos", pares(turnos)},
                                                                         {"p_turnos_leidos", pares(turnosLeidos)}});
        // Only an explicit false means the save was refused; a reply without "ok", or one that is
        // not an object, counts as saved. value() throws on a non-object, hence the is_object()
        // test first.
        if (respuesta.is_object() && respuesta.value("ok", true) == false) {
            throw ConfiguracionCambiadaException(Json::object());
        }
    } catch (const platform::BackendException& error) {
        // PostgREST answers PGRST202 when it finds no function with that name and those arguments,
        // so nothing has been written yet and the other path can start from the beginning. Any
        // other code is rethrown.
        if (error.code() != QStringLiteral("PGRST202")) {
            throw;
        }
        guardarEnDosPasos(diaSemana, idNegocio, turnos);
    }
    _senal.sonar(idNegocio, SenalConfiguracion::kHorarios);
}

void HorariosRepositoryImpl::guardarEnDosPasos(int diaSemana, const QString& idNegocio, const Turnos& turnos) {
    // Both filters are needed: without the weekday, the delete would clear the business's whole
    // week.
    _backend->from("horarios").remove().eq("id_negocio", idNegocio).eq("dia_semana", diaSemana).execute();
    // For a day without ranges the delete was the whole job.
    if (turnos.empty()) {
        return;
    }
    Json filas = Json::array();
    for (const auto& [apertura, cierre] : turnos) {
        filas.push_back({{"id_negocio", idNegocio.toStdString()},
                         {"dia_semana", diaSemana},
                         {"hora_apertura", apertura.toStdString()},
                         {"hora_cierre", cierre.toStdString()}});
    }
    _backend->from("horarios").insert(filas).execute();
}

// Only the calendar dates are sent, both ends included as given: 2026-12-24 18:30 is stored as
// 2026-12-24. The row is read back so that the result carries the id the backend holds.
domain::ExcepcionHorario HorariosRepositoryImpl::crearExcepcion(const QDateTime& fechaInicio, const QDateTime& fechaFin,
                                                                const QString& idNegocio) {
    const Json fila = _backend->from("excepciones_horario")
                          .insert({{"id_negocio", idNegocio.toStdString()},
                                   {"fecha_inicio", fechaInicio.date().toString(Qt::ISODate).toStdString()},
                                   {"fecha_fin", fechaFin.date().toString(Qt::ISODate).toStdString()},
                                   {"esta_cerrado", true}})
                          .select("*")
                          .single();
    _senal.sonar(idNegocio, SenalConfiguracion::kHorarios);
    return excepcionDe(fila);
}

// The business id narrows the delete too, so an exception id belonging to another business matches
// no row.
void HorariosRepositoryImpl::eliminarExcepcion(const QString& idExcepcion, const QString& idNegocio) {
    _backend->from("excepciones_horario")
        .remove()
        .eq("id_excepcion", idExcepcion)
        .eq("id_negocio", idNegocio)
        .execute();
    _senal.sonar(idNegocio, SenalConfiguracion::kHorarios);
}

} // namespace korvel::data
