#pragma once

#include "localplatform/server/http_server.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/realtime_rules.h"
#include "localplatform/server/realtime_tree.h"
#include "localplatform/server/stream_quota.h"

#include <QObject>

namespace korvel::localplatform {

// The realtime database's REST form under /rtdb: GET/PUT/PATCH/POST/DELETE on `<path>.json?auth=<ID token>`
// and event streams (Accept: text/event-stream) with put, patch, keep-alive and auth_revoked events.
class RealtimeEndpoint : public QObject {
    Q_OBJECT
public:
    RealtimeEndpoint(RealtimeTree& tree, const Jwt& jwt, PgConnection& service, QObject* parent = nullptr);

    HttpResponse handle(const HttpRequest& request, const QByteArray& path);

    static constexpr int kKeepAliveMs = 30000;

private:
    // Reads or writes the tree for an allowed request; throws RealtimeTree::NotDurable.
    HttpResponse apply(const QByteArray& method, const RealtimeTree::Path& path, const nlohmann::ordered_json& body);
    HttpResponse startStream(const RealtimeTree::Path& path, qint64 tokenExpiry, const StreamQuota::Holder& holder);
    // Counts the stream against its holder until it closes, then drops its subscription (0: none) too.
    void hold(HttpStream& stream, const StreamQuota::Holder& holder, int subscription);

    // A pending sign-in code's node past its time reads as null and is removed.
    void dropExpiredCode(const RealtimeTree::Path& path);

    RealtimeTree& _tree;
    const Jwt& _jwt;
    RealtimeRules _rules;
    StreamQuota _streams;
};

} // namespace korvel::localplatform
