/*
 * Chooses between two texts when the program is compiled, by _WIN32, so a given build always
 * answers the same.
 */
#include "app/core/utils/escritorio.h"

namespace korvel::core {

QString segunEscritorio(const QString& windows, const QString& otro) {
#ifdef _WIN32
    Q_UNUSED(otro);
    return windows;
#else
    Q_UNUSED(windows);
    return otro;
#endif
}

QString nombreEquipoGenerico() {
    return segunEscritorio(QStringLiteral("PC Windows"), QStringLiteral("PC Linux"));
}

} // namespace korvel::core
