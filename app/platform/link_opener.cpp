#include "app/platform/link_opener.h"

#include <QFileInfo>
#include <QSet>

#include <mutex>

namespace korvel::platform {

namespace {

std::mutex& mutexPropios() {
    static std::mutex m;
    return m;
}

QSet<QString>& archivosPropios() {
    static QSet<QString> rutas;
    return rutas;
}

// The same file however the path was written (links, "..", relative parts).
QString rutaCanonica(const QString& ruta) {
    const QFileInfo info(ruta);
    const QString canonica = info.canonicalFilePath();
    return canonica.isEmpty() ? info.absoluteFilePath() : canonica;
}

} // namespace

bool LinkOpener::isAllowedScheme(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto") {
        return !url.path().isEmpty();
    }
    if (scheme == u"file") {
        return isOwnFile(url);
    }
    return (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}

void LinkOpener::markOwnFile(const QString& ruta) {
    if (ruta.isEmpty()) {
        return;
    }
    const QString canonica = rutaCanonica(ruta);
    std::lock_guard lock(mutexPropios());
    archivosPropios().insert(canonica);
}

bool LinkOpener::isOwnFile(const QUrl& url) {
    if (!url.isLocalFile() || !url.host().isEmpty()) {
        return false;
    }
    const QString ruta = url.toLocalFile();
    if (!QFileInfo(ruta).isFile()) {
        return false;
    }
    const QString canonica = rutaCanonica(ruta);
    std::lock_guard lock(mutexPropios());
    return archivosPropios().contains(canonica);
}

} // namespace korvel::platform
