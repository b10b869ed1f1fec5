#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QWidget;

namespace korvel::platform {
class AuthClient;
class FunctionsClient;
class RealtimeDatabase;
} // namespace korvel::platform

namespace korvel::ui {

// What the linking sheets and dialogs read and call: the cloud functions, the signed-in identity (its ID
// token), the realtime tree and the business. Each may be missing in a test; the screens then show their
// failure texts.
struct ServiciosVinculacion {
    std::shared_ptr<platform::FunctionsClient> funciones;
    std::shared_ptr<platform::AuthClient> auth;
    std::shared_ptr<platform::RealtimeDatabase> rtdb;
    // The profile's active business, else the profile's own, else the session's selected one.
    std::function<std::optional<QString>()> idNegocio;
    // Pushes the linked-terminals page over `sobre`'s window.
    std::function<void(QWidget* sobre)> abrirTerminales;
};

namespace vinculacion {

// Every run of white space removed: a pasted "123 456" is the code "123456".
QString sinEspacios(const QString& codigo);
// Six characters once the white space is gone.
bool codigoValido(const QString& codigo);
// The request both authorisation roads send: idNegocio only when known and not empty, nombreTerminal only
// when not blank after trimming.
core::json::Json solicitudAutorizacion(const QString& codigo, const std::optional<QString>& idNegocio,
                                       const QString& nombreTerminal, const QString& tipoTerminal);
// "123 456": the first three characters, a blank, the rest.
QString codigoLegible(const QString& codigo);

inline const QString kErrorLongitud = QStringLiteral("El código debe tener 6 dígitos.");

} // namespace vinculacion

} // namespace korvel::ui
