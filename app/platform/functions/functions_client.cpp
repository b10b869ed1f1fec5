/*
 * Sends JSON to cloud functions over HTTP and returns their JSON answers, turning unsuccessful
 * ones into exceptions. call() wraps its data in an envelope and goes through post(), which adds
 * the bearer token if there is one, sends or streams the request and parses the answer. Both use
 * failure() to read an error body: post() for a non-2xx status, call() for an error inside a
 * successful answer. The mutex guards the token provider alone.
 */
#include "app/platform/functions/functions_client.h"

#include "app/core/json/json_write.h"

#include "app/core/json/json_read.h"
#include "app/platform/functions/functions_exception.h"
#include "app/platform/http/json_body.h"

namespace korvel::platform {

namespace {

FunctionsException failure(const HttpResponse& response) {
    // Parsed without throwing, so an answer that is not JSON still ends as an exception with its
    // status and raw body.
    const auto body = core::json::Json::parse(response.body, nullptr, false);
    QString status;
    QString message;
    core::json::Json details;
    if (const auto* error = core::json::find(body, "error"); error != nullptr) {
        if (error->is_object()) {
            status = core::json::textOr(*error, "status");
            message = core::json::textOr(*error, "message");
            if (const auto* found = core::json::find(*error, "details")) {
                details = *found;
            }
        } else if (error->is_string()) {
            message = core::json::textForm(*error);
        }
    }
    if (message.isEmpty()) {
        // Counted in bytes, so a UTF-8 character split by the cut decodes to a replacement
        // character.
        message = QString::fromUtf8(response.body.substr(0, 200));
    }
    return {response.status, status, message, details, response.body};
}

} // namespace

// With message "X", status "NOT_FOUND" and HTTP 404 this gives "X (NOT_FOUND, HTTP 404)"; without
// a status, "X (HTTP 404)".
QString FunctionsException::text() const {
    QString text = message().isEmpty() ? QStringLiteral("Error de la función en la nube") : message();
    text += QStringLiteral(" (");
    if (!_status.isEmpty()) {
        text += _status + QStringLiteral(", ");
    }
    return text + QStringLiteral("HTTP %1)").arg(_httpStatus);
}

FunctionsClient::FunctionsClient(std::shared_ptr<HttpClient> http, std::string functionsUrl, IdTokenProvider idToken)
    : _http(std::move(http)), _functionsUrl(withoutTrailingSlash(std::move(functionsUrl))),
      _idToken(std::move(idToken)) {}

void FunctionsClient::setIdTokenProvider(IdTokenProvider idToken) {
    std::lock_guard lock(_mutex);
    _idToken = std::move(idToken);
}

core::json::Json FunctionsClient::post(const std::string& name, const core::json::Json& body,
                                       std::chrono::milliseconds timeout, std::optional<std::size_t> maxBytes) {
    IdTokenProvider idToken;
    {
        std::lock_guard lock(_mutex);
        // Copied under the lock but called after it is released, so a slow provider does not hold
        // up setIdTokenProvider().
        idToken = _idToken;
    }
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = _functionsUrl + "/" + percentEncode(name);
    request.timeout = timeout;
    request.setHeader("Content-Type", "application/json");
    if (const auto token = idToken ? idToken(false) : std::nullopt; token && !token->empty()) {
        request.setHeader("Authorization", "Bearer " + *token);
    }
    request.body = core::json::dump(body);
    HttpResponse response;
    if (maxBytes) {
        std::string read;
        bool tooLong = false;
        response = _http->stream(request, [&](std::string_view chunk) {
            // Tested before appending, so `read` stays within the limit: with a limit of 10 and 8
            // bytes read, a chunk of 2 fits, while one of 3 is dropped and ends the transfer.
            tooLong = read.size() + chunk.size() > *maxBytes;
            if (!tooLong) {
                read.append(chunk);
            }
            return !tooLong;
        });
        // A stop by the reader comes back as a normal return, so the flag is the only sign that
        // the body was cut short.
        if (tooLong) {
            throw ResponseFormatException(
                QStringLiteral("La respuesta de %1 es demasiado grande").arg(QString::fromStdString(name)));
        }
        // stream() does not keep a 2xx body, so the collected one is put in its place. Other
        // answers already carry theirs, which failure() needs.
        if (response.isSuccess()) {
            response.body = std::move(read);
        }
    } else {
        response = _http->send(request);
    }
    if (!response.isSuccess()) {
        throw failure(response);
    }
    return parseJsonBody(response);
}

core::json::Json FunctionsClient::call(const std::string& name, const core::json::Json& data,
                                       std::chrono::milliseconds timeout, std::optional<std::size_t> maxBytes) {
    const auto answer = post(name, {{"data", data}}, timeout, maxBytes);
    // The key's presence decides, so a "result" of null is returned as a null value.
    if (answer.is_object() && answer.contains("result")) {
        return answer["result"];
    }
    if (answer.is_object() && answer.contains("error")) {
        // post() hands back only the JSON, so a response is rebuilt for failure(); its body is the
        // answer written out again, not the original bytes.
        HttpResponse response;
        response.status = 200;
        response.body = core::json::dump(answer);
        throw failure(response);
    }
    throw ResponseFormatException(
        QStringLiteral("La función %1 no devolvió un resultado").arg(QString::fromStdString(name)));
}

} // namespace korvel::platform
