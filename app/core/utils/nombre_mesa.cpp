#include "app/core/utils/nombre_mesa.h"

namespace korvel::core {

namespace {

bool llevaLaPalabra(const QString& nombre) {
    static const QString palabra = QStringLiteral("mesa");
    if (!nombre.startsWith(palabra, Qt::CaseInsensitive)) {
        return false;
    }
    // "Mesa 1", "MESA", "mesa-2" carry the word; "Mesanine" does not.
    return nombre.size() == palabra.size() || !nombre.at(palabra.size()).isLetter();
}

} // namespace

QString nombreMesa(const QString& nombre) {
    const QString limpio = nombre.trimmed();
    if (limpio.isEmpty()) {
        return {};
    }
    return llevaLaPalabra(limpio) ? limpio : QStringLiteral("Mesa ") + limpio;
}

QString nombreMesa(const std::optional<QString>& nombre, const std::optional<QString>& idMesa) {
    if (nombre && !nombre->trimmed().isEmpty()) {
        return nombreMesa(*nombre);
    }
    return idMesa ? nombreMesa(*idMesa) : QString();
}

} // namespace korvel::core
