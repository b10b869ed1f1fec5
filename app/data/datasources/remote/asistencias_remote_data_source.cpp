/*
 * Reads and writes attendance rows, calls two check-in procedures and updates staff records, all
 * through one shared backend client. Except for the external clock link, the public methods do
 * their backend work in a lambda run by `registrado`, so a failure in the request, in checking the
 * reply or in mapping it is logged under that method's name before it goes up. The clock link
 * handles its own failures and falls back to a smaller update. Rows become entities, and entities
 * rows, through `AsistenciaEmpleadoModel`.
 */
#include "app/data/datasources/remote/asistencias_remote_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/data/models/nominas/asistencia_empleado_model.h"
#include "app/domain/entities/nominas/fecha_asistencia.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QDebug>

#include <algorithm>
#include <unordered_map>

namespace korvel::data {

using core::json::Json;
using domain::AsistenciaEmpleado;

namespace {

const char* const kTabla = "asistencias_empleados";
// Besides the row's own columns, this embeds the related profile under the key `profiles`, reached
// through `id_empleado`.
const char* const kSeleccion = "*, profiles:id_empleado(display_name, rol, telefono)";
// An upsert matches on these three columns together, so saving the same business, employee and day
// again updates that row instead of adding a second one.
const char* const kConflicto = "id_negocio,id_empleado,fecha";

std::string s(const QString& texto) {
    return texto.toStdString();
}

// The project's own exceptions give their text as a QString; the rest only offer `what()`, read
// here as UTF-8 so that accented text survives.
QString textoError(const std::exception& error) {
    if (const auto* propio = dynamic_cast<const core::KorvelException*>(&error)) {
        return propio->message();
    }
    return QString::fromUtf8(error.what());
}

void avisar(const char* operacion, const std::exception& error) {
    // Both values go into a single `arg` call, so a "%1" or "%2" inside the error text is not
    // taken for a placeholder.
    qWarning().noquote() << QStringLiteral("[AsistenciasRemoteDataSource] Error en %1: %2")
                                .arg(QLatin1String(operacion), textoError(error));
}

// Runs `llamada`, logging a failure under the operation's name before it goes on to the caller.
template <typename Llamada>
auto registrado(const char* operacion, Llamada llamada) {
    try {
        // Returning the call directly also works for a lambda that returns nothing, which
        // `enrolarHuella` relies on.
        return llamada();
    } catch (const std::exception& error) {
        avisar(operacion, error);
        // A bare `throw` passes on the same exception object, so callers can still catch it by its
        // concrete type.
        throw;
    }
}

// Makes ids comparable whatever their JSON type: the string "42" and the number 42 both give "42",
// and null gives an empty string.
QString textoDe(const Json& valor) {
    if (valor.is_string()) {
        return QString::fromStdString(valor.get<std::string>());
    }
    return valor.is_null() ? QString() : QString::fromStdString(valor.dump());
}

// Called inside the `registrado` lambdas, so a reply that is an array, a scalar or null is logged
// and thrown just like a failed request.
Json respuestaObjeto(const Json& respuesta, const char* procedimiento) {
    if (!respuesta.is_object()) {
        throw core::KorvelException(QStringLiteral("%1 no respondió un objeto").arg(QLatin1String(procedimiento)));
    }
    return respuesta;
}

} // namespace

AsistenciasRemoteDataSource::AsistenciasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<AsistenciaEmpleado> AsistenciasRemoteDataSource::getAsistencias(const QString& idNegocio,
                                                                            const QDate& desde, const QDate& hasta,
                                                                            const std::optional<QString>& idEmpleado) {
    return registrado("getAsistencias", [&] {
        auto consulta = _backend->from(kTabla)
                            .select(kSeleccion)
                            .eq("id_negocio", idNegocio)
                            .gte("fecha", domain::textoFechaAsistencia(desde))
                            .lte("fecha", domain::textoFechaAsistencia(hasta));
        // An absent id and an empty one both mean every employee of the business.
        if (idEmpleado && !idEmpleado->isEmpty()) {
            consulta.eq("id_empleado", *idEmpleado);
        }
        const Json filas = consulta.order("fecha").execute();
        // The staff is read once for the whole business and matched in memory, which avoids a
        // request per attendance row.
        const Json empleados =
            _backend->from("empleados_negocio").select("id, nombre_pos, rol").eq("id_negocio", idNegocio).execute();
        // The map points into `empleados` rather than copying it, so that list must outlive the
        // map and stay unmodified while it is used.
        std::unordered_map<std::string, const Json*> porId;
        for (const Json& e : empleados) {
            porId[s(textoDe(e.value("id", Json())))] = &e;
        }
        std::vector<AsistenciaEmpleado> out;
        out.reserve(filas.size());
        for (const Json& fila : filas) {
            // The copy takes the two staff fields; a row whose employee is not among the staff
            // reaches the model as it came, with just its embedded profile.
            Json copia = fila;
            const auto it = porId.find(s(textoDe(fila.value("id_empleado", Json()))));
            if (it != porId.end()) {
                // A staff record without the field gives null here instead of throwing.
                copia["nombre_pos"] = it->second->value("nombre_pos", Json());
                copia["rol_empleado"] = it->second->value("rol", Json());
            }
            out.push_back(AsistenciaEmpleadoModel::fromMap(copia));
        }
        return out;
    });
}

Json AsistenciasRemoteDataSource::registrarChecado(const QString& idEmpleado, const QString& idNegocio,
                                                   const QString& metodo) {
    return registrado("registrarChecado", [&] {
        const Json args{{"p_id_negocio", s(idNegocio)},
                        {"p_id_empleado", s(idEmpleado)},
                        {"p_metodo", s(metodo)},
                        {"p_notas", nullptr}};
        return respuestaObjeto(_backend->rpc("fn_registrar_checado_asistencia", args),
                               "fn_registrar_checado_asistencia");
    });
}

Json AsistenciasRemoteDataSource::registrarChecadoPorPinOQr(const QString& idNegocio, const QString& metodo,
                                                            const QString& valor) {
    return registrado("registrarChecadoPorPinOQr", [&] {
        const Json args{
            {"p_id_negocio", s(idNegocio)}, {"p_valor", s(valor)}, {"p_metodo", s(metodo)}, {"p_notas", nullptr}};
        return respuestaObjeto(_backend->rpc("fn_checar_asistencia_pin_o_qr", args), "fn_checar_asistencia_pin_o_qr");
    });
}

AsistenciaEmpleado AsistenciasRemoteDataSource::guardarAsistenciaManual(const AsistenciaEmpleado& asistencia) {
    return registrado("guardarAsistenciaManual", [&] {
        // Selecting after the upsert brings back the stored row with its profile, so the result
        // shows what the backend kept, not the argument. The staff fields that `getAsistencias`
        // adds are not added here.
        const Json fila = _backend->from(kTabla)
                              .upsert(AsistenciaEmpleadoModel::toMap(asistencia), kConflicto)
                              .select(kSeleccion)
                              .single();
        return AsistenciaEmpleadoModel::fromMap(fila);
    });
}

int AsistenciasRemoteDataSource::guardarAsistenciasLote(const std::vector<AsistenciaEmpleado>& asistencias) {
    // Returns before any request is made.
    if (asistencias.empty()) {
        return 0;
    }
    return registrado("guardarAsistenciasLote", [&] {
        // With 250 rows and chunks of 100, the ranges are 0 to 99, 100 to 199 and 200 to 249;
        // `std::min` cuts the last one short.
        for (std::size_t inicio = 0; inicio < asistencias.size(); inicio += kTamanoLote) {
            const std::size_t fin = std::min(asistencias.size(), inicio + kTamanoLote);
            Json filas = Json::array();
            for (std::size_t i = inicio; i < fin; ++i) {
                filas.push_back(AsistenciaEmpleadoModel::toMap(asistencias[i]));
            }
            _backend->from(kTabla).upsert(filas, kConflicto).execute();
        }
        // Reached only once each chunk was accepted; it counts the rows handed in, without telling
        // inserted from updated.
        return static_cast<int>(asistencias.size());
    });
}

void AsistenciasRemoteDataSource::enrolarHuella(const QString& huellaTemplate, const QString& idEmpleado,
                                                const QString& idNegocio) {
    registrado("enrolarHuella", [&] {
        // Both ids must match, so an employee id paired with another business's id selects no
        // record.
        _backend->from("empleados_negocio")
            .update(Json{{"huella_template", s(huellaTemplate)}})
            .eq("id", idEmpleado)
            .eq("id_negocio", idNegocio)
            .execute();
    });
}

void AsistenciasRemoteDataSource::vincularIdChecadorExterno(const QString& idChecadorExterno, const QString& idEmpleado,
                                                            const QString& idNegocio) {
    try {
        // Both fields travel in one update, and success returns at once, so the second request is
        // sent only after this one failed.
        _backend->from("empleados_negocio")
            .update(Json{{"id_checador_externo", s(idChecadorExterno)}, {"control_asistencia_activo", true}})
            .eq("id", idEmpleado)
            .eq("id_negocio", idNegocio)
            .execute();
        return;
    } catch (const std::exception& error) {
        avisar("vincularIdChecadorExterno", error);
    }
    // Repeats the update without the external id, so a refusal of that value does not also keep
    // attendance control off.
    try {
        _backend->from("empleados_negocio")
            .update(Json{{"control_asistencia_activo", true}})
            .eq("id", idEmpleado)
            .eq("id_negocio", idNegocio)
            .execute();
    } catch (const std::exception&) {
        // The import goes on without the switch; the link is a convenience.
    }
}

} // namespace korvel::data
