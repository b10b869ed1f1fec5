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

// Whether lower-case `text` contains one of sensitiveWords().
bool containsSensitiveWord(const QString& text) {
    for (const QString& word : sensitiveWords()) {
        if (text.contains(word)) {
            return true;
        }
    }
    return false;
}

// Whether `text` holds one of sensitiveWords() as the case-insensitive patterns of maskSensitiveText see
// it: ASCII letters in either case, and the two other letters Unicode folds onto ASCII ones (the Kelvin
// sign for "k", the long s for "s"). Any other character matches no letter of those words.
bool mayNameCredential(QStringView text) {
    QString folded(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        char16_t f = c;
        if (c >= u'A' && c <= u'Z') {
            f = c - u'A' + u'a';
        } else if (c == u'\u212A') {
            f = u'k';
        } else if (c == u'\u017F') {
            f = u's';
        }
        folded[i] = QChar(f);
    }
    return containsSensitiveWord(folded);
}

} // namespace

bool isSensitiveKey(const QString& key) {
    return containsSensitiveWord(key.toLower());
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
    // Most messages name no credential: they skip the patterns, whose first use costs a compilation.
    if (!mayNameCredential(result)) {
        return result;
    }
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
