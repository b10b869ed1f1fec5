#include "app/platform/private_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace korvel::platform {

namespace {
constexpr auto kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
}

bool makePrivateFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        return false;
    }
    const QFileInfo info(folder);
    // A folder others share (/tmp), the home folder or the root is left as it is: only the program's own
    // folder is narrowed.
    if (info.permission(QFileDevice::WriteOther) || info.isRoot() ||
        info.canonicalFilePath() == QFileInfo(QDir::homePath()).canonicalFilePath()) {
        return true;
    }
    return QFile::setPermissions(folder, kOwnerOnly | QFileDevice::ExeOwner);
}

bool makePrivateFile(const QString& filePath) {
    QFile file(filePath);
    if (!file.exists()) {
        // Made inside a private folder, so the moment before its rights are narrowed shows it to nobody.
        if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly) && !file.exists()) {
            return false;
        }
        file.close();
    }
    return QFile::setPermissions(filePath, kOwnerOnly);
}

} // namespace korvel::platform
