#pragma once

#include "app/domain/entities/empleados/user_profile.h"

#include <QString>

#include <optional>

namespace korvel::domain {

// The fleet a fleet manager or operator administers.
struct FlotillaAdministrada {
    QString id;
    QString nombre;
};

// The signed-in user's profile. Calls block until answered.
class ProfileRepository {
public:
    virtual ~ProfileRepository() = default;

    // From the backend, kept as the device's copy; the copy when the backend fails.
    virtual std::optional<UserProfile> getProfile(const QString& idUsuario) = 0;
    // The device's copy, answered at once.
    virtual std::optional<UserProfile> getCachedProfile(const QString& idUsuario) = 0;
    // The fleet whose administrator is the user; absent when there is none. Throws on a backend failure.
    virtual std::optional<FlotillaAdministrada> getFlotillaAdministrada(const QString& idUsuario) = 0;
    // Whether the linked terminal with this sign-in id was revoked (false without a row). Throws on failure.
    virtual bool isTerminalRevocada(const QString& idUsuario) = 0;
};

} // namespace korvel::domain
