#pragma once

#include "app/domain/entities/actualizaciones/app_version_info.h"

#include <QString>

#include <optional>

namespace korvel::domain {

struct UpdateCheckResult {
    // The published version is newer than the running one.
    bool hasUpdate = false;
    bool isMandatory = false;
    // The newest published version, present even when it is not newer.
    std::optional<AppVersionInfo> latestVersion;
    QString currentVersion;
    int currentBuildNumber = 0;
};

} // namespace korvel::domain
