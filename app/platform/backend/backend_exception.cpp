/*
 * Turns a failed HTTP answer into an exception with code, message, details, hint and status.
 * `fromResponse` takes the fields from the backend's JSON error object, or else makes a message
 * from the raw body, and the constructor fills in a general message if that is still empty.
 */
#include "app/platform/backend/backend_exception.h"

#include "app/core/json/json_read.h"
#include "app/platform/authorization_error.h"

#include <QRegularExpression>

namespace korvel::platform {

namespace {

QString field(const core::json::Json& body, const char* key) {
    const auto* value = core::json::find(body, key);
    return core::json::isAbsent(value) ? QString() : core::json::textForm(*value);
}

// A short readable text of a non-JSON body: tags dropped, white space folded, at most 200 characters.
QString plainText(const std::string& body) {
    QString text = QString::fromUtf8(body.data(), static_cast<qsizetype>(body.size()));
    static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    // Tags become a space, not nothing, so words on either side stay apart; folding then removes
    // the extra spaces. "<h1>Bad</h1><p>Gateway</p>" ends as "Bad Gateway".
    text.replace(tags, QStringLiteral(" ")).replace(spaces, QStringLiteral(" "));
    text = text.trimmed();
    if (text.size() > 200) {
        text.truncate(200);
    }
    return text;
}

} // namespace

BackendException::BackendException(QString code, QString message, QString details, QString hint, int httpStatus)
    : PlatformException(message.isEmpty() ? QStringLiteral("Error del servidor") : std::move(message)),
      _code(std::move(code)), _details(std::move(details)), _hint(std::move(hint)), _httpStatus(httpStatus) {}

BackendException BackendException::fromResponse(const HttpResponse& response) {
    // Parsing without exceptions: a malformed body gives a discarded value, which is not an object
    // and so falls through to the plain-text branch. A JSON object with neither "code" nor
    // "message" goes there too.
    const auto body = core::json::Json::parse(response.body, nullptr, false);
    if (body.is_object() && (body.contains("code") || body.contains("message"))) {
        return {field(body, "code"), field(body, "message"), field(body, "details"), field(body, "hint"),
                response.status};
    }
    QString message = plainText(response.body);
    if (message.isEmpty()) {
        message = QStringLiteral("HTTP %1").arg(response.status);
    }
    return {QString(), message, QString(), QString(), response.status};
}

bool BackendException::isAuthorizationError() const {
    // The qualifier is needed: inside the class the bare name finds this member, which takes no
    // arguments.
    return platform::isAuthorizationError(_httpStatus, _code);
}

QString BackendException::text() const {
    QString text = message() + QStringLiteral(" (");
    if (!_code.isEmpty()) {
        text += QStringLiteral("code ") + _code + QStringLiteral(", ");
    }
    if (!_details.isEmpty()) {
        text += QStringLiteral("details: ") + _details + QStringLiteral(", ");
    }
    if (!_hint.isEmpty()) {
        text += QStringLiteral("hint: ") + _hint + QStringLiteral(", ");
    }
    // The status is always present and closes the list, so the separators before it never dangle:
    // "... (code 23505, HTTP 409)".
    return text + QStringLiteral("HTTP %1)").arg(_httpStatus);
}

} // namespace korvel::platform
