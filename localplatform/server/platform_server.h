#pragma once

#include "localplatform/server/cloud_functions.h"
#include "localplatform/server/database_signals.h"
#include "localplatform/server/http_server.h"
#include "localplatform/server/identity_service.h"
#include "localplatform/server/identity_store.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/object_store.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/platform_config.h"
#include "localplatform/server/realtime_endpoint.h"
#include "localplatform/server/realtime_tree.h"
#include "localplatform/server/rest_workers.h"
#include "localplatform/server/server_thread.h"
#include "localplatform/server/web_site.h"

#include <QObject>

#include <memory>

namespace korvel::localplatform {

// Everything korvel_localplatform serves on its one loopback port, routed by path prefix:
// /rest/v1 (backend), /rtdb (realtime tree), /identitytoolkit.googleapis.com and
// /securetoken.googleapis.com (sign-in), /functions (cloud functions), /storage (uploads).
// The backend and the functions that use the database are served on the thread of the connection that
// asked; the rest on the server's thread (ServerThread).
class PlatformServer : public QObject {
    Q_OBJECT
public:
    PlatformServer(const PlatformConfig& config, const std::string& conninfo);
    ~PlatformServer() override;

    bool listen();
    quint16 port() const;

private:
    // On the connection's thread.
    HttpResponse route(const HttpRequest& request);
    HeadVerdict checkHead(const HttpRequest& head) const;
    // On the server's thread.
    HttpResponse dispatch(const HttpRequest& request);

    const PlatformConfig& _config;
    Jwt _jwt;
    PgConnection _service; // the server's own work, as service_role
    RestWorkers _rest;     // /rest/v1, each request under its caller's role
    RealtimeTree _tree;
    RealtimeEndpoint _realtime;
    DatabaseSignals _signals;
    IdentityStore _identityStore;
    IdentityService _identity;
    ObjectStore _objects;
    CloudFunctions _functions;
    WebSite _web;
    ServerThread _serverThread;
    std::unique_ptr<HttpServer> _http;
};

} // namespace korvel::localplatform
