#include "app/core/services/sesion_backend_bridge.h"

namespace korvel::core {

SesionBackendBridge::SesionBackendBridge(std::shared_ptr<SupabaseAuthBridge> bridge,
                                         std::shared_ptr<platform::AuthClient> auth)
    : _bridge(std::move(bridge)), _auth(std::move(auth)) {}

bool SesionBackendBridge::isTerminalSession() const {
    return _bridge->isTerminalSession();
}

std::optional<QString> SesionBackendBridge::idNegocioSeleccionado() const {
    return _bridge->idNegocioSeleccionado();
}

void SesionBackendBridge::setNegocioSeleccionado(const std::optional<QString>& idNegocio) {
    _bridge->setNegocioSeleccionado(idNegocio);
}

void SesionBackendBridge::clearJwt() {
    _bridge->clearJwt();
}

void SesionBackendBridge::cerrarSesionForzada(const QString& mensaje) {
    _bridge->avisarSalidaForzada(mensaje);
}

std::optional<IdentidadUsuario> SesionBackendBridge::usuarioActual() const {
    const std::optional<platform::AuthUser> usuario = _auth ? _auth->currentUser() : std::nullopt;
    if (!usuario) {
        return std::nullopt;
    }
    IdentidadUsuario identidad;
    if (usuario->phoneNumber && !usuario->phoneNumber->empty()) {
        identidad.telefono = QString::fromStdString(*usuario->phoneNumber);
    }
    return identidad;
}

} // namespace korvel::core
