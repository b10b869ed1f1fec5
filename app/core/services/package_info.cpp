/*
 * Splits the application's version text at its first "+" into version and build number, and joins
 * the two again on request.
 */
#include "app/core/services/package_info.h"

#include <QCoreApplication>

namespace korvel::core {

std::optional<QString> PackageInfo::versionWithBuild() const {
    if (version.isEmpty()) {
        return std::nullopt;
    }
    return version + QLatin1Char('+') + QString::number(buildNumber);
}

PackageInfo PackageInfo::parse(const QString& text) {
    const QString trimmed = text.trimmed();
    const auto plus = trimmed.indexOf(QLatin1Char('+'));
    if (plus < 0) {
        return {trimmed, 0};
    }
    bool ok = false;
    // "1.4.2+57" gives "1.4.2" and 57. A suffix that is not a whole number, as in "1.4.2+beta",
    // gives build 0 and keeps the version.
    const int build = trimmed.mid(plus + 1).toInt(&ok);
    return {trimmed.left(plus), ok ? build : 0};
}

std::optional<PackageInfo> PackageInfo::current() {
    const QString text = QCoreApplication::applicationVersion();
    if (text.trimmed().isEmpty()) {
        return std::nullopt;
    }
    return parse(text);
}

} // namespace korvel::core
