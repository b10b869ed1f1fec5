#pragma once

#include "app/core/services/sesion_backend.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/platform/auth/auth_client.h"

#include <memory>

namespace korvel::core {

// The backend session of the running program: the session bridge, with the signed-in identity of the
// device's sign-in client (phone sign-in: a verified phone, no e-mail).
class SesionBackendBridge : public SesionBackend {
public:
    SesionBackendBridge(std::shared_ptr<SupabaseAuthBridge> bridge, std::shared_ptr<platform::AuthClient> auth);

    bool isTerminalSession() const override;
    std::optional<QString> idNegocioSeleccionado() const override;
    void setNegocioSeleccionado(const std::optional<QString>& idNegocio) override;
    void clearJwt() override;
    void cerrarSesionForzada(const QString& mensaje) override;
    std::optional<IdentidadUsuario> usuarioActual() const override;

private:
    std::shared_ptr<SupabaseAuthBridge> _bridge;
    std::shared_ptr<platform::AuthClient> _auth;
};

} // namespace korvel::core
