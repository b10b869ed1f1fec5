/*
 * Records in the desktop's own start-up settings that the program should run at sign-in, and reads
 * that record back. The preprocessor picks one of two stores, a registry value or a desktop entry
 * file. Nothing is cached, so each query looks at the store itself.
 */
#include "app/core/services/windows_startup_service.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSettings>

#include <memory>

namespace korvel::core {

namespace {

// Names the Run value and is the entry's display name; a different text would no longer find Run
// values already stored.
const QString kValueName = QStringLiteral("KorvelQuillmar");

#ifdef _WIN32
QString quotedExecutable() {
    return QLatin1Char('"') + QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) + QLatin1Char('"');
}

std::unique_ptr<QSettings> runKey() {
    return std::make_unique<QSettings>(
        QStringLiteral("HKEY_CURRENT_USER\\Software\\Microsoft\\Windows\\CurrentVersion\\Run"),
        QSettings::NativeFormat);
}
#endif

} // namespace

QString WindowsStartupService::autostartEntryPath() {
    QString config = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (config.isEmpty()) {
        config = QDir(QDir::homePath()).filePath(QStringLiteral(".config"));
    }
    return QDir(config).filePath(QStringLiteral("autostart/korvel-quillmar.desktop"));
}

bool WindowsStartupService::isEnabled() {
#ifdef _WIN32
    return runKey()->contains(kValueName);
#else
    return QFileInfo::exists(autostartEntryPath());
#endif
}

bool WindowsStartupService::setEnabled(bool enabled) {
#ifdef _WIN32
    const auto key = runKey();
    if (enabled) {
        key->setValue(kValueName, quotedExecutable());
    } else {
        key->remove(kValueName);
    }
    // QSettings buffers writes, so the status tells whether the change reached the registry only
    // after a sync.
    key->sync();
    return key->status() == QSettings::NoError;
#else
    const QString path = autostartEntryPath();
    if (!enabled) {
        return !QFileInfo::exists(path) || QFile::remove(path);
    }
    if (!QDir().mkpath(QFileInfo(path).absolutePath())) {
        return false;
    }
    // Exec takes the quoted path as the desktop entry format asks: inside the quotes `"`, `` ` ``, `$` and
    // backslashes are escaped, and the value's own escaping doubles every backslash once more.
    QString exec;
    for (const QChar c : QCoreApplication::applicationFilePath()) {
        if (c == QLatin1Char('\\')) {
            // One backslash of the path becomes four, while a $ becomes two backslashes and the $.
            exec += QStringLiteral("\\\\\\\\");
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')) {
            exec += QStringLiteral("\\\\") + c;
        } else {
            exec += c;
        }
    }
    // Both values go in through one arg call, so a %1 inside the path is not replaced by the name.
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=%1\nExec=\"%2\"\n"
                                         "X-GNOME-Autostart-enabled=true\n")
                              .arg(kValueName, exec);
    // The earlier entry is replaced only at commit, so a failed write leaves it intact.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(entry.toUtf8()) >= 0 && file.commit();
#endif
}

} // namespace korvel::core
