#pragma once

#include <QString>

#include <optional>

namespace korvel::core {

// The signed-in identity as the sign-in service knows it; only verified values are given.
struct IdentidadUsuario {
    std::optional<QString> email;
    std::optional<QString> telefono;
    std::optional<QString> displayName;
    bool esGoogle = false;
};

// What the profile and business state need of the backend session: the selected business, the terminal
// mark, dropping the device token, and the one forced-logout path. The session bridge implements it.
// Thread-safe.
class SesionBackend {
public:
    virtual ~SesionBackend() = default;

    virtual bool isTerminalSession() const = 0;
    virtual std::optional<QString> idNegocioSeleccionado() const = 0;
    // A different business drops the device token so the next call mints one for it.
    virtual void setNegocioSeleccionado(const std::optional<QString>& idNegocio) = 0;
    virtual void clearJwt() = 0;
    // Signs the device out and returns to phone sign-in with `mensaje`.
    virtual void cerrarSesionForzada(const QString& mensaje) = 0;
    // Absent when nobody is signed in on the device.
    virtual std::optional<IdentidadUsuario> usuarioActual() const = 0;
};

} // namespace korvel::core
