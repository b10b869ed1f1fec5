/*
 * Sends a support report as a single insert and logs the outcome. Backend errors are handled apart
 * from the rest because they carry a code, and one code is turned into a message the user can act
 * on. Other failures are logged and passed on unchanged.
 */
#include "app/data/datasources/remote/reporte_diagnostico_remote_data_source.h"

#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QLoggingCategory>

namespace korvel::data {

namespace {
Q_LOGGING_CATEGORY(lcReporte, "korvel.diagnostico", QtInfoMsg)
}

ReporteDiagnosticoRemoteDataSource::ReporteDiagnosticoRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

void ReporteDiagnosticoRemoteDataSource::enviarReporte(const domain::ReporteDiagnostico& reporte) const {
    try {
        _backend->from("reportes_diagnostico").insert(reporte.toMap()).execute();
        qCInfo(lcReporte).noquote() << "[ReporteDiagnostico] Reporte enviado a Supabase con éxito";
    } catch (const platform::BackendException& error) {
        qCWarning(lcReporte).noquote() << "[ReporteDiagnostico] Error PostgREST enviando reporte:" << error.code()
                                       << "-" << error.message();
        // PostgREST's code for a table it can't find in its schema. Retrying won't help the user
        // then, so the text offers copying the report by hand.
        if (error.code() == QLatin1String("PGRST205")) {
            throw core::KorvelException(QStringLiteral("La tabla reportes_diagnostico está pendiente de crearse en "
                                                       "Supabase. Copia el diagnóstico para soporte manual."));
        }
        // A bare throw keeps the original exception type for the caller.
        throw;
    } catch (const std::exception& error) {
        qCWarning(lcReporte).noquote() << "[ReporteDiagnostico] Error inesperado enviando reporte:" << error.what();
        throw;
    }
}

} // namespace korvel::data
