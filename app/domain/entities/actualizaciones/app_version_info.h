#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// One app version published by the backend for a platform.
struct AppVersionInfo {
    QString id;
    // major.minor.patch, optionally followed by "+" and a build.
    QString version;
    // 0 when the row has none.
    int buildNumber = 0;
    QString downloadUrl;
    std::optional<QString> notasVersion;
    bool esObligatoria = false;
    std::optional<qint64> tamanoBytes;
    // Hex text.
    std::optional<QString> hashSha256;
};

} // namespace korvel::domain
