#include "app/core/telemetry/breadcrumb_masking.h"

#include "app/platform/log_redaction.h"

#include <QRegularExpression>

namespace korvel::core {

namespace {

const QStringList& sensitiveWords() {
    static const QStringList words = {
        QStringLiteral("password"), QStringLiteral("pin"),           QStringLiteral("contrasena"),
        QStringLiteral("token"),    QStringLiteral("cvv"),           QStringLiteral("tarjeta"),
        QStringLiteral("apikey"),   QStringLiteral("api_key"),       QStringLiteral("anon_key"),
        QStringLiteral("secret"),   QStringLiteral("authorization"), QStringLiteral("jwt")};
    return words;
}

} // namespace

bool isSensitiveKey(const QString& key) {
    const QString lower = key.toLower();
    for (const QString& word : sensitiveWords()) {
        if (lower.contains(word)) {
            return true;
        }
    }
    return false;
}

QString maskSensitiveText(const QString& text) {
    // "key": "value" and "key": 1234 pairs of JSON bodies, and "Key: value" / "key=value" forms of headers
    // and forms, whose key names a credential.
    static const QRegularExpression jsonPair(
        QStringLiteral(
            R"re(("[^"]*(?:password|pin|contrasena|token|cvv|tarjeta|apikey|api_key|anon_key|secret|authorization|jwt)[^"]*"\s*:\s*)("(?:[^"\\]|\\.)*"|-?[0-9][0-9.eE+-]*))re"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression headerOrForm(
        QStringLiteral(
            R"re(\b((?:[\w-]*(?:password|pin|contrasena|token|cvv|tarjeta|apikey|api_key|anon_key|secret|authorization|jwt)[\w-]*)\s*[:=]\s*)(?!\*\*\*)([^\s&,;"']+(?: [^\s&,;"']+)?))re"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = QString::fromStdString(platform::redactSecrets(text.toStdString()));
    result.replace(jsonPair, QStringLiteral("\\1\"") + QLatin1String(kValorOculto) + QStringLiteral("\""));
    result.replace(headerOrForm, QStringLiteral("\\1") + QLatin1String(kValorOculto));
    return result;
}

json::Json maskBreadcrumbData(const json::Json& data) {
    if (data.is_object()) {
        json::Json masked = json::Json::object();
        for (const auto& [key, value] : data.items()) {
            masked[key] =
                isSensitiveKey(QString::fromStdString(key)) ? json::Json(kValorOculto) : maskBreadcrumbData(value);
        }
        return masked;
    }
    if (data.is_array()) {
        json::Json masked = json::Json::array();
        for (const auto& value : data) {
            masked.push_back(maskBreadcrumbData(value));
        }
        return masked;
    }
    if (data.is_string()) {
        return maskSensitiveText(QString::fromStdString(data.get<std::string>())).toStdString();
    }
    return data;
}

} // namespace korvel::core
