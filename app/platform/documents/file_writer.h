#pragma once

#include <QByteArray>
#include <QString>

namespace korvel::platform {

// Writes `bytes` to `ruta` whole or not at all (a temporary file renamed into place). Blocking; throws
// PlatformException with a Spanish text when the file cannot be written.
void escribirArchivo(const QString& ruta, const QByteArray& bytes);

} // namespace korvel::platform
