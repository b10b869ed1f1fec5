#pragma once

#include <QString>
#include <QUrl>

#include <functional>
#include <memory>

class QWidget;

namespace korvel::platform {
class Clipboard;
class LinkOpener;
} // namespace korvel::platform

namespace korvel::ui {

class ActiveEmpleadoProvider;
class PinLoginScreen;
class ProfileProvider;

// The two actions of the PIN login header that need no operator: the support sheet (how to reach support
// about a forgotten administrator PIN, with the e-mail prepared) and unlinking the terminal from the business.
struct SoporteTerminal {
    QString correoSoporte;
    std::shared_ptr<platform::LinkOpener> enlaces;
    std::shared_ptr<platform::Clipboard> portapapeles;
    std::shared_ptr<ActiveEmpleadoProvider> operador;
    std::shared_ptr<ProfileProvider> perfil;
    // The device's sign-in app sign-out (its failure is ignored).
    std::function<void()> cerrarSesionApp;
    // Forgets the backend session: the device token, the business and the desktop sign-in.
    std::function<void()> olvidarSesionBackend;
};

// mailto:<correo>?subject=…&body=… with both values percent-encoded.
QUrl enlaceCorreoSoporte(const QString& correo, const QString& nombre);

// The header of the PIN login screen: "Soporte" and the terminal options menu.
QWidget* crearCabeceraPinLogin(PinLoginScreen* pantalla, const SoporteTerminal& soporte);

// The support sheet over `ancla`'s window (a card at most 560 wide on the counter, a bottom sheet on a phone).
void mostrarModalSoporte(QWidget* ancla, const SoporteTerminal& soporte, const QString& nombre);

// Asks first; "Desvincular" ends the operator session, the lockout and every sign-in of this device.
void confirmarDesvinculacion(PinLoginScreen* pantalla, const SoporteTerminal& soporte);

// The unlinking itself, in order; every step runs even when a sign-out before it fails.
void desvincularTerminal(PinLoginScreen* pantalla, const SoporteTerminal& soporte);

} // namespace korvel::ui
