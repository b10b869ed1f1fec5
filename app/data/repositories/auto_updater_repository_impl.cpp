/*
 * Answers which version is running and which is the latest, using the package data given at
 * construction and the remote data source.
 */
#include "app/data/repositories/auto_updater_repository_impl.h"

#include "app/data/datasources/remote/auto_updater_remote_data_source.h"

namespace korvel::data {

AutoUpdaterRepositoryImpl::AutoUpdaterRepositoryImpl(std::shared_ptr<AutoUpdaterRemoteDataSource> remote,
                                                     std::optional<core::PackageInfo> package)
    : _remote(std::move(remote)), _package(std::move(package)) {}

std::optional<domain::AppVersionInfo> AutoUpdaterRepositoryImpl::getLatestVersion(const QString&) {
    return _remote->getLatestVersion();
}

int AutoUpdaterRepositoryImpl::getCurrentBuildNumber() {
    // A build number of 0 or below counts as missing: 0 gives 119, while 120 stays 120.
    return _package && _package->buildNumber > 0 ? _package->buildNumber : kFallbackBuildNumber;
}

QString AutoUpdaterRepositoryImpl::getCurrentAppVersion() {
    // Checked apart from the build number, so one can fall back while the other is real.
    return _package && !_package->version.isEmpty() ? _package->version : QStringLiteral("1.1.18");
}

} // namespace korvel::data
