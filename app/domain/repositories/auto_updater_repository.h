#pragma once

#include "app/domain/entities/actualizaciones/app_version_info.h"

#include <QString>

#include <optional>

namespace korvel::domain {

// Published app versions and the running app's own version.
class AutoUpdaterRepository {
public:
    virtual ~AutoUpdaterRepository() = default;

    // The newest active version of the platform; absent when there is none or it cannot be read.
    virtual std::optional<AppVersionInfo> getLatestVersion(const QString& plataforma) = 0;
    virtual int getCurrentBuildNumber() = 0;
    virtual QString getCurrentAppVersion() = 0;
};

} // namespace korvel::domain
