/*
 * Asks the backend for the newest active Windows point-of-sale version and turns every failure,
 * whether in the request or in mapping the row, into a logged warning and an empty result, so
 * callers need no error handling of their own.
 */
#include "app/data/datasources/remote/auto_updater_remote_data_source.h"

#include "app/data/models/actualizaciones/app_version_model.h"
#include "app/platform/backend/backend_client.h"

#include <QLoggingCategory>

namespace korvel::data {

namespace {
Q_LOGGING_CATEGORY(lcAutoUpdater, "korvel.updater", QtInfoMsg)
}

AutoUpdaterRemoteDataSource::AutoUpdaterRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::optional<domain::AppVersionInfo> AutoUpdaterRemoteDataSource::getLatestVersion() const {
    try {
        // Sorting by build in descending order with a limit of one picks the newest: of builds 40,
        // 42 and 41, only 42 comes back.
        const auto rows = _backend->from("versiones_app")
                              .select()
                              .eq("plataforma", "windows_pos")
                              .eq("activo", true)
                              .order("build_number", false)
                              .limit(1)
                              .execute();
        if (!rows.is_array() || rows.empty()) {
            return std::nullopt;
        }
        return AppVersionModel::fromMap(rows.front());
    } catch (const std::exception& error) {
        qCWarning(lcAutoUpdater).noquote()
            << "[AutoUpdaterRemoteDataSource] Error leyendo versiones_app:" << error.what();
        return std::nullopt;
    }
}

} // namespace korvel::data
