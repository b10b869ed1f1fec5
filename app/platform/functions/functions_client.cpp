#include "app/platform/functions/functions_client.h"

#include "app/platform/functions/functions_exception.h"
#include "app/platform/http/json_body.h"

#include <QUrl>

namespace korvel::platform {

namespace {

std::string text(const nlohmann::ordered_json& object, const char* key) {
    return object.is_object() && object.contains(key) && object[key].is_string() ? object[key].get<std::string>()
                                                                                 : std::string();
}

std::string describe(int httpStatus, const std::string& status, const std::string& message) {
    std::string text = message.empty() ? "Error de la función en la nube" : message;
    text += " (";
    if (!status.empty()) {
        text += status + ", ";
    }
    return text + "HTTP " + std::to_string(httpStatus) + ")";
}

FunctionsException failure(const HttpResponse& response) {
    const auto body = nlohmann::ordered_json::parse(response.body, nullptr, false);
    std::string status;
    std::string message;
    nlohmann::ordered_json details;
    if (body.is_object() && body.contains("error")) {
        const auto& error = body["error"];
        if (error.is_object()) {
            status = text(error, "status");
            message = text(error, "message");
            if (error.contains("details")) {
                details = error["details"];
            }
        } else if (error.is_string()) {
            message = error.get<std::string>();
        }
    }
    if (message.empty()) {
        message = response.body.substr(0, 200);
    }
    return {response.status, status, message, details, response.body};
}

} // namespace

FunctionsException::FunctionsException(int httpStatus, std::string status, std::string message,
                                       nlohmann::ordered_json details, std::string body)
    : PlatformException(describe(httpStatus, status, message)), _httpStatus(httpStatus), _status(std::move(status)),
      _message(std::move(message)), _details(std::move(details)), _body(std::move(body)) {}

FunctionsClient::FunctionsClient(std::shared_ptr<HttpClient> http, std::string functionsUrl, IdTokenProvider idToken)
    : _http(std::move(http)), _functionsUrl(std::move(functionsUrl)), _idToken(std::move(idToken)) {
    while (!_functionsUrl.empty() && _functionsUrl.back() == '/') {
        _functionsUrl.pop_back();
    }
}

void FunctionsClient::setIdTokenProvider(IdTokenProvider idToken) {
    std::lock_guard lock(_mutex);
    _idToken = std::move(idToken);
}

nlohmann::ordered_json FunctionsClient::post(const std::string& name, const nlohmann::ordered_json& body,
                                             std::chrono::milliseconds timeout) {
    IdTokenProvider idToken;
    {
        std::lock_guard lock(_mutex);
        idToken = _idToken;
    }
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = _functionsUrl + "/" + QUrl::toPercentEncoding(QString::fromStdString(name)).toStdString();
    request.timeout = timeout;
    request.setHeader("Content-Type", "application/json");
    if (const auto token = idToken ? idToken(false) : std::nullopt; token && !token->empty()) {
        request.setHeader("Authorization", "Bearer " + *token);
    }
    request.body = toJsonText(body);
    const HttpResponse response = _http->send(request);
    if (!response.isSuccess()) {
        throw failure(response);
    }
    return parseJsonBody(response);
}

nlohmann::ordered_json FunctionsClient::call(const std::string& name, const nlohmann::ordered_json& data,
                                             std::chrono::milliseconds timeout) {
    const auto answer = post(name, {{"data", data}}, timeout);
    if (answer.is_object() && answer.contains("result")) {
        return answer["result"];
    }
    if (answer.is_object() && answer.contains("error")) {
        HttpResponse response;
        response.status = 200;
        response.body = toJsonText(answer);
        throw failure(response);
    }
    throw ResponseFormatException("La función " + name + " no devolvió un resultado");
}

} // namespace korvel::platform
