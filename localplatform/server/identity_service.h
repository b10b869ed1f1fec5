#pragma once

#include "localplatform/server/http_message.h"
#include "localplatform/server/identity_store.h"
#include "localplatform/server/jwt.h"
#include "localplatform/server/pg_connection.h"

#include <map>
#include <optional>
#include <set>
#include <string>

namespace korvel::localplatform {

// Sign-in in the identity toolkit and secure token REST forms: phone codes (written to this server's
// log, nowhere else), custom tokens and ID-token refresh. ID tokens are signed with the configured secret.
class IdentityService {
public:
    // `limits` (the server's own connection) keeps how many codes each phone and source asked for.
    IdentityService(IdentityStore& store, const Jwt& jwt, PgConnection& limits);

    HttpResponse handleAccounts(const HttpRequest& request, const QByteArray& operation);
    HttpResponse handleSecureToken(const HttpRequest& request);

    // An ID token for a user, as sign-in gives it.
    std::string idTokenFor(const std::string& uid, const nlohmann::ordered_json& extraClaims = {}) const;
    // Sends a sign-in code to the phone (this server's log): the session info, or the error name in `error`
    // (TOO_MANY_ATTEMPTS_TRY_LATER once the phone or the source `peer` asked too often).
    std::optional<std::string> requestCode(const std::string& phoneNumber, const std::string& peer, std::string& error);
    // A custom token that signInWithCustomToken accepts.
    std::string customTokenFor(const std::string& uid) const;

    static constexpr int kCodeLifetimeSeconds = 300;
    static constexpr int kCodeAttempts = 5;

private:
    struct PendingCode {
        std::string phoneNumber;
        std::string code;
        qint64 expiresAt = 0;
        int attemptsLeft = kCodeAttempts;
    };

    HttpResponse sendVerificationCode(const nlohmann::ordered_json& body, const std::string& peer);
    bool codeAllowed(const std::string& phoneNumber, const std::string& peer, std::string& error);
    HttpResponse signInWithPhoneNumber(const nlohmann::ordered_json& body);
    HttpResponse signInWithCustomToken(const nlohmann::ordered_json& body);
    HttpResponse signedIn(const std::string& uid, bool isNewUser, const nlohmann::ordered_json& extraClaims);

    IdentityStore& _store;
    const Jwt& _jwt;
    PgConnection& _limits;
    std::map<std::string, PendingCode> _codes; // by session info
    std::set<std::string> _usedCustomTokens;
};

HttpResponse identityError(int status, const std::string& message);

} // namespace korvel::localplatform
