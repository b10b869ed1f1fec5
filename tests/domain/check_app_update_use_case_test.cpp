/*
 * Tests the decision whether a published version is newer than the running one, and how that
 * decision shapes the update result. The comparison is a static function checked by table; the
 * full call is checked through a fake repository that supplies both versions and records which
 * platform was asked for.
 */
#include "app/domain/repositories/auto_updater_repository.h"
#include "app/domain/usecases/actualizaciones/check_app_update_use_case.h"

#include <gtest/gtest.h>

namespace korvel::domain {
namespace {

// Leaving latest empty simulates a platform with nothing published. The running build and version
// are fixed at 120 and 1.2.9, which the expectations below rely on.
class FakeUpdaterRepository : public AutoUpdaterRepository {
public:
    std::optional<AppVersionInfo> latest;
    QString plataformaPedida;
    int currentBuild = 120;
    QString currentVersion = QStringLiteral("1.2.9");

    std::optional<AppVersionInfo> getLatestVersion(const QString& plataforma) override {
        plataformaPedida = plataforma;
        return latest;
    }
    int getCurrentBuildNumber() override { return currentBuild; }
    QString getCurrentAppVersion() override { return currentVersion; }
};

AppVersionInfo published(const char* version, int build, bool obligatoria = false) {
    AppVersionInfo info;
    info.version = QString::fromUtf8(version);
    info.buildNumber = build;
    info.esObligatoria = obligatoria;
    return info;
}

struct VersionCase {
    int currentBuild;
    const char* currentVersion;
    int latestBuild;
    const char* latestVersion;
    bool newer;
};

class IsNewerVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(IsNewerVersionTest, BuildDecidesFirstThenVersionPieces) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(CheckAppUpdateUseCase::isNewerVersion(c.currentBuild, QString::fromUtf8(c.currentVersion), c.latestBuild,
                                                    QString::fromUtf8(c.latestVersion)),
              c.newer);
}

// A higher build wins even with a lower version, and a lower build loses with a higher one. With
// equal builds the pieces compare as numbers, so 1.2.10 is newer than 1.2.9. With both builds at 0
// the version decides: text after + or - is ignored, and so is a fourth piece.
INSTANTIATE_TEST_SUITE_P(
    Cases, IsNewerVersionTest,
    ::testing::Values(VersionCase{120, "9.9.9", 121, "1.0.0", true}, VersionCase{121, "1.0.0", 120, "9.9.9", false},
                      VersionCase{120, "1.2.9", 120, "1.2.10", true}, VersionCase{120, "1.2.0", 0, "1.2", false},
                      VersionCase{0, "2.0.0+12", 0, "2.0.0+45", false}, VersionCase{0, "1.3.0", 0, "1.3.0-beta", false},
                      VersionCase{0, "1.2.9", 0, "1.3.0-beta", true}, VersionCase{0, "1.2.3", 0, "1.2.3.9", false},
                      VersionCase{-1, "1.0.0", 5, "1.0.1", true}));

TEST(CheckAppUpdateUseCaseTest, MandatoryOnlyWhenNewer) {
    FakeUpdaterRepository repository;
    CheckAppUpdateUseCase useCase(repository);

    repository.latest = published("1.3.0", 121, true);
    // Called without a platform, so this also pins the default that reaches the repository.
    UpdateCheckResult result = useCase.call();
    EXPECT_EQ(repository.plataformaPedida, "windows_pos");
    EXPECT_TRUE(result.hasUpdate);
    EXPECT_TRUE(result.isMandatory);

    // Same build and version as the running one. The mandatory flag is dropped because there is
    // nothing to install, yet the published version is still reported.
    repository.latest = published("1.2.9", 120, true);
    result = useCase.call();
    EXPECT_FALSE(result.hasUpdate);
    EXPECT_FALSE(result.isMandatory);
    ASSERT_TRUE(result.latestVersion.has_value());
    EXPECT_EQ(result.latestVersion->buildNumber, 120);
}

TEST(CheckAppUpdateUseCaseTest, NoPublishedVersionStillReportsTheRunningOne) {
    FakeUpdaterRepository repository;
    CheckAppUpdateUseCase useCase(repository);
    const UpdateCheckResult result = useCase.call(QStringLiteral("android"));
    EXPECT_EQ(repository.plataformaPedida, "android");
    EXPECT_FALSE(result.hasUpdate);
    EXPECT_FALSE(result.isMandatory);
    // An empty latest version is a normal answer and not an error, and the running version is
    // still filled in.
    EXPECT_FALSE(result.latestVersion.has_value());
    EXPECT_EQ(result.currentVersion, "1.2.9");
    EXPECT_EQ(result.currentBuildNumber, 120);
}

} // namespace
} // namespace korvel::domain
