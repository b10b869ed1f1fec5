/*
 * Writes through a QSaveFile, so the destination changes only when the commit succeeds.
 */
#include "app/platform/documents/file_writer.h"

#include "app/platform/platform_exception.h"

#include <QSaveFile>

namespace korvel::platform {

void escribirArchivo(const QString& ruta, const QByteArray& bytes) {
    QSaveFile archivo(ruta);
    if (!archivo.open(QIODevice::WriteOnly)) {
        throw PlatformException(QStringLiteral("no se pudo abrir %1 (%2)").arg(ruta, archivo.errorString()));
    }
    // A short write skips the commit, and the temporary file is then discarded with archivo.
    if (archivo.write(bytes) != bytes.size() || !archivo.commit()) {
        throw PlatformException(QStringLiteral("no se pudo escribir %1 (%2)").arg(ruta, archivo.errorString()));
    }
}

} // namespace korvel::platform
