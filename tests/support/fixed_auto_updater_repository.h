/*
 * Answers version queries from public fields that a test sets directly and may change between
 * calls; the lookup ignores its argument, and `latest` starts empty, so nothing is published by
 * default.
 */
#pragma once

#include "app/domain/repositories/auto_updater_repository.h"

namespace korvel::test {

// Published and running versions chosen by the test.
class FixedAutoUpdaterRepository : public domain::AutoUpdaterRepository {
public:
    std::optional<domain::AppVersionInfo> latest;
    int build = 119;
    QString version = QStringLiteral("1.1.18");

    std::optional<domain::AppVersionInfo> getLatestVersion(const QString&) override { return latest; }
    int getCurrentBuildNumber() override { return build; }
    QString getCurrentAppVersion() override { return version; }
};

} // namespace korvel::test
