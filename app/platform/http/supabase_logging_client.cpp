#include "app/platform/http/supabase_logging_client.h"
#include "app/core/json/json.h"

#include "app/core/json/json_write.h"

#include "app/platform/http/json_body.h"
#include "app/platform/log_redaction.h"

#include <QLoggingCategory>
#include <QUrl>

namespace korvel::platform {

namespace {

Q_LOGGING_CATEGORY(lcBackend, "korvel.backend", QtInfoMsg)

// The path segment `offset` places after the first segment equal to `anchor`, or nothing.
QString segmentAfter(const QStringList& segments, const QString& anchor, int offset) {
    const auto index = segments.indexOf(anchor);
    if (index < 0 || index + offset >= segments.size()) {
        return {};
    }
    return segments.at(index + offset);
}

QString oneLine(QString text, int limit) {
    text.replace(QLatin1Char('\n'), QLatin1Char(' ')).replace(QLatin1Char('\r'), QLatin1Char(' '));
    text = text.trimmed();
    if (text.size() > limit) {
        text.truncate(limit);
    }
    return text;
}

QString textOf(const core::json::Json& value) {
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : core::json::dump(value));
}

} // namespace

SupabaseLoggingClient::SupabaseLoggingClient(std::shared_ptr<HttpClient> inner) : _inner(std::move(inner)) {}

void SupabaseLoggingClient::setNetworkRecorder(NetworkRecorder recorder) {
    std::lock_guard lock(_mutex);
    _recorder = std::move(recorder);
}

SupabaseLoggingClient::CallName SupabaseLoggingClient::classify(HttpMethod method, const std::string& url) {
    const QString path = QUrl(QString::fromStdString(url)).path();
    if (path.contains(QLatin1String("/auth/v1/"))) {
        return {};
    }
    const QStringList segments = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    auto orUnknown = [](const QString& text) { return text.isEmpty() ? QStringLiteral("desconocida") : text; };
    if (path.contains(QLatin1String("/rest/v1/rpc/"))) {
        const QString name = segmentAfter(segments, QStringLiteral("rpc"), 1);
        return {QStringLiteral("rpc"), name.isEmpty() ? QStringLiteral("desconocida") : QStringLiteral("rpc/") + name};
    }
    if (path.contains(QLatin1String("/functions/v1/"))) {
        const QString name = segmentAfter(segments, QStringLiteral("functions"), 2);
        return {QStringLiteral("edge_function"),
                name.isEmpty() ? QStringLiteral("desconocida") : QStringLiteral("functions/") + name};
    }
    if (path.contains(QLatin1String("/rest/v1/"))) {
        QString operation;
        switch (method) {
        case HttpMethod::Post:
            operation = QStringLiteral("insert");
            break;
        case HttpMethod::Patch:
            operation = QStringLiteral("update");
            break;
        case HttpMethod::Delete:
            operation = QStringLiteral("delete");
            break;
        case HttpMethod::Get:
            operation = QStringLiteral("select");
            break;
        default:
            operation = QStringLiteral("query");
            break;
        }
        return {operation, orUnknown(segmentAfter(segments, QStringLiteral("rest"), 2))};
    }
    return {};
}

QString SupabaseLoggingClient::errorLine(const CallName& call, const HttpResponse& response, QString* code,
                                         QString* message) {
    QString codeText = QString::number(response.status);
    QString messageText = QString::fromUtf8(response.body.data(), static_cast<qsizetype>(response.body.size()));
    const auto body = core::json::Json::parse(response.body, nullptr, false);
    if (body.is_object()) {
        if (body.contains("code") && !body["code"].is_null()) {
            codeText = textOf(body["code"]);
        }
        if (body.contains("message") && !body["message"].is_null()) {
            messageText = textOf(body["message"]);
        }
    }
    messageText = oneLine(QString::fromStdString(redactSecrets(messageText.toStdString())), 200);
    if (code != nullptr) {
        *code = codeText;
    }
    if (message != nullptr) {
        *message = messageText;
    }
    return QStringLiteral("[SUPABASE_ERR] op=%1 tabla=%2 http=%3 code=%4 msg=%5")
        .arg(call.operation, call.target, QString::number(response.status), codeText, messageText);
}

void SupabaseLoggingClient::logResult(const CallName& call, const HttpResponse& response) {
    const QString status = QString::number(response.status);
    if (response.status < 400) {
        if (call.operation == QLatin1String("select") && QByteArray::fromStdString(response.body).trimmed() == "[]") {
            qCInfo(lcBackend).noquote() << QStringLiteral("[SUPABASE_ZERO_ROWS] op=%1 tabla=%2 http=%3")
                                               .arg(call.operation, call.target, status);
        } else {
            qCDebug(lcBackend).noquote()
                << QStringLiteral("[SUPABASE_OK] op=%1 tabla=%2 http=%3").arg(call.operation, call.target, status);
        }
        return;
    }
    try {
        QString code;
        QString message;
        qCWarning(lcBackend).noquote() << errorLine(call, response, &code, &message);
        NetworkRecorder recorder;
        {
            std::lock_guard lock(_mutex);
            recorder = _recorder;
        }
        if (recorder) {
            recorder(call.operation.toUpper(), call.target, QStringLiteral("code=%1 msg=%2").arg(code, message),
                     response.status);
        }
    } catch (const std::exception& error) {
        qCWarning(lcBackend).noquote() << "[SUPABASE_LOG_ERR] error_logging:" << error.what();
    }
}

HttpResponse SupabaseLoggingClient::send(const HttpRequest& request) {
    const CallName call = classify(request.method, request.url);
    HttpResponse response = _inner->send(request);
    if (!call.operation.isEmpty()) {
        logResult(call, response);
    }
    return response;
}

HttpResponse SupabaseLoggingClient::stream(const HttpRequest& request,
                                           const std::function<bool(std::string_view)>& onData) {
    return _inner->stream(request, onData);
}

} // namespace korvel::platform
