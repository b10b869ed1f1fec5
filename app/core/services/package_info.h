#pragma once

#include <QString>

#include <optional>

namespace korvel::core {

// The running application's version, as the host sets it on the application object ("1.4.2+57": version,
// "+", build number).
struct PackageInfo {
    QString version;
    // 0 when the version carries no build number.
    int buildNumber = 0;

    // "version+build"; absent when the application has no version.
    std::optional<QString> versionWithBuild() const;

    // Absent when the application object has no version.
    static std::optional<PackageInfo> current();
    static PackageInfo parse(const QString& text);
};

} // namespace korvel::core
