/*
 * Reads and appends rows of the activity log table. A query gathers its bounds, runs once and is
 * turned into models row by row; a write sends the model's map under the caller's time limit. A
 * queued JSON entry becomes a model first and then takes the same write path, so a repeated entry
 * is judged in one place. Failures are logged and thrown on, except the repeat of an entry that
 * has an id.
 */
#include "app/data/datasources/remote/registro_actividad_remote_data_source.h"

#include "app/core/json/json_write.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/backend/backend_query.h"

#include <QLoggingCategory>

namespace korvel::data {

namespace {
Q_LOGGING_CATEGORY(lcActividad, "korvel.actividad", QtInfoMsg)

bool esRegistroRepetido(const platform::BackendException& error) {
    // PostgreSQL's code for a unique violation.
    return error.code() == u"23505";
}
} // namespace

RegistroActividadRemoteDataSource::RegistroActividadRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<RegistroActividadModel>
RegistroActividadRemoteDataSource::getRegistros(const QString& idNegocio, const std::optional<QDateTime>& desde,
                                                const std::optional<QDateTime>& hasta, int limit) const {
    try {
        auto query = _backend->from("registro_actividad").select("*").eq("id_negocio", idNegocio.toStdString());
        if (desde) {
            // Both bounds are inclusive and are added to the same builder; with neither, only the
            // limit cuts the result.
            query.gte("creado_en", core::json::utcIso(*desde).toStdString());
        }
        if (hasta) {
            query.lte("creado_en", core::json::utcIso(*hasta).toStdString());
        }
        // Sorting comes before the cut, so a limit of 50 keeps the newest 50 and drops older ones.
        const auto filas = query.order("creado_en", false).limit(limit).execute();
        std::vector<RegistroActividadModel> registros;
        registros.reserve(filas.size());
        for (const auto& fila : filas) {
            registros.push_back(RegistroActividadModel::fromMap(fila));
        }
        return registros;
    } catch (const std::exception& error) {
        qCWarning(lcActividad).noquote() << "[RegistroActividadRemoteDataSource] Error al consultar registros:"
                                         << error.what();
        throw;
    }
}

void RegistroActividadRemoteDataSource::registrarActividad(const RegistroActividadModel& registro,
                                                           Limite limite) const {
    try {
        _backend->from("registro_actividad").insert(registro.toMap()).timeout(limite).execute();
    } catch (const platform::BackendException& error) {
        // An insert whose answer was lost may still have been stored, and its resend then collides
        // with itself. Without an id the entry can't be recognised as a resend, so the violation
        // is thrown on.
        if (esRegistroRepetido(error) && !registro.idRegistro.isEmpty()) {
            qCInfo(lcActividad).noquote()
                << "[RegistroActividadRemoteDataSource] Registro ya guardado:" << registro.idRegistro;
            return;
        }
        qCWarning(lcActividad).noquote() << "[RegistroActividadRemoteDataSource] Error al insertar registro:"
                                         << error.what();
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcActividad).noquote() << "[RegistroActividadRemoteDataSource] Error al insertar registro:"
                                         << error.what();
        throw;
    }
}

void RegistroActividadRemoteDataSource::registrarActividad(const core::json::Json& payload, Limite limite) {
    // The const view leaves only the const overload to choose from, so this call can't come back
    // here.
    std::as_const(*this).registrarActividad(RegistroActividadModel::fromMap(payload), limite);
}

} // namespace korvel::data
