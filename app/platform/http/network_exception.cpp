#include "app/platform/http/network_exception.h"

namespace korvel::platform {

namespace {
std::string describe(NetworkException::Kind kind) {
    switch (kind) {
    case NetworkException::Kind::Timeout:
        return "Tiempo de espera agotado";
    case NetworkException::Kind::Connection:
        return "Sin conexión con el servidor";
    case NetworkException::Kind::Dropped:
        return "La conexión se interrumpió";
    case NetworkException::Kind::Cancelled:
        return "Operación cancelada";
    case NetworkException::Kind::TooLarge:
        return "Respuesta demasiado grande";
    }
    return "Error de red";
}
} // namespace

NetworkException::NetworkException(Kind kind, const std::string& detail)
    : PlatformException(detail.empty() ? describe(kind) : describe(kind) + ": " + detail), _kind(kind) {}

} // namespace korvel::platform
