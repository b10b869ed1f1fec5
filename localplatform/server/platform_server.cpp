#include "localplatform/server/platform_server.h"

#include "localplatform/server/maps_stand_in.h"
#include "localplatform/server/request_limits.h"

#include <QDir>
#include <QHostAddress>
#include <QUrlQuery>

namespace korvel::localplatform {

namespace {
// The part of `path` after `prefix` (which ends in '/'), or a null array when it does not match.
QByteArray after(const QByteArray& path, const QByteArray& prefix) {
    return path.startsWith(prefix) ? path.mid(prefix.size()) : QByteArray();
}
// The server's own work that stays on the thread serving every connection (realtime rules, /health) is a
// single-row read each time; a held lock or a slow statement ends it soon instead of stalling the others.
constexpr const char* kServiceOptions = "-c role=service_role -c statement_timeout=10s -c lock_timeout=2s";

// Sign-in and function bodies are parsed recursively too: no deeper than request bodies anywhere.
bool bodyDepthWithin(const HttpRequest& request) {
    return jsonDepthWithin(std::string_view(request.body.constData(), request.body.size()), kMaxJsonDepth);
}

HttpResponse invalidArgument() {
    return HttpResponse::json(400,
                              R"({"error":{"code":400,"message":"INVALID_ARGUMENT","status":"INVALID_ARGUMENT"}})");
}
} // namespace

PlatformServer::PlatformServer(const PlatformConfig& config, const std::string& conninfo)
    : _config(config), _jwt(config.jwtSecret), _service(conninfoWith(conninfo, {{"options", kServiceOptions}})),
      _rest(conninfo, _jwt, [this](const std::string& doorbells) { _signals.ring(doorbells); }),
      _tree(config.dataDir + QStringLiteral("/rtdb.json")), _realtime(_tree, _jwt, _service), _signals(conninfo, _tree),
      _identityStore(config.dataDir + QStringLiteral("/identity.json")), _identity(_identityStore, _jwt, _service),
      _objects(config.dataDir + QStringLiteral("/storage")),
      _functions(_rest, _jwt, _identity, _identityStore, _tree, _objects), _web(_identity, _jwt) {
    HttpLimits limits;
    limits.maxBodyBytes = config.maxBodyBytes;
    _http = std::make_unique<HttpServer>([this](const HttpRequest& request) { return route(request); }, limits,
                                         [this](const HttpRequest& head) { return checkHead(head); });
}

HeadVerdict PlatformServer::checkHead(const HttpRequest& head) const {
    // Large bodies only with a valid token (the anon key counts) or to an upload URL, which carries its own
    // ticket and never takes more than an upload's bytes; anything else brings no more than sign-in needs.
    constexpr qint64 kUncredentialedBody = 64 * 1024;
    QByteArray token = head.header("authorization");
    token = token.startsWith("Bearer ") ? token.mid(7).trimmed() : head.header("apikey");
    if (token.isEmpty()) {
        const QUrlQuery query(QString::fromUtf8(head.query));
        token = query.queryItemValue(QStringLiteral("auth"), QUrl::FullyDecoded).toUtf8();
    }
    if (!token.isEmpty() && _jwt.verify(token).check == JwtCheck::Valid) {
        return {true, _config.maxBodyBytes};
    }
    if (head.path.startsWith("/storage/upload/")) {
        return {false, ObjectStore::kMaxUploadBytes};
    }
    return {false, kUncredentialedBody};
}

PlatformServer::~PlatformServer() {
    // Connections waiting for the server's thread are let go, then every connection ends before the parts
    // they use do.
    _serverThread.stop();
    _http.reset();
}

bool PlatformServer::listen() {
    const QHostAddress address(_config.listenAddress);
    if (!_http->listen(address, _config.port)) {
        return false;
    }
    const QString host = address.protocol() == QAbstractSocket::IPv6Protocol
                             ? QLatin1Char('[') + address.toString() + QLatin1Char(']')
                             : address.toString();
    _functions.setPublicBase(QStringLiteral("http://%1:%2").arg(host).arg(port()).toStdString());
    return true;
}

quint16 PlatformServer::port() const {
    return _http->port();
}

HttpResponse PlatformServer::route(const HttpRequest& request) {
    return answerOrInternalError(request, [&] {
        const QByteArray& path = request.path;
        if (path.startsWith("/rest/v1/")) {
            return _rest.handle(request, after(path, "/rest/v1/"));
        }
        const QByteArray function = after(path, "/functions/");
        if (CloudFunctions::usesDatabase(function)) {
            if (!bodyDepthWithin(request)) {
                return invalidArgument();
            }
            const RestWorkers::Finish finish = _functions.callWithDatabase(request, function);
            return _serverThread.call([&] { return answerOrInternalError(request, finish); });
        }
        return _serverThread.call([&] { return answerOrInternalError(request, [&] { return dispatch(request); }); });
    });
}

HttpResponse PlatformServer::dispatch(const HttpRequest& request) {
    const QByteArray& path = request.path;
    if (path.startsWith("/rtdb/")) {
        return _realtime.handle(request, after(path, "/rtdb/"));
    }
    if (path.startsWith("/korvel/") || path.startsWith("/api/auth/")) {
        if (auto response = _web.handle(request)) {
            return *response;
        }
    }
    if (!bodyDepthWithin(request)) {
        return invalidArgument();
    }
    if (path.startsWith("/identitytoolkit.googleapis.com/v1/")) {
        return _identity.handleAccounts(request, after(path, "/identitytoolkit.googleapis.com/v1/"));
    }
    if (path == "/securetoken.googleapis.com/v1/token") {
        return _identity.handleSecureToken(request);
    }
    if (path.startsWith("/functions/")) {
        return _functions.handle(request, after(path, "/functions/"));
    }
    if (path.startsWith("/storage/")) {
        return _objects.handle(request, after(path, "/storage/"));
    }
    if (auto maps = answerMaps(request)) {
        return *maps;
    }
    if (path == "/health") {
        // A connection the database dropped is noticed on first use; the second try reconnects.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                _service.exec("select 1");
                return HttpResponse::json(200, R"({"status":"ok","database":"ok"})");
            } catch (const PgError&) {
            }
        }
        return HttpResponse::json(503, R"({"status":"unavailable","database":"unreachable"})");
    }
    return HttpResponse::json(404, R"({"error":"not found"})");
}

} // namespace korvel::localplatform
