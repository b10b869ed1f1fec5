#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/identity_service.h"
#include "localplatform/server/identity_store.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/object_store.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/realtime_tree.h"
#include "localplatform/server/rest_workers.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>

namespace korvel::localplatform {

// The cloud functions the program calls, in their HTTPS/callable form: POST /functions/<name> with a
// Bearer ID token and {"data": {...}}, answering {"result": ...} or {"error": {status, message, details}}.
class CloudFunctions {
public:
    using Json = nlohmann::ordered_json;

    CloudFunctions(RestWorkers& workers, const Jwt& jwt, IdentityService& identity, IdentityStore& store,
                   RealtimeTree& tree, ObjectStore& objects);

    // The functions that use the database run on their connection's thread with a pooled connection, as
    // service_role, so one that meets a held lock holds up no one else (callWithDatabase); what they leave for
    // the realtime tree, and the other functions (handle), run on the server's thread.
    static bool usesDatabase(const QByteArray& name);
    RestWorkers::Finish callWithDatabase(const HttpRequest& request, const QByteArray& name);
    HttpResponse handle(const HttpRequest& request, const QByteArray& name);
    // The address upload and public URLs start with (the configured one, never the request's Host header).
    void setPublicBase(std::string base) { _publicBase = std::move(base); }

    static constexpr qint64 kBackendTokenLifetimeSeconds = 3600;
    static constexpr qint64 kOperatorRefreshLifetimeSeconds = 12 * 3600;

private:
    struct Caller {
        std::string uid;
        // Verified by the sign-in service; the backend links profiles only to these.
        std::string phoneNumber;
    };

    // `database` is null for the functions served on the server's thread. What it returns runs there.
    RestWorkers::Finish call(const HttpRequest& request, const QByteArray& rawName, PgConnection* database);
    Json mintSupabaseJwt(PgConnection& database, const Caller& caller, const Json& data);
    Json mintOperadorJwt(PgConnection& database, const Caller& caller, const Json& data);
    // A fleet's counter operator on the manager's device: a token of the manager's user that carries the
    // operator, so the row rules refuse the writes only the manager makes.
    Json mintOperadorFlotillaJwt(PgConnection& database, const Caller& caller, const Json& data);
    // The new terminal's sign-in code is written to the realtime tree by `onServer`.
    Json authorizeQrSession(PgConnection& database, const Caller& caller, const Json& data,
                            std::function<void()>& onServer);
    Json presignedUpload(const Json& data);

    // The business and terminal behind a device user; throws on a revoked terminal.
    static Json deviceContext(PgConnection& database, const std::string& uid);
    static bool mayActFor(PgConnection& database, const std::string& uid, const std::string& idNegocio);
    // The owner, a profile administrator of the business or a super administrator, or an administrator on staff.
    static bool administers(PgConnection& database, const std::string& uid, const std::string& idNegocio);
    // Binds a web monitor's code to the business: "monitores_web/<code>" holds its settings for the page.
    Json vincularMonitor(PgConnection& database, const Caller& caller, const Json& data,
                         std::function<void()>& onServer);

    RestWorkers& _workers;
    const Jwt& _jwt;
    IdentityService& _identity;
    IdentityStore& _store;
    RealtimeTree& _tree;
    ObjectStore& _objects;
    Json ackQrSession(const Caller& caller, const Json& data);
    std::string _publicBase;
};

// A refusal of a callable function: status name (PERMISSION_DENIED, ...) and message.
class FunctionError : public std::runtime_error {
public:
    FunctionError(std::string status, std::string message, nlohmann::ordered_json details = {});
    HttpResponse toResponse() const;

private:
    std::string _status;
    nlohmann::ordered_json _details;
};

} // namespace korvel::localplatform
