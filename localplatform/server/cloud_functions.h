#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/identity_service.h"
#include "localplatform/server/identity_store.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/object_store.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/realtime_tree.h"

#include <nlohmann/json.hpp>

#include <deque>
#include <map>
#include <string>

namespace korvel::localplatform {

// The cloud functions the program calls, in their HTTPS/callable form: POST /functions/<name> with a
// Bearer ID token and {"data": {...}}, answering {"result": ...} or {"error": {status, message, details}}.
class CloudFunctions {
public:
    using Json = nlohmann::ordered_json;

    CloudFunctions(PgConnection& connection, const Jwt& jwt, IdentityService& identity, IdentityStore& store,
                   RealtimeTree& tree, ObjectStore& objects);

    HttpResponse handle(const HttpRequest& request, const QByteArray& name);

    static constexpr qint64 kBackendTokenLifetimeSeconds = 3600;
    static constexpr qint64 kOperatorRefreshLifetimeSeconds = 12 * 3600;
    static constexpr int kPinAttempts = 5;
    static constexpr qint64 kPinBlockSeconds = 180;
    // Wrong PINs count for this long; a right PIN does not wipe them (a colleague's PIN could be guessed four
    // at a time between one's own logins otherwise).
    static constexpr qint64 kPinWindowSeconds = 180;

private:
    struct Caller {
        std::string uid;
        // Verified by the sign-in service; the backend links profiles only to these.
        std::string phoneNumber;
    };

    Json mintSupabaseJwt(const Caller& caller, const Json& data);
    Json mintOperadorJwt(const Caller& caller, const Json& data);
    Json authorizeQrSession(const Caller& caller, const Json& data);
    Json presignedUpload(const HttpRequest& request, const Json& data);

    // The business and terminal behind a device user; throws on a revoked terminal.
    Json deviceContext(const std::string& uid);
    bool mayActFor(const std::string& uid, const std::string& idNegocio);

    PgConnection& _connection;
    const Jwt& _jwt;
    IdentityService& _identity;
    IdentityStore& _store;
    RealtimeTree& _tree;
    ObjectStore& _objects;
    Json ackQrSession(const Caller& caller, const Json& data);
    struct PinFailures {
        std::deque<qint64> at; // times of the wrong PINs still inside the window
        qint64 blockedUntil = 0;
    };
    std::map<std::string, PinFailures> _pinFailures; // by device user and business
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
