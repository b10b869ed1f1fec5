/*
 * Builds the exception's text from a fixed phrase for its kind, followed by the detail when there
 * is one.
 */
#include "app/platform/http/network_exception.h"

namespace korvel::platform {

namespace {
QString describe(NetworkException::Kind kind) {
    switch (kind) {
    case NetworkException::Kind::Timeout:
        return QStringLiteral("Tiempo de espera agotado");
    case NetworkException::Kind::Connection:
        return QStringLiteral("Sin conexión con el servidor");
    case NetworkException::Kind::Dropped:
        return QStringLiteral("La conexión se interrumpió");
    case NetworkException::Kind::Cancelled:
        return QStringLiteral("Operación cancelada");
    case NetworkException::Kind::TooLarge:
        return QStringLiteral("Respuesta demasiado grande");
    }
    // With no default in the switch, a compiler can warn about a new Kind that lacks a phrase;
    // only a value outside the enumerators gets here.
    return QStringLiteral("Error de red");
}
} // namespace

// Timeout with the detail "login" reads "Tiempo de espera agotado: login"; an empty detail adds no
// colon.
NetworkException::NetworkException(Kind kind, const QString& detail)
    : PlatformException(detail.isEmpty() ? describe(kind) : describe(kind) + QStringLiteral(": ") + detail),
      _kind(kind) {}

} // namespace korvel::platform
