#pragma once

#include "app/core/services/package_info.h"
#include "app/domain/repositories/auto_updater_repository.h"

#include <memory>

namespace korvel::data {

class AutoUpdaterRemoteDataSource;

class AutoUpdaterRepositoryImpl : public domain::AutoUpdaterRepository {
public:
    static constexpr int kFallbackBuildNumber = 119;

    // `package` is the running application's version (absent when it has none).
    AutoUpdaterRepositoryImpl(std::shared_ptr<AutoUpdaterRemoteDataSource> remote,
                              std::optional<core::PackageInfo> package);

    // Always the "windows_pos" build, whatever is asked.
    std::optional<domain::AppVersionInfo> getLatestVersion(const QString& plataforma) override;
    // Never 0: without a usable build number the fallback build.
    int getCurrentBuildNumber() override;
    QString getCurrentAppVersion() override;

private:
    std::shared_ptr<AutoUpdaterRemoteDataSource> _remote;
    std::optional<core::PackageInfo> _package;
};

} // namespace korvel::data
