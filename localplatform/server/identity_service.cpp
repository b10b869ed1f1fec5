/*
 * Signs users in by phone code or custom token and trades refresh tokens for new ID tokens,
 * answering in JSON. A phone sign-in takes two requests: the first leaves a pending code in _codes
 * under a random sessionInfo, the second must bring back that sessionInfo with the code and uses
 * the entry up. Both ways of signing in end in signedIn, which issues an ID token and a refresh
 * token. _codes and _usedCustomTokens carry state from one request to the next; accounts and
 * refresh tokens are left to the IdentityStore.
 */
#include "localplatform/server/identity_service.h"

#include "localplatform/server/identity_tokens.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <cstdio>

namespace korvel::localplatform {

namespace {
using Json = nlohmann::ordered_json;

HttpResponse jsonResponse(const Json& body) {
    return HttpResponse::json(200, QByteArray::fromStdString(body.dump()));
}

// A key that is absent or holds something other than a string reads as empty, so callers test for
// both with empty(). For example {"code": 123456}, a number, is answered MISSING_CODE.
std::string text(const Json& body, const char* key) {
    const auto found = body.find(key);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}
} // namespace

// The status goes out twice, as the HTTP status and as "code" in the body. "errors" is a list
// holding one object that repeats the message.
HttpResponse identityError(int status, const std::string& message) {
    const Json body = {
        {"error",
         {{"code", status},
          {"message", message},
          {"errors", Json::array({{{"message", message}, {"domain", "global"}, {"reason", "invalid"}}})}}}};
    return HttpResponse::json(status, QByteArray::fromStdString(body.dump()));
}

IdentityService::IdentityService(IdentityStore& store, const Jwt& jwt, PgConnection& limits)
    : _store(store), _jwt(jwt), _limits(limits) {}

std::string IdentityService::idTokenFor(const std::string& uid, const Json& extraClaims) const {
    Json claims = idTokenClaims(uid, _store.phoneOf(uid));
    // Extra claims can add to the token but not replace what idTokenClaims has set: a key already
    // present keeps its value.
    for (const auto& [key, value] : extraClaims.items()) {
        if (!claims.contains(key)) {
            claims[key] = value;
        }
    }
    return _jwt.sign(claims, kIdTokenLifetimeSeconds);
}

std::string IdentityService::customTokenFor(const std::string& uid) const {
    // Each custom token signs in once (its "jti" is remembered when used).
    return _jwt.sign({{"aud", kCustomTokenAudience}, {"uid", uid}, {"jti", IdentityStore::randomToken(16)}}, 3600);
}

HttpResponse IdentityService::handleAccounts(const HttpRequest& request, const QByteArray& operation) {
    if (request.queryValue(QStringLiteral("key")).isEmpty()) {
        return identityError(400, "API key not valid. Please pass a valid API key.");
    }
    if (request.method != "POST") {
        return identityError(405, "METHOD_NOT_ALLOWED");
    }
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // object, so the next check catches it along with arrays and bare values. This comes before
    // the operation is looked at: an unknown operation with a body of [] gets 400, not 404.
    const Json body = Json::parse(request.body.toStdString(), nullptr, false);
    if (!body.is_object()) {
        return identityError(400, "INVALID_JSON");
    }
    if (operation == "accounts:sendVerificationCode") {
        return sendVerificationCode(body, request.peer.toStdString());
    }
    if (operation == "accounts:signInWithPhoneNumber") {
        return signInWithPhoneNumber(body);
    }
    if (operation == "accounts:signInWithCustomToken") {
        return signInWithCustomToken(body);
    }
    return identityError(404, "NOT_FOUND");
}

HttpResponse IdentityService::sendVerificationCode(const Json& body, const std::string& peer) {
    std::string error;
    const auto sessionInfo = requestCode(text(body, "phoneNumber"), peer, error);
    if (!sessionInfo) {
        return identityError(error == "SERVICE_UNAVAILABLE" ? 503 : 400, error);
    }
    return jsonResponse({{"sessionInfo", *sessionInfo}});
}

// True when the database function answers "0" for this phone and peer. Any other value refuses the
// code, and so do two failed queries, since without an answer the limit cannot be applied. `error`
// is set on each refusal.
bool IdentityService::codeAllowed(const std::string& phone, const std::string& peer, std::string& error) {
    // A connection the database dropped is noticed on first use; the second try reconnects.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            const PgResult wait = _limits.exec("select korvel_private.fn_lp_permitir_codigo($1, $2)", {phone, peer});
            if (wait.value(0, 0) == "0") {
                return true;
            }
            error = "TOO_MANY_ATTEMPTS_TRY_LATER";
            return false;
        } catch (const PgError&) {
        }
    }
    error = "SERVICE_UNAVAILABLE";
    return false;
}

