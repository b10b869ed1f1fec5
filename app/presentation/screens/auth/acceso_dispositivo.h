#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/subscription.h"
#include "app/data/services/desktop_phone_auth_service.h"
#include "app/platform/link_opener.h"
#include "app/platform/preferences/preferences.h"

#include <QString>

#include <functional>
#include <memory>

class QWidget;

namespace korvel::ui {

// What the sign-in screens of a device need: the phone verification, the sign-in itself (the sign-in app's
// custom-token sign-in, or the desktop sign-in without it), the QR node of a linking code, and where the
// legal pages are.
struct AccesoDispositivo {
    std::shared_ptr<data::DesktopPhoneAuthService> telefono;
    std::shared_ptr<platform::Preferences> preferences;
    std::shared_ptr<platform::LinkOpener> enlaces;
    QString urlWeb;
    // The sign-in app exists: custom-token sign-in and QR linking; else the desktop sign-in.
    bool hayAppFirebase = false;

    // Blocking, called on a worker.
    std::function<void(const std::string& customToken)> iniciarConTokenPersonalizado;
    // The desktop sign-in: true when the session is in place.
    std::function<bool(const data::DesktopPhoneOtpResult& resultado)> completarSesionDev;
    std::function<void(const QString& codigo)> ackQr;
    std::function<void(const QString& codigo)> borrarQr;

    // GUI thread: the desktop sign-in is in place for this user (the gates load the profile).
    std::function<void(const QString& uid)> alCompletarSesionDev;
    // Watches "qr_auth/<code>"; values and errors arrive on the GUI thread.
    std::function<core::Subscription(const QString& codigo, std::function<void(const core::json::Json&)> alValor,
                                     std::function<void()> alError)>
        vigilarQr;
};

// Removes the code-request keys an older version may have left on the device.
void clearPendingOtp(platform::Preferences& preferences);

// Asks once per device for the terms of service and the privacy policy (a dialog a click outside cannot
// close); `listo` gets whether they are accepted. Nothing is asked again once accepted.
void ensureLegalTermsAccepted(QWidget* pantalla, const AccesoDispositivo& acceso, std::function<void(bool)> listo);

// Opens a legal page in the browser; a refusal shows "No se pudo abrir el enlace: ..." over `pantalla`.
void abrirPaginaLegal(QWidget* pantalla, platform::LinkOpener* enlaces, const QString& url);

} // namespace korvel::ui
