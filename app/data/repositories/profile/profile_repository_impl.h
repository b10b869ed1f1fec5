#pragma once

#include "app/core/services/sesion_backend.h"
#include "app/domain/repositories/profile_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"

#include <memory>

namespace korvel::data {

// The signed-in user's profile from `profiles` (a terminal's through its procedure), linked to a new
// sign-in id only through the backend's linking procedures, with a device copy for offline starts.
class ProfileRepositoryImpl : public domain::ProfileRepository {
public:
    ProfileRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                          std::shared_ptr<platform::Preferences> preferences,
                          std::shared_ptr<core::SesionBackend> sesion);

    std::optional<domain::UserProfile> getProfile(const QString& idUsuario) override;
    std::optional<domain::UserProfile> getCachedProfile(const QString& idUsuario) override;
    std::optional<domain::FlotillaAdministrada> getFlotillaAdministrada(const QString& idUsuario) override;
    bool isTerminalRevocada(const QString& idUsuario) override;

    static QString claveCache(const QString& idUsuario) { return QStringLiteral("cached_profile_") + idUsuario; }

private:
    std::optional<core::json::Json> leerFila(const QString& uid, bool conLimite) const;
    // Links through the named procedure; true when the profile row then exists under `uid`.
    bool vincular(const QString& uid, const std::string& procedimiento, const std::string& parametro,
                  const QString& valor);
    void crearPerfilGoogle(const QString& uid, const core::IdentidadUsuario& usuario);
    void guardarCopia(const QString& uid, const core::json::Json& fila);

    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<platform::Preferences> _preferences;
    std::shared_ptr<core::SesionBackend> _sesion;
};

} // namespace korvel::data