std::optional<std::string> IdentityService::requestCode(const std::string& phone, const std::string& peer,
                                                        std::string& error) {
    // A plus sign and 8 to 15 digits, the first not zero: +12345678 passes, +1234567 is too short.
    static const QRegularExpression e164(QStringLiteral("^\\+[1-9][0-9]{7,14}$"));
    if (phone.empty()) {
        error = "MISSING_PHONE_NUMBER";
        return std::nullopt;
    }
    if (!e164.match(QString::fromStdString(phone)).hasMatch()) {
        error = "INVALID_PHONE_NUMBER : Invalid format.";
        return std::nullopt;
    }
    // Asked after the format checks, so a malformed number costs no query, and before a code is
    // made, so a refused request leaves nothing in _codes.
    if (!codeAllowed(phone, peer, error)) {
        return std::nullopt;
    }
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // Expired codes are swept here, when a new one is granted, which keeps abandoned sign-ins from
    // piling up. erase returns the next entry, so the loop must not advance again after it.
    for (auto it = _codes.begin(); it != _codes.end();) {
        it = it->second.expiresAt <= now ? _codes.erase(it) : std::next(it);
    }
    PendingCode pending;
    pending.phoneNumber = phone;
    // Drawn from 0 to 999999 and padded to six digits, so 42 becomes "000042". It is kept and
    // compared as text, so leading zeros count.
    pending.code =
        QStringLiteral("%1").arg(QRandomGenerator::system()->bounded(1000000), 6, 10, QLatin1Char('0')).toStdString();
    pending.expiresAt = now + kCodeLifetimeSeconds;
    const std::string sessionInfo = IdentityStore::randomToken(24);
    // The one place the code goes: this server's log, for the developer at the keyboard.
    std::fprintf(stderr, "korvel_localplatform: sign-in code for %s: %s\n", phone.c_str(), pending.code.c_str());
    std::fflush(stderr);
    _codes[sessionInfo] = pending;
    return sessionInfo;
}

HttpResponse IdentityService::signInWithPhoneNumber(const Json& body) {
    const std::string sessionInfo = text(body, "sessionInfo");
    const std::string code = text(body, "code");
    if (sessionInfo.empty()) {
        return identityError(400, "MISSING_SESSION_INFO");
    }
    if (code.empty()) {
        return identityError(400, "MISSING_CODE");
    }
    const auto found = _codes.find(sessionInfo);
    if (found == _codes.end()) {
        return identityError(400, "INVALID_SESSION_INFO");
    }
    PendingCode& pending = found->second;
    // The sweep in requestCode runs only when another code is granted, so an expired entry can
    // still be found here.
    if (pending.expiresAt <= QDateTime::currentSecsSinceEpoch()) {
        _codes.erase(found);
        return identityError(400, "SESSION_EXPIRED");
    }
    if (pending.code != code) {
        // With two attempts left a wrong code leaves one and gets INVALID_CODE; the next wrong one
        // reaches zero and drops the entry, after which even the right code gets
        // INVALID_SESSION_INFO.
        if (--pending.attemptsLeft <= 0) {
            _codes.erase(found);
            return identityError(400, "TOO_MANY_ATTEMPTS_TRY_LATER");
        }
        return identityError(400, "INVALID_CODE");
    }
    // Copied before the erase, because `pending` refers into the entry being removed. Erasing
    // before the account lookup means a code signs in once.
    const std::string phone = pending.phoneNumber;
    _codes.erase(found);
    bool created = false;
    const std::string uid = _store.userForPhone(phone, created);
    HttpResponse response = signedIn(uid, created, {});
    // The shared reply has no phone number, so it is parsed back and extended for this path.
    Json reply = Json::parse(response.body.toStdString());
    reply["phoneNumber"] = phone;
    return jsonResponse(reply);
}

