/*
 * Decides by scheme which links may be opened, and keeps a process-wide set of the files marked as
 * the program's own. Marking and checking reduce a path to the same form before they touch the
 * set, and one mutex guards it.
 */
#include "app/platform/link_opener.h"

#include <QFileInfo>
#include <QRegularExpression>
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
    // The canonical path is empty while the file does not exist, and the absolute path then keeps
    // its links unresolved. Files should therefore be marked after they are written.
    return canonica.isEmpty() ? info.absoluteFilePath() : canonica;
}

} // namespace

bool LinkOpener::isAllowedScheme(const QUrl& url) {
    if (!url.isValid()) {
        return false;
    }
    const QString scheme = url.scheme().toLower();
    if (scheme == u"mailto") {
        // A bare "mailto:" names nobody and is refused.
        return !url.path().isEmpty();
    }
    if (scheme == u"file") {
        return isOwnFile(url);
    }
    if (scheme == u"tel") {
        // Only a number to dial: digits, with a "+" in front at most; nothing a dialer could read as a code.
        static const QRegularExpression numero(QStringLiteral("^\\+?[0-9]+$"));
        return url.host().isEmpty() && !url.hasQuery() && !url.hasFragment() && numero.match(url.path()).hasMatch();
    }
    return (scheme == u"https" || scheme == u"http") && !url.host().isEmpty();
}

QUrl LinkOpener::telUrl(const QString& numero) {
    const QUrl url(QStringLiteral("tel:") + numero);
    // The number passes the same check as any link: in "555#1" the "#" starts a fragment, so the
    // result is an invalid URL.
    return isAllowedScheme(url) ? url : QUrl();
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
    // A marked file that was deleted since, or a folder, is refused.
    if (!QFileInfo(ruta).isFile()) {
        return false;
    }
    const QString canonica = rutaCanonica(ruta);
    std::lock_guard lock(mutexPropios());
    return archivosPropios().contains(canonica);
}

} // namespace korvel::platform
