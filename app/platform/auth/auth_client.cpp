/*
 * Signs in against the identity service over HTTP, keeps one session in memory and renews its ID
 * token on demand. Both sign-in routes end in startSession(), which writes the session to the
 * secret store, then publishes it to idToken() and the listeners. _mutex guards the session and
 * the settings and is not held across HTTP, storage or listener calls; _refreshMutex lets one
 * renewal run at a time and is taken before _mutex.
 */
#include "app/platform/auth/auth_client.h"

#include "app/core/json/json_write.h"

#include "app/platform/auth/auth_exception.h"
#include "app/platform/auth/jwt_claims.h"
#include "app/platform/http/json_body.h"
#include "app/platform/http/network_exception.h"

namespace korvel::platform {

namespace {

constexpr const char* kSessionKey = "auth_session";

std::string encoded(const std::string& text) {
    return percentEncode(text);
}

// Gives empty text for a missing key, another type or a value that is no object, including a
// failed parse, so callers test only for emptiness. An integer 3600 becomes "3600".
std::string textField(const core::json::Json& object, const char* key) {
    if (!object.is_object() || !object.contains(key)) {
        return {};
    }
    const auto& value = object[key];
    if (value.is_string()) {
        return value.get<std::string>();
    }
    if (value.is_number_integer()) {
        return std::to_string(value.get<long long>());
    }
    return {};
}

// "expiresIn" arrives as text ("3600"), sometimes as a number.
std::chrono::seconds expiresIn(const core::json::Json& reply, const char* key) {
    const std::string text = textField(reply, key);
    try {
        // A missing field means one hour, and so does text such as "abc", on which stoll throws.
        return std::chrono::seconds(text.empty() ? 3600 : std::stoll(text));
    } catch (const std::exception&) {
        return std::chrono::seconds(3600);
    }
}

// The service's error name: "INVALID_CODE : The SMS code..." gives INVALID_CODE.
std::string errorCode(const HttpResponse& response) {
    // Parsing without exceptions keeps an unreadable error body from hiding the HTTP failure; such
    // a reply with status 503 ends up as HTTP_503.
    const auto body = core::json::Json::parse(response.body, nullptr, false);
    std::string message;
    if (body.is_object() && body.contains("error")) {
        const auto& error = body["error"];
        // Accepts both shapes, {"error": {"message": "X"}} and {"error": "X"}.
        message = error.is_object() ? textField(error, "message") : textField(body, "error");
    }
    const auto separator = message.find(" : ");
    if (separator != std::string::npos) {
        message = message.substr(0, separator);
    }
    while (!message.empty() && message.back() == ' ') {
        message.pop_back();
    }
    return message.empty() ? "HTTP_" + std::to_string(response.status) : message;
}

// Refusals after which the refresh token is given up; with other codes idToken() throws but keeps
// the session.
bool endsSession(const std::string& code) {
    return code == "TOKEN_EXPIRED" || code == "INVALID_REFRESH_TOKEN" || code == "USER_DISABLED" ||
           code == "USER_NOT_FOUND" || code == "INVALID_GRANT_TYPE" || code == "MISSING_REFRESH_TOKEN";
}

} // namespace

AuthClient::AuthClient(std::shared_ptr<HttpClient> http, const PlatformConfig& config,
                       std::shared_ptr<SecretStore> secrets)
    : _http(std::move(http)), _authUrl(withoutTrailingSlash(config.firebaseAuthUrl)),
      _secureTokenUrl(withoutTrailingSlash(config.firebaseSecureTokenUrl)), _apiKey(config.firebaseApiKey),
      _secrets(std::move(secrets)) {}

void AuthClient::setClock(Clock clock) {
    std::lock_guard lock(_mutex);
    _clock = std::move(clock);
}

void AuthClient::setRefreshMargin(std::chrono::seconds margin) {
    std::lock_guard lock(_mutex);
    _refreshMargin = margin;
}

void AuthClient::setTimeout(std::chrono::milliseconds timeout) {
    std::lock_guard lock(_mutex);
    _timeout = timeout;
}

// Locks _mutex itself, so no caller may hold it. An injected clock runs under that lock and must
// not call back into the client.
std::chrono::system_clock::time_point AuthClient::now() const {
    std::lock_guard lock(_mutex);
    return _clock ? _clock() : std::chrono::system_clock::now();
}

// Shared by sign-in and renewal: an unsuccessful status becomes an AuthException with the
// service's error name, while exceptions from the HTTP client pass through untouched.
core::json::Json AuthClient::post(const std::string& url, const std::string& body, const std::string& contentType) {
    HttpRequest request;
    request.method = HttpMethod::Post;
    request.url = url + "?key=" + encoded(_apiKey);
    request.setHeader("Content-Type", contentType);
    request.body = body;
    {
        // The timeout is copied under the lock, which is released before the request, so a slow
        // service does not block currentUser().
        std::lock_guard lock(_mutex);
        request.timeout = _timeout;
    }
    const HttpResponse response = _http->send(request);
    if (!response.isSuccess()) {
        throw AuthException(QString::fromStdString(errorCode(response)), response.status);
    }
    return parseJsonBody(response);
}

std::string AuthClient::sendVerificationCode(const std::string& phoneNumber) {
    const auto reply = post(_authUrl + "/v1/accounts:sendVerificationCode",
                            core::json::dump({{"phoneNumber", phoneNumber}}), "application/json");
    const std::string sessionInfo = textField(reply, "sessionInfo");
    if (sessionInfo.empty()) {
        throw ResponseFormatException(QStringLiteral("El servicio de acceso no devolvió la sesión del código"));
    }
    return sessionInfo;
}

AuthUser AuthClient::signInWithPhoneNumber(const std::string& sessionInfo, const std::string& code) {
    const auto reply = post(_authUrl + "/v1/accounts:signInWithPhoneNumber",
                            core::json::dump({{"sessionInfo", sessionInfo}, {"code", code}}), "application/json");
    const std::string phone = textField(reply, "phoneNumber");
    // A number in the reply wins over the one in the token's claims, which startSession() uses
    // when this is nullopt.
    return startSession(reply, phone.empty() ? std::nullopt : std::optional<std::string>(phone));
}

AuthUser AuthClient::signInWithCustomToken(const std::string& customToken) {
    const auto reply =
        post(_authUrl + "/v1/accounts:signInWithCustomToken",
             core::json::dump({{"token", customToken}, {"returnSecureToken", true}}), "application/json");
    return startSession(reply, std::nullopt);
}

// Builds and checks the whole session before changing any state, so a malformed reply leaves an
// earlier session in place.
AuthUser AuthClient::startSession(const core::json::Json& reply, const std::optional<std::string>& phoneNumber) {
    Session session;
    session.idToken = textField(reply, "idToken");
    session.refreshToken = textField(reply, "refreshToken");
    if (session.idToken.empty() || session.refreshToken.empty()) {
        throw ResponseFormatException(QStringLiteral("El servicio de acceso no devolvió los tokens de la sesión"));
    }
    const auto claims = readJwtClaims(session.idToken);
    // The user id is the first non-empty one of the reply's localId and the claims user_id and
    // sub.
    session.user.uid = textField(reply, "localId");
    if (session.user.uid.empty()) {
        session.user.uid = textField(claims, "user_id");
    }
    if (session.user.uid.empty()) {
        session.user.uid = textField(claims, "sub");
    }
    if (session.user.uid.empty()) {
        throw ResponseFormatException(QStringLiteral("El servicio de acceso no devolvió el usuario"));
    }
    session.user.phoneNumber = phoneNumber;
    if (!session.user.phoneNumber && !textField(claims, "phone_number").empty()) {
        session.user.phoneNumber = textField(claims, "phone_number");
    }
    // Counted on the local clock from when the reply is handled: 12:00:00 plus "3600" gives
    // 13:00:00.
    session.expiresAt = now() + expiresIn(reply, "expiresIn");
    // Stored before it is published: if the write throws, memory keeps the earlier session and no
    // listener is told.
    persist(session);
    std::optional<AuthUser> previous;
    {
        std::lock_guard lock(_mutex);
        if (_session) {
            previous = _session->user;
        }
        _session = session;
    }
    // The same user signing in again replaces the tokens silently, but a changed phone number
    // counts as a change. The lock is already released, so a listener may call currentUser().
    if (previous != session.user) {
        _listeners.notify(session.user);
    }
    return session.user;
}

// Leaves out the ID token and its expiry, so a restored session has to renew before it can give a
// token.
void AuthClient::persist(const Session& session) {
    core::json::Json stored = {{"uid", session.user.uid}, {"refreshToken", session.refreshToken}};
    if (session.user.phoneNumber) {
        stored["phoneNumber"] = *session.user.phoneNumber;
    }
    _secrets->write(kSessionKey, core::json::dump(stored));
}

bool AuthClient::restoreSession() {
    const auto stored = _secrets->read(kSessionKey);
    if (!stored) {
        return false;
    }
    // Unparsable text yields no fields, so it ends in false below, like a missing entry.
    const auto json = core::json::Json::parse(*stored, nullptr, false);
    Session session;
    session.user.uid = textField(json, "uid");
    session.refreshToken = textField(json, "refreshToken");
    if (session.user.uid.empty() || session.refreshToken.empty()) {
        return false;
    }
    if (!textField(json, "phoneNumber").empty()) {
        session.user.phoneNumber = textField(json, "phoneNumber");
    }
    {
        // The ID token is still empty here, which idToken() treats as not valid and renews.
        std::lock_guard lock(_mutex);
        _session = session;
    }
    _listeners.notify(session.user);
    return true;
}

std::optional<std::string> AuthClient::idToken(bool forceRefresh) {
    // Callers queue here for the whole renewal. One that waited reads the session afterwards and,
    // unless it forces, gets the new token without a second request.
    std::unique_lock refreshing(_refreshMutex);
    std::optional<Session> current;
    std::chrono::seconds margin;
    {
        std::lock_guard lock(_mutex);
        current = _session;
        margin = _refreshMargin;
    }
    if (!current) {
        return std::nullopt;
    }
    const auto moment = now();
    const bool valid = !current->idToken.empty() && current->expiresAt > moment;
    // With a margin of 300 seconds, a token with 360 left is returned as it is, and one with 240
    // left is renewed although still valid.
    if (!forceRefresh && valid && current->expiresAt - moment > margin) {
        return current->idToken;
    }

    core::json::Json reply;
    try {
        reply = post(_secureTokenUrl + "/v1/token",
                     "grant_type=refresh_token&refresh_token=" + encoded(current->refreshToken),
                     "application/x-www-form-urlencoded");
    } catch (const AuthException& error) {
        if (endsSession(error.code().toStdString())) {
            refreshing.unlock(); // sign-out listeners may ask for a token themselves
            signOut();
        }
        throw;
    } catch (const NetworkException&) {
        // Reached with a valid token when less than the margin is left; a forced call rethrows
        // even then.
        if (valid && !forceRefresh) {
            return current->idToken; // still good for a while; the next call tries again
        }
        throw;
    }
    Session renewed = *current;
    renewed.idToken = textField(reply, "id_token");
    if (renewed.idToken.empty()) {
        throw ResponseFormatException(QStringLiteral("El servicio de acceso no devolvió el token renovado"));
    }
    // The service may replace the refresh token; when it sends none, the old one stays in use.
    if (!textField(reply, "refresh_token").empty()) {
        renewed.refreshToken = textField(reply, "refresh_token");
    }
    renewed.expiresAt = now() + expiresIn(reply, "expires_in");
    {
        std::lock_guard lock(_mutex);
        // Without this check the assignment below would bring back a session that signOut() ended
        // during the request.
        if (!_session || _session->user.uid != renewed.user.uid) {
            return std::nullopt; // signed out (or someone else signed in) meanwhile
        }
        _session = renewed;
    }
    // Of what persist() writes, a renewal can change only the refresh token, so an unchanged one
    // needs no write.
    if (renewed.refreshToken != current->refreshToken) {
        persist(renewed);
    }
    return renewed.idToken;
}

std::optional<AuthUser> AuthClient::currentUser() const {
    std::lock_guard lock(_mutex);
    return _session ? std::optional<AuthUser>(_session->user) : std::nullopt;
}

// Removes the stored entry even when no session is in memory, so one never restored is dropped
// too; listeners are told only if someone was signed in.
void AuthClient::signOut() {
    bool wasSignedIn = false;
    {
        std::lock_guard lock(_mutex);
        wasSignedIn = _session.has_value();
        _session.reset();
    }
    _secrets->remove(kSessionKey);
    if (wasSignedIn) {
        _listeners.notify(std::nullopt);
    }
}

// The current user is read first and handed over as the initial value, with _mutex released again
// before the registry is called.
core::Subscription AuthClient::onAuthStateChanged(StateCallback callback, QObject* context) {
    return _listeners.add(std::move(callback), context, currentUser());
}

} // namespace korvel::platform