HttpResponse IdentityService::signInWithCustomToken(const Json& body) {
    const std::string token = text(body, "token");
    if (token.empty()) {
        return identityError(400, "MISSING_CUSTOM_TOKEN");
    }
    const JwtVerification verification = _jwt.verify(QByteArray::fromStdString(token));
    // The audience is checked besides the signature, so a token signed by the same _jwt for
    // another purpose is not accepted here.
    if (verification.check != JwtCheck::Valid ||
        verification.claims.value("aud", std::string()) != kCustomTokenAudience ||
        text(verification.claims, "uid").empty()) {
        return identityError(400, "INVALID_CUSTOM_TOKEN : The custom token format is incorrect.");
    }
    const std::string uid = text(verification.claims, "uid");
    const std::string jti = text(verification.claims, "jti");
    // insert reports false when the jti is already in the set, so one call both tests and records
    // it.
    if (!jti.empty() && !_usedCustomTokens.insert(jti).second) {
        return identityError(400, "INVALID_CUSTOM_TOKEN : The custom token was already used.");
    }
    _store.ensureUser(uid);
    return signedIn(uid, false, verification.claims.value("claims", Json::object()));
}

HttpResponse IdentityService::signedIn(const std::string& uid, bool isNewUser, const Json& extraClaims) {
    return jsonResponse({{"idToken", idTokenFor(uid, extraClaims)},
                         {"refreshToken", _store.issueRefreshToken(uid)},
                         {"expiresIn", std::to_string(kIdTokenLifetimeSeconds)},
                         {"localId", uid},
                         {"isNewUser", isNewUser}});
}

HttpResponse IdentityService::handleSecureToken(const HttpRequest& request) {
    if (request.queryValue(QStringLiteral("key")).isEmpty()) {
        return identityError(400, "API key not valid. Please pass a valid API key.");
    }
    std::string grantType;
    std::string refreshToken;
    if (request.header("content-type").contains("json")) {
        const Json body = Json::parse(request.body.toStdString(), nullptr, false);
        grantType = body.is_object() ? text(body, "grant_type") : std::string();
        refreshToken = body.is_object() ? text(body, "refresh_token") : std::string();
    } else {
        // A form body has the same key=value&key=value shape as a query string, so it is put in
        // the query of a scratch request and read by the same parser.
        HttpRequest form;
        form.query = request.body;
        grantType = form.queryValue(QStringLiteral("grant_type")).toStdString();
        refreshToken = form.queryValue(QStringLiteral("refresh_token")).toStdString();
    }
    if (grantType != "refresh_token") {
        return identityError(400, "INVALID_GRANT_TYPE");
    }
    if (refreshToken.empty()) {
        return identityError(400, "MISSING_REFRESH_TOKEN");
    }
    const auto uid = _store.userOfRefreshToken(refreshToken);
    if (!uid) {
        return identityError(400, "INVALID_REFRESH_TOKEN");
    }
    const std::string idToken = idTokenFor(*uid);
    // The same ID token is sent under two names, and the refresh token goes back unchanged, so the
    // client keeps using the one it has. The lifetime is sent as text, as in signedIn.
    return jsonResponse({{"access_token", idToken},
                         {"expires_in", std::to_string(kIdTokenLifetimeSeconds)},
                         {"token_type", "Bearer"},
                         {"refresh_token", refreshToken},
                         {"id_token", idToken},
                         {"user_id", *uid},
                         {"project_id", "korvel-local"}});
}

} // namespace korvel::localplatform
