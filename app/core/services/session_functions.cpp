#include "app/core/services/session_functions.h"

#include "app/core/json/json_read.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/log_redaction.h"

#include <QDebug>
#include <QUrl>

namespace korvel::core {

namespace {

using json::Json;

bool mencionaRevocada(const std::string& text) {
    return text.find("TERMINAL_REVOCADA") != std::string::npos;
}

std::string encoded(const std::string& text) {
    return QUrl::toPercentEncoding(QString::fromStdString(text)).toStdString();
}

} // namespace

SessionFunctions::SessionFunctions(std::shared_ptr<platform::HttpClient> http, const platform::PlatformConfig& config)
    : _http(std::move(http)), _functionsUrl(platform::withoutTrailingSlash(config.firebaseFunctionsUrl)),
      _secureTokenUrl(platform::withoutTrailingSlash(config.firebaseSecureTokenUrl)), _apiKey(config.firebaseApiKey) {}

platform::HttpResponse SessionFunctions::post(const std::string& name, const Json& data, const std::string& idToken,
                                              std::chrono::milliseconds timeout) const {
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = _functionsUrl + "/" + name;
    request.timeout = timeout;
    request.setHeader("Content-Type", "application/json");
    request.setHeader("Authorization", "Bearer " + idToken);
    request.body = Json({{"data", data}}).dump();
    return _http->send(request);
}

Json SessionFunctions::mintDispositivo(const std::string& idToken, const std::optional<QString>& idNegocio,
                                       bool reintentarSinNegocio, std::chrono::milliseconds limite,
                                       std::chrono::milliseconds limiteSinNegocio) const {
    const bool conNegocio = idNegocio && !idNegocio->isEmpty();
    Json data = Json::object();
    if (conNegocio) {
        data["idNegocioSolicitado"] = idNegocio->toStdString();
    }
    platform::HttpResponse response = post("mintsupabasejwt", data, idToken, limite);
    if (response.status != 200 && mencionaRevocada(response.body)) {
        throw TerminalRevocadaError();
    }
    if (response.status != 200 && conNegocio && reintentarSinNegocio) {
        response = post("mintsupabasejwt", Json::object(), idToken, limiteSinNegocio);
        if (response.status != 200 && mencionaRevocada(response.body)) {
            throw TerminalRevocadaError();
        }
    }
    if (response.status != 200) {
        throw MintError("HTTP error " + std::to_string(response.status) + ": " + response.body);
    }
    const Json reply = Json::parse(response.body, nullptr, false);
    if (!reply.is_object()) {
        throw MintError("Respuesta del mint no es JSON");
    }
    if (const Json* error = json::find(reply, "error"); !json::isAbsent(error)) {
        const std::string text = json::textForm(*error).toStdString();
        if (mencionaRevocada(text)) {
            throw TerminalRevocadaError();
        }
        throw MintError("Firebase function error: " + text);
    }
    const Json* result = json::optObject(reply, "result");
    if (result == nullptr) {
        throw MintError("Firebase function error: respuesta sin result");
    }
    return *result;
}

std::optional<Json> SessionFunctions::refreshIdToken(const std::string& refreshToken, std::chrono::milliseconds timeout,
                                                     std::optional<QString>* sinRed) const {
    platform::HttpRequest request;
    request.method = platform::HttpMethod::Post;
    request.url = _secureTokenUrl + "/v1/token?key=" + encoded(_apiKey);
    request.timeout = timeout;
    request.setHeader("Content-Type", "application/x-www-form-urlencoded");
    request.body = "grant_type=refresh_token&refresh_token=" + encoded(refreshToken);
    try {
        const platform::HttpResponse response = _http->send(request);
        if (response.status == 200) {
            const Json reply = Json::parse(response.body, nullptr, false);
            if (reply.is_object()) {
                return reply;
            }
        }
        qWarning("[LinuxDevAuth] El servicio de tokens rechazó la renovación (HTTP %d)", response.status);
    } catch (const std::exception& error) {
        qWarning("[LinuxDevAuth] Error al renovar el ID token: %s", platform::redactSecrets(error.what()).c_str());
        if (const auto* red = dynamic_cast<const platform::NetworkException*>(&error); red && sinRed) {
            *sinRed = red->text();
        }
    }
    return std::nullopt;
}

} // namespace korvel::core
