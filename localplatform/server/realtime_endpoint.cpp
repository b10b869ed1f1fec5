/*
 * Answers REST and event-stream requests on a JSON tree. handle parses the path, identifies the
 * caller from the token, asks the rules for permission and then either lets apply read or write
 * the tree or opens a stream. A stream first sends the current value, then forwards tree changes
 * until it closes or its token expires. Stream counts and tree subscriptions are touched only on
 * the endpoint's own thread, so closing is queued back to it.
 */
#include "localplatform/server/realtime_endpoint.h"

#include "localplatform/server/identity_tokens.h"
#include "localplatform/server/request_limits.h"

#include <QDateTime>

namespace korvel::localplatform {

namespace {

using Json = nlohmann::ordered_json;

HttpResponse error(int status, const std::string& message) {
    return HttpResponse::json(status, QByteArray::fromStdString(Json({{"error", message}}).dump()));
}

// Compact output keeps the JSON on one line, which streamEvent needs because a line break would
// split the data field. Invalid UTF-8 is replaced instead of making dump throw.
QByteArray dump(const Json& value) {
    return QByteArray::fromStdString(value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Formats one server-sent event; the blank line at the end is what makes the client dispatch it.
QByteArray streamEvent(const char* name, const QByteArray& data) {
    return QByteArray("event: ") + name + "\ndata: " + data + "\n\n";
}

// Decides whom a stream counts against: the user if signed in, otherwise the peer address. The
// prefixes keep a uid and an address from sharing a count. Paths under negocios/<id> also count
// against that business.
StreamQuota::Holder holderOf(const RealtimeTree::Path& path, const RealtimeRules::Caller& caller) {
    StreamQuota::Holder holder;
    holder.caller = caller.uid ? "user " + *caller.uid : "address " + caller.peer.toStdString();
    if (path.size() >= 2 && path[0] == "negocios") {
        holder.business = path[1];
    }
    return holder;
}

std::shared_ptr<HttpStream> newStream() {
    return std::make_shared<HttpStream>("text/event-stream; charset=utf-8", RealtimeEndpoint::kKeepAliveMs,
                                        streamEvent("keep-alive", "null"));
}

} // namespace

RealtimeEndpoint::RealtimeEndpoint(RealtimeTree& tree, const Jwt& jwt, PgConnection& service, QObject* parent)
    : QObject(parent), _tree(tree), _jwt(jwt), _rules(service) {}

// Touches only paths of exactly qr_auth/<code>. Nodes that are not objects, or whose expiraEn is
// not a number, stay. expiraEn is in milliseconds, and a code expires at that very instant, not
// one later. Setting null removes the node.
void RealtimeEndpoint::dropExpiredCode(const RealtimeTree::Path& path) {
    if (path.size() != 2 || path[0] != "qr_auth") {
        return;
    }
    const Json node = _tree.get(path);
    // value() throws on anything but an object, and a missing node reads as null, hence the type
    // check first.
    const Json until = node.is_object() ? node.value("expiraEn", Json()) : Json();
    if (until.is_number() && until.get<qint64>() <= QDateTime::currentMSecsSinceEpoch()) {
        _tree.set(path, Json(), RealtimeTree::Durability::WithNextSave);
    }
}

// Runs the checks in a fixed order: path, token, permission, then the tree. Nothing is written
// before permission is settled, apart from the removal of an expired code.
HttpResponse RealtimeEndpoint::handle(const HttpRequest& request, const QByteArray& rawPath) {
    QString decoded = percentDecode(rawPath, false);
    if (!decoded.endsWith(QStringLiteral(".json"))) {
        return error(404, "Paths must end in .json");
    }
    decoded.chop(5);
    // Recognised before parsePath, which refuses keys containing a dot. An empty path stands in
    // for it, and the branches below test info before they consult the rules or the tree.
    const bool info = decoded == QStringLiteral(".info/connected");
    const auto path =
        info ? std::optional<RealtimeTree::Path>(RealtimeTree::Path{}) : RealtimeTree::parsePath(decoded.toStdString());
    if (!path) {
        return error(400, "Invalid path: keys may not be empty or contain . $ # [ ]");
    }
    if (path->size() > static_cast<size_t>(kMaxRealtimeDepth)) {
        return error(400, "Invalid path: deeper than " + std::to_string(kMaxRealtimeDepth) + " levels");
    }

    // Without a token only what the rules open to anyone is reachable (a pending sign-in code).
    const QByteArray token = request.queryValue(QStringLiteral("auth")).toUtf8();
    RealtimeRules::Caller caller{std::nullopt, request.peer};
    qint64 expiry = 0;
    // A token that is present but bad is refused rather than treated as anonymous. The connection
    // probe requires one, so an empty token fails there as well.
    if (!token.isEmpty() || info) {
        const JwtVerification verification = _jwt.verify(token);
        if (verification.check == JwtCheck::Expired) {
            return error(401, "Auth token is expired");
        }
        caller.uid = verifyIdToken(_jwt, token);
        if (!caller.uid) {
            return error(401, "Permission denied");
        }
        // Seconds since the epoch; 0 means the stream gets no closing time.
        expiry = verification.claims.value("exp", qint64(0));
    }

    const bool silent = request.queryValue(QStringLiteral("print")) == QStringLiteral("silent");
    const QByteArray& method = request.method;
    if (method == "GET" && request.header("accept").contains("text/event-stream")) {
        if (!info && !_rules.mayRead(*path, caller)) {
            return error(401, "Permission denied");
        }
        const StreamQuota::Holder holder = holderOf(*path, caller);
        // Checked before a stream exists; the stream is counted later, in hold, so a refused
        // request leaves the count unchanged.
        if (const std::string refused = _streams.refusal(holder); !refused.empty()) {
            return error(429, refused);
        }
        if (info) {
            auto stream = newStream();
            stream->send(streamEvent("put", R"({"path":"/","data":true})"));
            // The probe's value never changes, so there is no tree subscription (0) and no expiry.
            hold(*stream, holder, 0);
            return HttpResponse::streamed(std::move(stream));
        }
        // Has to precede startStream, whose first event would otherwise carry the expired code.
        dropExpiredCode(*path);
        return startStream(*path, expiry, holder);
    }
    if (info) {
        return method == "GET" ? HttpResponse::json(200, "true") : error(400, "This path is read-only");
    }
    Json body;
    if (method == "PUT" || method == "PATCH" || method == "POST") {
        // Measures the raw text, so a body nested too deeply is turned away before it is parsed.
        // Path and body depth together are checked by the tree, which throws TooDeep.
        if (!jsonDepthWithin(std::string_view(request.body.constData(), request.body.size()), kMaxRealtimeDepth)) {
            return error(400, "Invalid data; nested deeper than " + std::to_string(kMaxRealtimeDepth) + " levels");
        }
        // With exceptions off, a parse failure gives a discarded value; an empty body ends up
        // there too.
        body = Json::parse(request.body.toStdString(), nullptr, false);
        if (body.is_discarded()) {
            return error(400, "Invalid data; couldn't parse JSON object, array, or value.");
        }
    }
    const bool writing = method == "PUT" || method == "PATCH" || method == "POST" || method == "DELETE";
    bool permitted = false;
    if (method == "GET") {
        permitted = _rules.mayRead(*path, caller);
        dropExpiredCode(*path);
    } else if (method == "PATCH" && body.is_object()) {
        // Each location of a multi-path update is checked on its own.
        permitted = true;
        // Keys may themselves be paths: a PATCH on x with the key a/b is checked as a write to
        // x/a/b. One refused or unparsable key refuses the whole update, so it is never applied in
        // part.
        for (const auto& [key, value] : body.items()) {
            const auto relative = RealtimeTree::parsePath(key);
            RealtimeTree::Path location = *path;
            if (relative) {
                location.insert(location.end(), relative->begin(), relative->end());
            }
            permitted = permitted && relative && _rules.mayWrite(location, value, caller);
        }
    } else if (method == "POST") {
        RealtimeTree::Path child = *path;
        // The real key is not known until push creates it, so a placeholder segment stands in and
        // can match a $ wildcard in the rules.
        child.emplace_back("-");
        permitted = _rules.mayWrite(child, body, caller);
    } else if (writing) {
        // A deletion is judged as a write of null, the same value a PUT of null passes.
        permitted = _rules.mayWrite(*path, method == "DELETE" ? Json() : body, caller);
    } else {
        // Lets unsupported methods through to apply, which answers 405 instead of a misleading
        // 401.
        permitted = true;
    }
    if (!permitted) {
        return error(401, "Permission denied");
    }
    try {
        const HttpResponse response = apply(method, *path, body);
        // Only a plain success loses its body; errors keep their status and message even with
        // print=silent.
        return silent && response.status == 200 ? HttpResponse::empty(204) : response;
    } catch (const RealtimeTree::TooDeep&) {
        return error(400, "Invalid data; nodes may lie at most " + std::to_string(kMaxRealtimeDepth) +
                              " levels deep, counting the keys of the path");
    } catch (const RealtimeTree::NotDurable& failure) {
        // Never acknowledged, never applied: the client may try again.
        qWarning("korvel_localplatform: realtime write refused: %s", failure.what());
        return error(503, "The write could not be stored; try again");
    }
}

// Carries out a request that handle has already permitted, and does not check the rules again. PUT
// answers with the value read back from the tree, PATCH with the body it was sent, POST with the
// new key.
HttpResponse RealtimeEndpoint::apply(const QByteArray& method, const RealtimeTree::Path& path, const Json& body) {
    HttpResponse response;
    if (method == "GET") {
        response = HttpResponse::json(200, dump(_tree.get(path)));
    } else if (method == "PUT") {
        _tree.set(path, body);
        response = HttpResponse::json(200, dump(_tree.get(path)));
    } else if (method == "PATCH") {
        if (!body.is_object()) {
            return error(
                400, "Invalid data; couldn't parse JSON object. Are you sending a JSON object with valid key names?");
        }
        _tree.update(path, body);
        response = HttpResponse::json(200, dump(body));
    } else if (method == "POST") {
        const std::string key = _tree.push(path, body);
        response = HttpResponse::json(200, dump(Json({{"name", key}})));
    } else if (method == "DELETE") {
        _tree.set(path, Json());
        response = HttpResponse::json(200, "null");
    } else {
        return error(405, "Method not allowed");
    }
    return response;
}

// Sends the snapshot before subscribing, so the client receives the full value ahead of any change
// to it.
HttpResponse RealtimeEndpoint::startStream(const RealtimeTree::Path& path, qint64 tokenExpiry,
                                           const StreamQuota::Holder& holder) {
    auto stream = newStream();
    stream->send(streamEvent("put", dump(Json({{"path", "/"}, {"data", _tree.get(path)}}))));
    // The subscription holds the stream weakly: a strong pointer in the tree would keep a closed
    // stream alive. Changes arriving after the stream is gone, but before unlisten runs, are
    // dropped by the failed lock.
    std::weak_ptr<HttpStream> listener = stream;
    const int subscription =
        _tree.listen(path, [listener](const std::string& name, const std::string& relative, const Json& data) {
            if (auto open = listener.lock()) {
                open->send(streamEvent(name.c_str(), dump(Json({{"path", relative}, {"data", data}}))));
            }
        });
    // When the ID token runs out the stream ends with auth_revoked, as the hosted database does.
    if (tokenExpiry > 0) {
        // The token counts seconds and closeAt takes milliseconds: 1700000000 becomes
        // 1700000000000.
        stream->closeAt(tokenExpiry * 1000, streamEvent("auth_revoked", R"("credential is no longer valid")"));
    }
    hold(*stream, holder, subscription);
    return HttpResponse::streamed(std::move(stream));
}

// Call once for each stream and before handing it to the response, so that the close handler is in
// place. The holder is captured by value, which makes closed release exactly what opened counted.
void RealtimeEndpoint::hold(HttpStream& stream, const StreamQuota::Holder& holder, int subscription) {
    _streams.opened(holder);
    // The connection ends on its own thread; the count and the tree's subscription are on this one.
    stream.onClosed([this, holder, subscription] {
        QMetaObject::invokeMethod(
            this,
            [this, holder, subscription] {
                if (subscription != 0) {
                    _tree.unlisten(subscription);
                }
                _streams.closed(holder);
            },
            Qt::QueuedConnection);
    });
}

} // namespace korvel::localplatform
