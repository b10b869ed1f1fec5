#pragma once

#include "app/core/json/json.h"
#include "app/platform/http/http_client.h"
#include "app/platform/listener_registry.h"
#include "app/platform/platform_config.h"
#include "app/platform/secrets/secret_store.h"

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

namespace korvel::platform {

// The signed-in identity of the device or owner.
struct AuthUser {
    std::string uid;
    std::optional<std::string> phoneNumber;

    bool operator==(const AuthUser&) const = default;
};

// Sign-in over the identity service's REST forms: phone code, custom token, ID-token refresh. The ID token
// is renewed before it expires (when less than the refresh margin is left); the refresh token is kept in the
// secret store so the session survives a restart, never in preferences. Thread-safe: concurrent callers of
// `idToken` share one refresh.
class AuthClient {
public:
    using StateCallback = std::function<void(const std::optional<AuthUser>& user)>;
    using Clock = std::function<std::chrono::system_clock::time_point()>;

    AuthClient(std::shared_ptr<HttpClient> http, const PlatformConfig& config, std::shared_ptr<SecretStore> secrets);

    void setClock(Clock clock);
    void setRefreshMargin(std::chrono::seconds margin);
    void setTimeout(std::chrono::milliseconds timeout);

    // Sends a code by SMS; returns the session text that `signInWithPhoneNumber` needs with the code.
    std::string sendVerificationCode(const std::string& phoneNumber);
    AuthUser signInWithPhoneNumber(const std::string& sessionInfo, const std::string& code);
    AuthUser signInWithCustomToken(const std::string& customToken);

    // Takes up the session kept in the secret store, if any; its ID token is fetched on first use.
    bool restoreSession();

    // The current ID token, renewed first when it is about to expire (or when forced); nothing when signed
    // out. A refresh token the service rejects signs out and throws AuthException; an unreachable service
    // throws NetworkException unless the current token is still valid.
    std::optional<std::string> idToken(bool forceRefresh = false);

    std::optional<AuthUser> currentUser() const;

    void signOut();

    // Sign-in state: called at once with the current user, then on every change of user. The client must
    // outlive the subscription.
    core::Subscription onAuthStateChanged(StateCallback callback, QObject* context = nullptr);

private:
    struct Session {
        AuthUser user;
        std::string idToken;
        std::string refreshToken;
        std::chrono::system_clock::time_point expiresAt;
    };

    core::json::Json post(const std::string& url, const std::string& body, const std::string& contentType);
    AuthUser startSession(const core::json::Json& reply, const std::optional<std::string>& phoneNumber);
    void persist(const Session& session);
    std::chrono::system_clock::time_point now() const;

    std::shared_ptr<HttpClient> _http;
    std::string _authUrl;
    std::string _secureTokenUrl;
    std::string _apiKey;
    std::shared_ptr<SecretStore> _secrets;

    mutable std::mutex _mutex;
    std::mutex _refreshMutex;
    std::optional<Session> _session;
    Clock _clock;
    std::chrono::seconds _refreshMargin{300};
    std::chrono::milliseconds _timeout{15000};
    ListenerRegistry<std::optional<AuthUser>> _listeners;
};

} // namespace korvel::platform
