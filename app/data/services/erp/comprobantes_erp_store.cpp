/*
 * Stores pictures by content: `importar` names each copy after the hash of its bytes plus its
 * extension, so attaching the same file again finds the existing copy. `esPropia` accepts only
 * paths of that exact shape directly inside the folder. The two must change together, since a new
 * naming scheme in one would make the other refuse stored photos.
 */
#include "app/data/services/erp/comprobantes_erp_store.h"

#include "app/core/errors/korvel_exception.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace korvel::data {

namespace {

// Drive letters, backslashes and dot segments folded the same way on both sides of a comparison.
QString normalizada(const QString& ruta) {
    return QDir::cleanPath(QDir::fromNativeSeparators(ruta));
}

} // namespace

// Normalised once here, because `esPropia` compares the parent folder as exact text.
ComprobantesErpStore::ComprobantesErpStore(QString carpeta) : _carpeta(normalizada(carpeta)) {}

QStringList ComprobantesErpStore::extensiones() {
    return {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("bmp"),
            QStringLiteral("gif")};
}

QString ComprobantesErpStore::importar(const QString& origen) const {
    // Lower-cased so that "Foto.JPG" is accepted and the stored name fits the pattern in
    // `esPropia`.
    const QString extension = QFileInfo(origen).suffix().toLower();
    if (!extensiones().contains(extension)) {
        throw core::InvalidArgumentError(
            QStringLiteral("%1 no es una imagen JPG, PNG, BMP o GIF.").arg(QFileInfo(origen).fileName()));
    }
    QFile archivo(origen);
    if (!archivo.open(QIODevice::ReadOnly)) {
        throw core::InvalidStateError(QStringLiteral("No se pudo leer %1.").arg(QFileInfo(origen).fileName()));
    }
    QCryptographicHash huella(QCryptographicHash::Sha256);
    if (!huella.addData(&archivo)) {
        throw core::InvalidStateError(QStringLiteral("No se pudo leer %1.").arg(QFileInfo(origen).fileName()));
    }
    const QString destino =
        _carpeta + QLatin1Char('/') + QString::fromLatin1(huella.result().toHex()) + QLatin1Char('.') + extension;
    if (QFileInfo::exists(destino)) {
        return destino; // the same picture attached before
    }
    if (!QDir().mkpath(_carpeta)) {
        throw core::InvalidStateError(QStringLiteral("No se pudo crear la carpeta de comprobantes."));
    }
    // Hashing left the file at its end; without rewinding, the loop would not run and an empty
    // copy would be committed.
    archivo.seek(0);
    // The final name appears only on commit, so an interrupted copy is never taken for a finished
    // one by the existence check above.
    QSaveFile copia(destino);
    if (!copia.open(QIODevice::WriteOnly)) {
        throw core::InvalidStateError(QStringLiteral("No se pudo guardar la foto en la carpeta de comprobantes."));
    }
    while (!archivo.atEnd()) {
        const QByteArray trozo = archivo.read(1 << 20);
        // An empty read before the end of the file means a read error, and stopping there also
        // avoids an endless loop.
        if (trozo.isEmpty() || copia.write(trozo) != trozo.size()) {
            copia.cancelWriting();
            throw core::InvalidStateError(QStringLiteral("No se pudo guardar la foto en la carpeta de comprobantes."));
        }
    }
    if (!copia.commit()) {
        throw core::InvalidStateError(QStringLiteral("No se pudo guardar la foto en la carpeta de comprobantes."));
    }
    return destino;
}

bool ComprobantesErpStore::esPropia(const QString& ruta) const {
    static const QRegularExpression kNombre(QStringLiteral("^[0-9a-f]{64}\\.([a-z]+)$"));
    if (_carpeta.isEmpty() || ruta.isEmpty()) {
        return false;
    }
    // A network path (\\host\share, //host/share) is refused before anything else looks at it.
    const QString unida = QDir::fromNativeSeparators(ruta);
    if (unida.startsWith(QLatin1String("//"))) {
        return false;
    }
    const QString limpia = normalizada(ruta);
    const qsizetype barra = limpia.lastIndexOf(QLatin1Char('/'));
    // Dot segments are already folded, so "folder/../x.png" shows a different parent. Files in
    // subfolders are refused too.
    if (barra < 0 || limpia.left(barra) != _carpeta) {
        return false;
    }
    const QRegularExpressionMatch nombre = kNombre.match(limpia.mid(barra + 1));
    return nombre.hasMatch() && extensiones().contains(nombre.captured(1));
}

} // namespace korvel::data
