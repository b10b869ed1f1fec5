/*
 * Turns the HTTP status and body of an operator-token reply into a result, plus a token on
 * success. The body is parsed first: what is not a JSON object becomes an "HTTP_<status>" failure,
 * a 200 without "error" goes to the success reader, and the rest goes to the error reader. Nothing
 * is stored or installed here; the caller acts on the returned value.
 */
#include "app/core/services/operador_jwt_result.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"

#include <QStringList>

namespace korvel::core {

namespace {

using json::Json;

constexpr int kEsperaPorDefectoSegundos = 180;

// The seconds of "RATE_LIMIT_BLOQUEADO: 120", else the error's details, else the default.
int segundosDeEspera(const QString& errorText, const Json* details) {
    // The last piece after a colon is tried as a number: "RATE_LIMIT_BLOQUEADO: 120" gives 120. If
    // it is not a whole number, the details are tried next.
    const QStringList pieces = errorText.split(QLatin1Char(':'));
    if (pieces.size() >= 2) {
        bool ok = false;
        const int seconds = pieces.last().trimmed().toInt(&ok);
        if (ok) {
            return seconds;
        }
    }
    if (details != nullptr && details->is_object()) {
        if (const auto seconds = json::tolerantNumber(json::find(*details, "retryAfterSeconds"))) {
            return static_cast<int>(*seconds);
        }
    }
    return kEsperaPorDefectoSegundos;
}

// A missing "result" object throws, while a missing or empty token is an ordinary "EMPTY_JWT"
// failure without a token.
RespuestaOperador exito(const Json& reply) {
    const Json* result = json::optObject(reply, "result");
    if (result == nullptr) {
        throw core::TypeError(QStringLiteral("La respuesta del operador no trae \"result\""));
    }
    RespuestaOperador respuesta;
    const QString jwt = json::optText(*result, "jwt").value_or(QString());
    if (jwt.isEmpty()) {
        respuesta.resultado =
            OperadorJwtResult::fallo(QStringLiteral("EMPTY_JWT"), QStringLiteral("No se recibió JWT de operador."));
        return respuesta;
    }
    RespuestaOperador::Token token;
    token.jwt = jwt.toStdString();
    token.expiresAt = json::optTruncated(*result, "expiresAt");
    if (const auto refresh = json::optText(*result, "operadorRefreshToken")) {
        token.refreshToken = refresh->toStdString();
    }
    token.rolApp = json::optText(*result, "rolApp");
    token.esModoErp = json::trueOnly(*result, "esModoErp");
    // Read for their kind only: a malformed reply is refused as a whole.
    json::optText(*result, "idEmpleado");
    json::optText(*result, "idEstacion");
    json::textFormList(*result, "roles");

    // Success is marked only after all the typed reads above, since any of them may throw on a
    // value of the wrong kind.
    respuesta.resultado.ok = true;
    respuesta.resultado.rolApp = token.rolApp;
    respuesta.resultado.esModoErp = token.esModoErp;
    if (const Json* empleado = json::find(*result, "empleado"); empleado != nullptr && empleado->is_object()) {
        respuesta.resultado.empleado = *empleado;
    }
    // Moved last, because the result copies its role and mode from the token just before.
    respuesta.token = std::move(token);
    return respuesta;
}

RespuestaOperador error(int status, const Json& reply, const std::string& body) {
    const Json* errorValue = json::find(reply, "error");
    QString errorText;
    const Json* details = nullptr;
    // The error text comes from the "message" of an error object, from the error value itself when
    // it has another form, or from the whole body when there is none.
    if (errorValue != nullptr && errorValue->is_object()) {
        errorText = json::optTextForm(*errorValue, "message").value_or(QString());
        details = json::find(*errorValue, "details");
    } else if (!json::isAbsent(errorValue)) {
        errorText = json::textForm(*errorValue);
    } else {
        errorText = QString::fromStdString(body);
    }

    RespuestaOperador respuesta;
    // Checked before the other codes, so a text that also names a rate limit still reports the
    // revoked terminal and sets the flag.
    if (errorText.contains(QLatin1String("TERMINAL_REVOCADA"))) {
        respuesta.terminalRevocada = true;
        respuesta.resultado = OperadorJwtResult::fallo(
            QStringLiteral("TERMINAL_REVOCADA"), QStringLiteral("Esta terminal fue revocada por el administrador."));
        return respuesta;
    }
    if (errorText.contains(QLatin1String("RATE_LIMIT_BLOQUEADO"))) {
        respuesta.resultado = OperadorJwtResult::fallo(
            QStringLiteral("RATE_LIMIT_BLOQUEADO"), QStringLiteral("Demasiados intentos fallidos. Espera un momento."));
        respuesta.resultado.retryAfterSeconds = segundosDeEspera(errorText, details);
        return respuesta;
    }
    QString codigo = QStringLiteral("ERROR");
    for (const char* conocido :
         {"PIN_INCORRECTO", "ACCESO_DESACTIVADO", "FUERA_DE_HORARIO", "SOLO_ADMIN_ERP", "OPERADOR_REFRESH_EXPIRADO"}) {
        if (errorText.contains(QLatin1String(conocido))) {
            codigo = QString::fromLatin1(conocido);
            break;
        }
    }
    // Only a 5xx reply without a known code counts as a network failure. A 503 naming
    // "PIN_INCORRECTO" keeps that code and gives esErrorRed false, so a real refusal is not taken
    // for an outage.
    respuesta.resultado =
        OperadorJwtResult::fallo(codigo, errorText, status >= 500 && codigo == QLatin1String("ERROR"));
    return respuesta;
}

} // namespace

RespuestaOperador leerRespuestaOperador(int status, const std::string& body) {
    // Parsing without exceptions makes an HTML or empty body fail the object check below. A 502
    // with such a body gives "HTTP_502" with esErrorRed true, a 404 gives "HTTP_404" with false.
    const Json reply = Json::parse(body, nullptr, false);
    if (!reply.is_object()) {
        RespuestaOperador respuesta;
        respuesta.resultado = OperadorJwtResult::fallo(
            QStringLiteral("HTTP_%1").arg(status), QStringLiteral("Respuesta inválida del servidor (%1).").arg(status),
            status >= 500);
        return respuesta;
    }
    if (status == 200 && !reply.contains("error")) {
        return exito(reply);
    }
    return error(status, reply, body);
}

} // namespace korvel::core
