#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <string>

namespace korvel::core {

// The outcome of an operator-token request (PIN login, station login or renewal).
struct OperadorJwtResult {
    bool ok = false;
    // Absent on success: "UNAUTHENTICATED", "NETWORK_ERROR", "UNKNOWN", "HTTP_<status>", "EMPTY_JWT",
    // "TERMINAL_REVOCADA", "RATE_LIMIT_BLOQUEADO", "PIN_INCORRECTO", "ACCESO_DESACTIVADO",
    // "FUERA_DE_HORARIO", "SOLO_ADMIN_ERP", "OPERADOR_REFRESH_EXPIRADO", "SESION_OPERADOR_CAMBIADA", "ERROR".
    std::optional<QString> codigo;
    std::optional<QString> mensaje;
    // Only with "RATE_LIMIT_BLOQUEADO".
    std::optional<int> retryAfterSeconds;
    std::optional<QString> rolApp;
    bool esModoErp = false;
    // The employee row of a successful reply, when it has one.
    std::optional<json::Json> empleado;
    // A network or server failure: the caller may fall back to the offline PIN check or retry.
    bool esErrorRed = false;

    static OperadorJwtResult fallo(const QString& codigo, const QString& mensaje, bool esErrorRed = false) {
        OperadorJwtResult result;
        result.codigo = codigo;
        result.mensaje = mensaje;
        result.esErrorRed = esErrorRed;
        return result;
    }
};

// What a reply of the operator-token function says, before anything is installed.
struct RespuestaOperador {
    struct Token {
        std::string jwt;
        std::optional<qint64> expiresAt;
        std::optional<std::string> refreshToken;
        std::optional<QString> rolApp;
        bool esModoErp = false;
    };

    OperadorJwtResult resultado;
    // Present exactly when `resultado.ok`.
    std::optional<Token> token;
    // The reply names a revoked terminal: the device session must end.
    bool terminalRevocada = false;
};

// Reads a reply (status and body) of `mintoperadorjwt`. Error codes are found as substrings of the error
// text, in a fixed order, so a text naming several codes gives the first. A success reply whose values are
// of the wrong kind throws core::TypeError.
RespuestaOperador leerRespuestaOperador(int status, const std::string& body);

} // namespace korvel::core
