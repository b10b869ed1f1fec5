/*
 * Turns the `apikey` and bearer headers of a request into a caller: each header present must
 * verify, and the role claim then chooses the database role. Every refusal made here is a
 * RestError with status 401.
 */
#include "localplatform/server/request_auth.h"

#include "localplatform/server/rest_error.h"

namespace korvel::localplatform {

namespace {
// Returns for a valid token only; a malformed one leaves the switch and meets the throw at the
// end.
nlohmann::ordered_json checkedClaims(const Jwt& jwt, const QByteArray& token) {
    JwtVerification verification = jwt.verify(token);
    switch (verification.check) {
    case JwtCheck::Valid:
        return std::move(verification.claims);
    case JwtCheck::Expired:
        throw RestError(401, "PGRST303", "JWT expired");
    case JwtCheck::BadSignature:
        throw RestError(401, "PGRST301", "JWSError JWSInvalidSignature");
    case JwtCheck::Malformed:
        break;
    }
    throw RestError(401, "PGRST301", "JWSError (CompactDecodeError Invalid number of parts)");
}
} // namespace

BackendCaller authenticateBackendRequest(const Jwt& jwt, const HttpRequest& request) {
    const QByteArray apiKey = request.header("apikey");
    const QByteArray authorization = request.header("authorization");
    BackendCaller caller;
    if (!apiKey.isEmpty()) {
        caller.claims = checkedClaims(jwt, apiKey);
    }
    if (!authorization.isEmpty()) {
        if (!authorization.startsWith("Bearer ")) {
            throw RestError(401, "PGRST301", "Authorization header is not a bearer token");
        }
        // The bearer token's claims replace those of `apikey`, so with both headers the bearer
        // token decides the role. A bad `apikey` has already thrown by then.
        caller.claims = checkedClaims(jwt, authorization.mid(7).trimmed());
    }
    if (apiKey.isEmpty() && authorization.isEmpty()) {
        throw RestError(401, "PGRST302", "No API key found in request", "",
                        "No `apikey` request header or url param was found.");
    }
    // A role that is missing, empty or not text counts as "anon"; a name outside the three below
    // is refused.
    const nlohmann::ordered_json role = caller.claims.value("role", nlohmann::ordered_json());
    caller.role = role.is_string() && !role.get<std::string>().empty() ? role.get<std::string>() : "anon";
    if (caller.role != "anon" && caller.role != "authenticated" && caller.role != "service_role") {
        throw RestError(401, "PGRST301", "The token's role is not allowed");
    }
    caller.anonymous = caller.role == "anon";
    return caller;
}

} // namespace korvel::localplatform
