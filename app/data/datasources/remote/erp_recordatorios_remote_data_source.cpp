/*
 * Reads, saves, postpones, completes and deletes reminder rows through the shared backend client.
 * Each operation runs as a lambda inside registrandoFallo, which logs a failure under the
 * operation's name and throws it again. Reads and saves ask for the kSelect columns, so fromMap
 * gets the joined names as well as the row. Saving writes the whole row, while postponing and
 * completing send a few columns filtered by reminder and business.
 */
#include "app/data/datasources/remote/erp_recordatorios_remote_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/remote/errores_remotos.h"
#include "app/platform/backend/backend_client.h"

#include <QLoggingCategory>

// QtInfoMsg leaves debug output off by default; the warnings written below still show.
Q_LOGGING_CATEGORY(lcErpRecordatorios, "korvel.erp.recordatorios", QtInfoMsg)

namespace korvel::data {

namespace json = core::json;
using json::Json;

namespace {

constexpr const char* kTabla = "erp_recordatorios";

// Runs `cuerpo`; a failure is logged with the operation's name and passed on.
template <typename Cuerpo>
auto registrandoFallo(const char* operacion, Cuerpo&& cuerpo) -> decltype(cuerpo()) {
    try {
        return cuerpo();
    } catch (const std::exception& error) {
        qCWarning(lcErpRecordatorios).noquote() << QStringLiteral("[ErpRecordatoriosRemoteDataSource] Error en %1: %2")
                                                       .arg(QLatin1String(operacion), textoError(error));
        // A bare throw keeps the original exception type, so a caller can still catch
        // InvalidStateError; throwing `error` itself would slice it to std::exception.
        throw;
    }
}

} // namespace

ErpRecordatoriosRemoteDataSource::ErpRecordatoriosRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<ErpRecordatorioModel> ErpRecordatoriosRemoteDataSource::getRecordatorios(const QString& idNegocio) const {
    return registrandoFallo("getRecordatorios", [&] {
        const Json filas =
            _backend->from(kTabla).select(kSelect).eq("id_negocio", idNegocio).order("fecha_limite").execute();
        std::vector<ErpRecordatorioModel> lista;
        // An answer that is not an array gives an empty list, not an error.
        if (filas.is_array()) {
            lista.reserve(filas.size());
            for (const Json& fila : filas) {
                lista.push_back(ErpRecordatorioModel::fromMap(fila));
            }
        }
        return lista;
    });
}

ErpRecordatorioModel
ErpRecordatoriosRemoteDataSource::guardarRecordatorio(const domain::ErpRecordatorio& recordatorio) const {
    return registrandoFallo("guardarRecordatorio", [&] {
        Json fila = ErpRecordatorioModel::fromEntity(recordatorio).toMap();
        // A new one (never read back, so no creation time) may come named by its form.
        const bool delDispositivo = recordatorio.idRecordatorio.isEmpty();
        // Three cases follow. Empty id: insert under a fresh id, read back, return. Id set but no
        // creadoEn: insert if absent, then fall through to the update. Id and creadoEn both set:
        // update only, so a deleted reminder is not created again.
        const QString id = delDispositivo ? core::nuevoId() : recordatorio.idRecordatorio;
        if (delDispositivo || !recordatorio.creadoEn) {
            fila["id_recordatorio"] = json::text(id);
            // A repeat of this insert finds its row and leaves it as it is.
            (void)_backend->from(kTabla).upsert(fila, "id_recordatorio", true).execute();
            if (delDispositivo) {
                return ErpRecordatorioModel::fromMap(
                    _backend->from(kTabla).select(kSelect).eq("id_recordatorio", id).single());
            }
            // The form's id: a save pressed again finds the row an earlier press wrote and gives it these values.
        }
        // The key is the row's own.
        fila.erase("id_recordatorio");
        const auto guardada =
            _backend->from(kTabla).update(fila).eq("id_recordatorio", id).select(kSelect).maybeSingle();
        // No returned row means the id matched nothing, which maybeSingle reports as an empty
        // optional; this turns it into an error the user can read.
        if (!guardada) {
            throw core::InvalidStateError(
                QStringLiteral("El recordatorio ya no existe; pudo haberse eliminado en otra terminal."));
        }
        return ErpRecordatorioModel::fromMap(*guardada);
    });
}

void ErpRecordatoriosRemoteDataSource::posponerRecordatorio(const QString& idRecordatorio, const QDateTime& nuevaFecha,
                                                            const QString& idNegocio) const {
    registrandoFallo("posponerRecordatorio", [&] {
        // The date is taken after converting to local time, since the UTC day can differ: at
        // UTC-6, 2024-05-01T03:00Z is stored as 2024-04-30. The answer is discarded, so an id and
        // business that match no row change nothing and raise nothing.
        const Json cambios{{"fecha_limite", json::text(json::dateOnly(nuevaFecha.toLocalTime().date()))},
                           {"estado", "pospuesto"},
                           {"actualizado_en", json::text(json::utcIso(core::Clock::now()))}};
        (void)_backend->from(kTabla)
            .update(cambios)
            .eq("id_recordatorio", idRecordatorio)
            .eq("id_negocio", idNegocio)
            .execute();
    });
}

void ErpRecordatoriosRemoteDataSource::marcarCompletado(const QString& idRecordatorio, const QString& idNegocio) const {
    registrandoFallo("marcarCompletado", [&] {
        // The clock is read once, so the completion and update times are identical.
        const QString ahora = json::utcIso(core::Clock::now());
        const Json cambios{
            {"estado", "completado"}, {"fecha_completado", json::text(ahora)}, {"actualizado_en", json::text(ahora)}};
        (void)_backend->from(kTabla)
            .update(cambios)
            .eq("id_recordatorio", idRecordatorio)
            .eq("id_negocio", idNegocio)
            .execute();
    });
}

void ErpRecordatoriosRemoteDataSource::eliminarRecordatorio(const QString& idRecordatorio,
                                                            const QString& idNegocio) const {
    // Both filters must match, so a reminder id paired with another business's id deletes nothing.
    registrandoFallo("eliminarRecordatorio", [&] {
        (void)_backend->from(kTabla)
            .remove()
            .eq("id_recordatorio", idRecordatorio)
            .eq("id_negocio", idNegocio)
            .execute();
    });
}

} // namespace korvel::data
