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
    // An id is no name: it always takes the word ("Mesa mesa-7").
    const QString id = idMesa ? idMesa->trimmed() : QString();
    return id.isEmpty() ? QString() : QStringLiteral("Mesa ") + id;
}

} // namespace korvel::core
