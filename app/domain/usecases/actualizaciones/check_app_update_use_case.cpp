/*
 * Compares the installed app with the latest version published for a platform and reports whether
 * there is an update and whether it is mandatory. Build numbers are compared first, and version
 * texts only when the builds cannot decide.
 */
#include "app/domain/usecases/actualizaciones/check_app_update_use_case.h"

#include "app/domain/repositories/auto_updater_repository.h"

#include <QStringList>

#include <array>

namespace korvel::domain {

namespace {

std::array<int, 3> versionPieces(const QString& text) {
    // The part after "+" is cut off first, so "1.4.2+87" gives 1, 4 and 2.
    const QString core = text.section(QLatin1Char('+'), 0, 0).trimmed();
    const QStringList pieces = core.split(QLatin1Char('.'));
    std::array<int, 3> result{0, 0, 0};
    for (int i = 0; i < 3 && i < pieces.size(); ++i) {
        bool ok = false;
        const int value = pieces.at(i).toInt(&ok, 10);
        // Missing or non-numeric pieces count as 0: "1.4" equals "1.4.0".
        result.at(static_cast<size_t>(i)) = ok ? value : 0;
    }
    return result;
}

} // namespace

UpdateCheckResult CheckAppUpdateUseCase::call(const QString& plataforma) const {
    UpdateCheckResult result;
    result.currentVersion = _repository.getCurrentAppVersion();
    result.currentBuildNumber = _repository.getCurrentBuildNumber();
    std::optional<AppVersionInfo> latest = _repository.getLatestVersion(plataforma);
    // With nothing published, only the installed version and build are filled in.
    if (!latest) {
        return result;
    }
    result.hasUpdate =
        isNewerVersion(result.currentBuildNumber, result.currentVersion, latest->buildNumber, latest->version);
    result.isMandatory = result.hasUpdate && latest->esObligatoria;
    // Moved last, because the lines above still read it.
    result.latestVersion = std::move(latest);
    return result;
}

bool CheckAppUpdateUseCase::isNewerVersion(int currentBuild, const QString& currentVersion, int latestBuild,
                                           const QString& latestVersion) {
    // Builds decide only when both are positive and differ: 42 beats 41 whatever the texts say.
    if (currentBuild > 0 && latestBuild > 0 && latestBuild != currentBuild) {
        return latestBuild > currentBuild;
    }
    return compareSemver(latestVersion, currentVersion) > 0;
}

int CheckAppUpdateUseCase::compareSemver(const QString& a, const QString& b) {
    const std::array<int, 3> left = versionPieces(a);
    const std::array<int, 3> right = versionPieces(b);
    for (size_t i = 0; i < left.size(); ++i) {
        // The first difference settles it: 1.10.0 beats 1.9.3 because 10 > 9.
        if (left.at(i) != right.at(i)) {
            return left.at(i) > right.at(i) ? 1 : -1;
        }
    }
    return 0;
}

} // namespace korvel::domain
