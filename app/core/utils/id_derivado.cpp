#include "app/core/utils/id_derivado.h"

#include <QUuid>

namespace korvel::core {

namespace {

// The namespace of every derived id of this system; fixed forever, or earlier ids would stop matching.
const QUuid kEspacioKorvel(QStringLiteral("6f2d7c1e-4b1a-5c9e-9a57-3e0b8d4f2a61"));

} // namespace

QString nuevoId() {
    return QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QString idDerivado(const QStringList& partes) {
    QByteArray nombre;
    for (const QString& parte : partes) {
        // Length-prefixed, so no text inside a part can shift the boundary between parts.
        const QByteArray bytes = parte.toUtf8();
        nombre += QByteArray::number(bytes.size());
        nombre += ':';
        nombre += bytes;
        nombre += ';';
    }
    return QUuid::createUuidV5(kEspacioKorvel, nombre).toString(QUuid::WithoutBraces);
}

} // namespace korvel::core
