/*
 * Answers the web paths the program uses and leaves other paths to the caller. Phone verification
 * checks the request, asks the identity service for a code and redirects the browser to a loopback
 * address with either a verification id or an error text. The custom-token endpoint then takes an
 * ID token, checks that it carries a phone number and exchanges it for a custom token. Pages for
 * people are HTML, while the token endpoint speaks JSON, errors included.
 */
#include "localplatform/server/web_site.h"

#include "localplatform/server/identity_tokens.h"

#include <QRegularExpression>
#include <QUrl>
#include <QUrlQuery>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;

// Both texts are HTML-escaped and go in through one arg call, which fills the places in a single
// pass, so a "%1" or "%2" inside a text is not replaced again.
HttpResponse pagina(int status, const QString& titulo, const QString& texto) {
    HttpResponse response;
    response.status = status;
    response.contentType = "text/html; charset=utf-8";
    response.body = QStringLiteral("<!doctype html><html lang=\"es\"><head><meta charset=\"utf-8\"><meta "
                                   "name=\"viewport\" content=\"width=device-width\"><title>%1</title></head>"
                                   "<body style=\"font-family:sans-serif;max-width:640px;margin:40px auto;padding:0 "
                                   "16px\"><h1>%1</h1><p>%2</p></body></html>")
                        .arg(titulo.toHtmlEscaped(), texto.toHtmlEscaped())
                        .toUtf8();
    return response;
}

HttpResponse errorJson(int status, const std::string& mensaje) {
    return HttpResponse::json(status, QByteArray::fromStdString(Json({{"error", mensaje}}).dump()));
}

} // namespace

// Keeps references, so the identity service and the Jwt must outlive this object.
WebSite::WebSite(IdentityService& identity, const Jwt& jwt) : _identity(identity), _jwt(jwt) {}

// Paths are compared whole, so a trailing slash gives no match. The method is checked inside the
// two handlers; the legal pages answer whatever the method.
std::optional<HttpResponse> WebSite::handle(const HttpRequest& request) {
    const QByteArray& path = request.path;
    if (path == "/korvel/verificar-telefono") {
        return verificarTelefono(request);
    }
    if (path == "/api/auth/pc-custom-token") {
        return customToken(request);
    }
    if (path == "/korvel/terminos") {
        return pagina(200, QStringLiteral("Términos de servicio"),
                      QStringLiteral("Términos de servicio de Korvel Quillmar (plataforma local de desarrollo)."));
    }
    if (path == "/korvel/privacidad") {
        return pagina(200, QStringLiteral("Política de privacidad"),
                      QStringLiteral("Política de privacidad de Korvel Quillmar (plataforma local de desarrollo)."));
    }
    return std::nullopt;
}

HttpResponse WebSite::verificarTelefono(const HttpRequest& request) {
    if (request.method != "GET") {
        return pagina(405, QStringLiteral("Método no permitido"), QStringLiteral("Abre esta página con GET."));
    }
    static const QRegularExpression estadoValido(QStringLiteral("^[A-Za-z0-9]{16,64}$"));
    const QString estado = request.queryValue(QStringLiteral("state"));
    // A missing or non-numeric port leaves this false, while one such as 70000 parses and is
    // caught by the range test.
    bool puertoOk = false;
    const int puerto = request.queryValue(QStringLiteral("port")).toInt(&puertoOk);
    // Only ever back to the program on this machine: a loopback callback on a valid port with a sane state.
    if (!puertoOk || puerto < 1 || puerto > 65535 || !estadoValido.match(estado).hasMatch()) {
        return pagina(400, QStringLiteral("Solicitud inválida"),
                      QStringLiteral("Vuelve a intentarlo desde Korvel Quillmar."));
    }
    std::string error;
    // Reached only after state and port have passed, so a malformed request gets its 400 without a
    // code being asked for.
    const auto sesion = _identity.requestCode(request.queryValue(QStringLiteral("phone")).toStdString(),
                                              request.peer.toStdString(), error);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("state"), estado);
    if (sesion) {
        query.addQueryItem(QStringLiteral("verificationId"), QString::fromStdString(*sesion));
    } else {
        // A failure also travels back through the redirect, so the waiting program learns of it.
        // The rfind at position 0 is a prefix test: INVALID_PHONE_NUMBER matches with or without
        // detail after it, while the other two codes must match whole. Any other error is passed
        // on as it came.
        query.addQueryItem(QStringLiteral("error"),
                           error.rfind("INVALID_PHONE_NUMBER", 0) == 0 || error == "MISSING_PHONE_NUMBER"
                               ? QStringLiteral("El número de teléfono no es válido.")
                           : error == "TOO_MANY_ATTEMPTS_TRY_LATER"
                               ? QStringLiteral("Demasiados intentos fallidos. Espera un momento e intenta de nuevo.")
                               : QString::fromStdString(error));
    }
    QUrl destino(QStringLiteral("http://127.0.0.1:%1/callback").arg(puerto));
    // The query is percent-encoded first, since the Spanish messages carry spaces and accents that
    // strict parsing would not take raw.
    destino.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    HttpResponse response =
        pagina(302, QStringLiteral("Redirigiendo"), QStringLiteral("Regresando a Korvel Quillmar."));
    response.headers.emplace_back("location", destino.toEncoded());
    return response;
}

HttpResponse WebSite::customToken(const HttpRequest& request) {
    if (request.method != "POST") {
        return errorJson(405, "Usa POST");
    }
    // With exceptions turned off, a malformed body becomes a discarded value, which is not an
    // object and so ends in the 400 below.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    const auto token = body.is_object() ? body.find("idToken") : body.end();
    if (!body.is_object() || token == body.end() || !token->is_string()) {
        return errorJson(400, "Falta idToken");
    }
    const QByteArray idToken = QByteArray::fromStdString(token->get<std::string>());
    // The token is verified again to read its claims, but only once a uid came back. A valid token
    // without phone_number yields the empty default and gets the same 401 as an invalid one.
    const auto uid = verifyIdToken(_jwt, idToken);
    // Only an identity proven by a phone code becomes a device session here.
    if (!uid || _jwt.verify(idToken).claims.value("phone_number", std::string()).empty()) {
        return errorJson(401, "El token de verificación no es válido. Solicita un código nuevo.");
    }
    return HttpResponse::json(
        200, QByteArray::fromStdString(Json({{"customToken", _identity.customTokenFor(*uid)}}).dump()));
}

} // namespace korvel::localplatform
