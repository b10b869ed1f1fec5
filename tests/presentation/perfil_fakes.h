#pragma once

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/sesion_backend.h"
#include "app/domain/repositories/profile_repository.h"

namespace korvel::test {

// The device's copy of the signed-in profile; the device is offline, so the backend read fails and the
// branch list is never asked for.
class PerfilSinConexion : public domain::ProfileRepository {
public:
    explicit PerfilSinConexion(domain::UserProfile perfil) : _perfil(std::move(perfil)) {}
    std::optional<domain::UserProfile> getProfile(const QString&) override {
        throw core::KorvelException(QStringLiteral("Sin conexión"));
    }
    std::optional<domain::UserProfile> getCachedProfile(const QString&) override { return _perfil; }
    std::optional<domain::FlotillaAdministrada> getFlotillaAdministrada(const QString&) override { return {}; }
    bool isTerminalRevocada(const QString&) override { return false; }

private:
    domain::UserProfile _perfil;
};

class SesionDelDispositivo : public core::SesionBackend {
public:
    bool isTerminalSession() const override { return false; }
    std::optional<QString> idNegocioSeleccionado() const override { return {}; }
    void setNegocioSeleccionado(const std::optional<QString>&) override {}
    void clearJwt() override {}
    void cerrarSesionForzada(const QString&) override {}
    std::optional<core::IdentidadUsuario> usuarioActual() const override { return {}; }
};

} // namespace korvel::test
