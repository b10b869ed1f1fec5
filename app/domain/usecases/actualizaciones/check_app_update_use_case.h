#pragma once

#include "app/domain/entities/actualizaciones/update_check_result.h"

#include <QString>

namespace korvel::domain {

class AutoUpdaterRepository;

// Says whether a newer (and possibly mandatory) version of the app is published.
class CheckAppUpdateUseCase {
public:
    explicit CheckAppUpdateUseCase(AutoUpdaterRepository& repository) : _repository(repository) {}

    // Failures of the repository reach the caller.
    UpdateCheckResult call(const QString& plataforma = QStringLiteral("windows_pos")) const;

    // The build number decides first; the version text breaks ties or stands in for a missing build.
    static bool isNewerVersion(int currentBuild, const QString& currentVersion, int latestBuild,
                               const QString& latestVersion);
    // 1, -1 or 0 comparing major, minor and patch as numbers; "+build" and further pieces are ignored.
    static int compareSemver(const QString& a, const QString& b);

private:
    AutoUpdaterRepository& _repository;
};

} // namespace korvel::domain
