#pragma once

#include "app/core/utils/enlaces_externos.h"
#include "app/platform/link_opener.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::ui {

class ProfileProvider;

// What the access notices (pending approval, access denied) and the registration form share: the profile, who
// is signed in, the device's sign-out, and the support chat.
struct AvisoAccesoServicios {
    std::shared_ptr<ProfileProvider> perfil;
    // The signed-in user's id: the sign-in app's user, else the desktop sign-in's; none when nobody is.
    std::function<std::optional<QString>()> uidActual;
    // Signs the device out (the app's sign-in, else the desktop session and then the profile).
    std::function<void()> cerrarSesion;
    std::shared_ptr<platform::LinkOpener> enlaces;
    // The support WhatsApp number, digits only; empty: no chat.
    QString whatsappSoporte;
    core::EnlacesExternos enlacesExternos;

    // Opens the support chat with `mensaje`; does nothing when the link cannot be opened.
    void abrirSoporte(const QString& mensaje) const;
};

} // namespace korvel::ui
