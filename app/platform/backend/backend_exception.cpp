#include "app/platform/backend/backend_exception.h"

#include "app/platform/http/json_body.h"

#include <QRegularExpression>
#include <QString>

#include <nlohmann/json.hpp>

namespace korvel::platform {

namespace {

std::string describe(const std::string& code, const std::string& message, const std::string& details,
                     const std::string& hint, int status) {
    std::string text = message.empty() ? "Error del servidor" : message;
    text += " (";
    if (!code.empty()) {
        text += "code " + code + ", ";
    }
    if (!details.empty()) {
        text += "details: " + details + ", ";
    }
    if (!hint.empty()) {
        text += "hint: " + hint + ", ";
    }
    text += "HTTP " + std::to_string(status) + ")";
    return text;
}

std::string textOf(const nlohmann::ordered_json& object, const char* key) {
    if (!object.contains(key) || object[key].is_null()) {
        return {};
    }
    const auto& value = object[key];
    return value.is_string() ? value.get<std::string>() : toJsonText(value);
}

// A short readable text of a non-JSON body: tags dropped, white space folded, at most 200 characters.
std::string plainText(const std::string& body) {
    QString text = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    text.replace(tags, QStringLiteral(" ")).replace(spaces, QStringLiteral(" "));
    text = text.trimmed();
    if (text.size() > 200) {
        text.truncate(200);
    }
    return text.toStdString();
}

} // namespace

BackendException::BackendException(std::string code, std::string message, std::string details, std::string hint,
                                   int httpStatus)
    : PlatformException(describe(code, message, details, hint, httpStatus)), _code(std::move(code)),
      _message(std::move(message)), _details(std::move(details)), _hint(std::move(hint)), _httpStatus(httpStatus) {}

BackendException BackendException::fromResponse(const HttpResponse& response) {
    const auto body = nlohmann::ordered_json::parse(response.body, nullptr, false);
    if (body.is_object() && (body.contains("code") || body.contains("message"))) {
        return {textOf(body, "code"), textOf(body, "message"), textOf(body, "details"), textOf(body, "hint"),
                response.status};
    }
    std::string message = plainText(response.body);
    if (message.empty()) {
        message = "HTTP " + std::to_string(response.status);
    }
    return {std::string(), message, std::string(), std::string(), response.status};
}

bool BackendException::isAuthorizationError() const {
    return _httpStatus == 401 || _httpStatus == 403 || _code == "42501" || _code == "PGRST301" ||
           _code == "PGRST302" || _code == "PGRST303";
}

} // namespace korvel::platform
