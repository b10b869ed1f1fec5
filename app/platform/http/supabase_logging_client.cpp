/*
 * Sends each request through the inner client first, then names the call from its method and URL
 * path and logs the outcome. classify decides whether the call is logged at all, logResult picks
 * the line by status and body, and errorLine composes the text of a failure. The response goes
 * back to the caller unchanged. The recorder is the only state that changes after construction,
 * and the mutex guards it.
 */
#include "app/platform/http/supabase_logging_client.h"
#include "app/core/json/json.h"

#include "app/core/json/json_write.h"
#include "app/core/utils/single_line.h"

#include "app/platform/http/json_body.h"
#include "app/platform/log_redaction.h"

#include <QLoggingCategory>

namespace korvel::platform {

namespace {

Q_LOGGING_CATEGORY(lcBackend, "korvel.backend", QtInfoMsg)

// The path of a URL: after the authority, before any query or fragment.
std::string_view urlPath(std::string_view url) {
    const auto scheme = url.find("://");
    const auto start = url.find('/', scheme == std::string_view::npos ? 0 : scheme + 3);
    if (start == std::string_view::npos) {
        return {};
    }
    const auto end = url.find_first_of("?#", start);
    return url.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
}

// The path segment that follows `marker` (which ends in "/"), or nothing.
std::string_view segmentAfter(std::string_view path, std::string_view marker) {
    const auto at = path.find(marker);
    if (at == std::string_view::npos) {
        return {};
    }
    std::string_view rest = path.substr(at + marker.size());
    // With the marker "/rest/v1/rpc/", the path "/rest/v1/rpc/sum/x" gives "sum". When no slash
    // follows, find returns npos and the whole rest is taken.
    return rest.substr(0, rest.find('/'));
}

QString qText(std::string_view text) {
    // The size is passed because a view need not end in a null character.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// "[]" with any white space around: a read that found nothing (checked without copying the body).
bool isEmptyList(std::string_view body) {
    const auto first = body.find_first_not_of(" \t\r\n");
    const auto last = body.find_last_not_of(" \t\r\n");
    // The brackets must be adjacent: " []\n" has first 1 and last 2 and matches, while "[ ]" does
    // not.
    return first != std::string_view::npos && last == first + 1 && body[first] == '[' && body[last] == ']';
}

QString textOf(const core::json::Json& value) {
    // A string goes in without its JSON quotes; any other value is written as JSON, so the number
    // 42 becomes "42".
    return QString::fromStdString(value.is_string() ? value.get<std::string>() : core::json::dump(value));
}

} // namespace

SupabaseLoggingClient::SupabaseLoggingClient(std::shared_ptr<HttpClient> inner) : _inner(std::move(inner)) {}

void SupabaseLoggingClient::setNetworkRecorder(NetworkRecorder recorder) {
    // The recorder may be replaced while another thread is logging a failed call.
    std::lock_guard lock(_mutex);
    _recorder = std::move(recorder);
}

SupabaseLoggingClient::CallName SupabaseLoggingClient::classify(HttpMethod method, const std::string& url) {
    const std::string_view path = urlPath(url);
    // Sign-in calls get an empty operation, which makes send skip logging for them.
    if (path.find("/auth/v1/") != std::string_view::npos) {
        return {};
    }
    // Most calls are table reads: one search for the REST prefix tells a table from a procedure.
    if (const auto rest = path.find("/rest/v1/");
        rest != std::string_view::npos && path.substr(rest + 9).starts_with("rpc/")) {
        // The 9 in the test is the length of "/rest/v1/". This case must come before the table
        // case, which would otherwise name the call after a table called "rpc".
        return {"rpc", "rpc/", segmentAfter(path, "/rest/v1/rpc/")};
    }
    if (path.find("/functions/v1/") != std::string_view::npos) {
        return {"edge_function", "functions/", segmentAfter(path, "/functions/v1/")};
    }
    if (path.find("/rest/v1/") == std::string_view::npos) {
        return {};
    }
    std::string_view operation;
    switch (method) {
    case HttpMethod::Post:
        operation = "insert";
        break;
    case HttpMethod::Patch:
        operation = "update";
        break;
    case HttpMethod::Delete:
        operation = "delete";
        break;
    case HttpMethod::Get:
        operation = "select";
        break;
    default:
        operation = "query";
        break;
    }
    return {operation, {}, segmentAfter(path, "/rest/v1/")};
}

QString SupabaseLoggingClient::errorLine(const CallName& call, const HttpResponse& response, QString* code,
                                         QString* message) {
    // The HTTP status and the raw body stand in until the body proves to be an object with its own
    // code and message.
    QString codeText = QString::number(response.status);
    QString messageText = QString::fromUtf8(response.body.data(), static_cast<qsizetype>(response.body.size()));
    const auto body = core::json::Json::parse(response.body, nullptr, false);
    if (body.is_object()) {
        // A null code counts as absent, so the status is kept.
        if (body.contains("code") && !body["code"].is_null()) {
            codeText = textOf(body["code"]);
        }
        if (body.contains("message") && !body["message"].is_null()) {
            messageText = textOf(body["message"]);
        }
    }
    // Redaction comes first so that it works on the full text, not on what singleLine makes of it.
    messageText = core::singleLine(QString::fromStdString(redactSecrets(messageText.toStdString())), 200);
    if (code != nullptr) {
        *code = codeText;
    }
    if (message != nullptr) {
        *message = messageText;
    }
    // One arg call with all the values fills the places in a single pass, so a "%1" inside the
    // backend's message stays as it is.
    return QStringLiteral("[SUPABASE_ERR] op=%1 tabla=%2 http=%3 code=%4 msg=%5")
        .arg(qText(call.operation), qText(call.target()), QString::number(response.status), codeText, messageText);
}

void SupabaseLoggingClient::logResult(const CallName& call, const HttpResponse& response) {
    if (response.status < 400) {
        if (call.operation == "select" && isEmptyList(response.body)) {
            qCInfo(lcBackend).noquote() << QStringLiteral("[SUPABASE_ZERO_ROWS] op=%1 tabla=%2 http=%3")
                                               .arg(qText(call.operation), qText(call.target()),
                                                    QString::number(response.status));
        } else {
            qCDebug(lcBackend).noquote() << QStringLiteral("[SUPABASE_OK] op=%1 tabla=%2 http=%3")
                                                .arg(qText(call.operation), qText(call.target()),
                                                     QString::number(response.status));
        }
        return;
    }
    // A standard exception while reporting, from the recorder for instance, ends in a log line and
    // the caller still gets the response.
    try {
        QString code;
        QString message;
        qCWarning(lcBackend).noquote() << errorLine(call, response, &code, &message);
        NetworkRecorder recorder;
        {
            // The recorder is copied under the lock and called outside it, so a slow one blocks no
            // other thread and one that calls setNetworkRecorder does not deadlock.
            std::lock_guard lock(_mutex);
            recorder = _recorder;
        }
        if (recorder) {
            recorder(qText(call.operation).toUpper(), qText(call.target()),
                     QStringLiteral("code=%1 msg=%2").arg(code, message), response.status);
        }
    } catch (const std::exception& error) {
        qCWarning(lcBackend).noquote() << "[SUPABASE_LOG_ERR] error_logging:" << error.what();
    }
}

HttpResponse SupabaseLoggingClient::send(const HttpRequest& request) {
    // An exception from the inner client passes straight up, so a call without a response writes
    // no line.
    HttpResponse response = _inner->send(request);
    // A success that found rows writes only a debug line: the call is named only when some line is written.
    if (response.status < 400 && !lcBackend().isDebugEnabled() && !isEmptyList(response.body)) {
        return response;
    }
    const CallName call = classify(request.method, request.url);
    if (!call.operation.empty()) {
        logResult(call, response);
    }
    return response;
}

HttpResponse SupabaseLoggingClient::stream(const HttpRequest& request,
                                           const std::function<bool(std::string_view)>& onData) {
    // Streamed calls go straight through: they write no line and do not reach the recorder.
    return _inner->stream(request, onData);
}

} // namespace korvel::platform
