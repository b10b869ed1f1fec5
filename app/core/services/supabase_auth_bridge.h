#pragma once

#include "app/core/json/json.h"
#include "app/core/services/operador_jwt_result.h"
#include "app/core/services/session_functions.h"
#include "app/core/utils/subscription.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/http/http_client.h"
#include "app/platform/listener_registry.h"
#include "app/platform/platform_config.h"
#include "app/platform/preferences/preferences.h"
#include "app/platform/secrets/secret_store.h"

#include <QString>

#include <chrono>
#include <functional>
#include <future>
#include <initializer_list>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace korvel::core {

// Named options of an operator PIN or station login.
struct OperadorLogin {
    std::optional<QString> pin;
    std::optional<QString> rolSeleccionado;
    bool esErp = false;
    std::optional<QString> modoEstacion; // "kds" or "autoservicio"
    std::optional<QString> idEstacion;
    // A fleet's counter operator: the fleet, in place of a business.
    std::optional<QString> idFlotilla;
};

// The backend credentials of the running program: the device's token (minted by `mintsupabasejwt` from the
// device's sign-in), the operator's token (minted by `mintoperadorjwt` after a PIN login, renewed with an
// operator refresh token), the business the session works for, the terminal marks, and the session of the
// desktop sign-in (a REST sign-in with its own ID and refresh tokens instead of a signed-in AuthClient user).
//
// One instance for the whole run, owned by the service container; `getValidJwt` is the backend client's
// access-token hook. Thread-safe: every backend call asks it from its own worker thread. At most one device
// mint and one operator renewal are in flight; concurrent callers wait on it and share its result. Replies
// that arrive after the session they belong to was cleared or replaced are dropped, never installed.
//
// Callbacks (realtime hand-over, forced logout, auth-version listeners without a context) run on the thread
// that caused them, never under the bridge's lock.
class SupabaseAuthBridge {
public:
    using RealtimeAuthHook = std::function<void(const std::string& token)>;
    using ForcedLogoutCallback = std::function<void(const QString& mensaje)>;

    // `auth` is the device's sign-in (absent when the identity service is not configured); the device token
    // and the desktop sign-in's refresh token are kept in `secrets`, never in preferences.
    SupabaseAuthBridge(std::shared_ptr<platform::HttpClient> http, const platform::PlatformConfig& config,
                       std::shared_ptr<platform::AuthClient> auth, std::shared_ptr<platform::SecretStore> secrets);

    // Waits for the background notices still running.
    ~SupabaseAuthBridge();

    SupabaseAuthBridge(const SupabaseAuthBridge&) = delete;
    SupabaseAuthBridge& operator=(const SupabaseAuthBridge&) = delete;

    // Restores the state at start-up: the selected business, the terminal marks and, for a device that is not
    // a terminal, a kept device token minted for the same user and business with more than 60 s left.
    void init(std::shared_ptr<platform::Preferences> preferences);

    // The token of the next backend call: the operator's while it is fresh (renewed when 90 s or less are
    // left), else the device's (minted again when 60 s or less are left). Nothing when there is no session,
    // within 4 s of a failed mint, for a revoked terminal, or for a fleet operator whose token lapsed or was
    // refused (the device token is the fleet manager's) until the operator state is cleared. Never throws.
    std::optional<std::string> getValidJwt();

    // An ID token of the device: the desktop sign-in's (renewed through the token service when 60 s or less
    // are left), else the signed-in user's. Nothing on any failure.
    std::optional<std::string> getValidFirebaseIdToken(bool forceRefresh = false);

    OperadorJwtResult mintOperadorJwt(const QString& idNegocio, const OperadorLogin& login = {});
    // Renews the operator token with the operator refresh token; true when a new token was installed. A
    // disabled employee or an expired refresh token ends the operator state.
    bool refreshOperadorJwt(const std::optional<QString>& rolSeleccionado = std::nullopt,
                            std::optional<bool> esErp = std::nullopt);

    bool hasOperadorJwt() const;
    bool isTerminalSession() const;
    std::optional<QString> rolApp() const;
    bool esModoErp() const;
    // The user of the desktop sign-in (no sign-in app), while it is installed.
    std::optional<QString> uidSesionDev() const;
    std::optional<QString> idNegocioSeleccionado() const;
    std::optional<QString> idTerminal() const;

    // Ends the operator token; on a terminal the logout notice goes to the backend in the background.
    void clearOperadorJwt();
    // Drops the device token, the operator state and the kept device token; the business and terminal marks stay.
    void clearJwt();
    // Forgets the device session: also the business, the user and the terminal marks.
    void clear();
    // Every sign-out: also the desktop sign-in.
    void clearDevSession();

    // Drops the pause after a failed mint, so the next call may mint a device token at once.
    void resetMintBackoff();

    // Selects the business; a different one drops the device token so the next call mints one for it. The
    // desktop sign-in (its user and refresh token) stays, so the device token is minted again from it.
    void setNegocioSeleccionado(const std::optional<QString>& idNegocio);

    // Installs a REST sign-in made without the sign-in client (the desktop phone sign-in).
    void setDevSession(const std::string& idToken, const std::string& backendJwt, const std::string& refreshToken,
                       const QString& uid);

    // Hands the current token (operator, else desktop, else device) to the realtime connection.
    void syncRealtimeIfReady();

    // Acknowledges a QR sign-in session; never fails.
    void ackQrSession(const QString& sessionId);

    void setRealtimeAuthHook(RealtimeAuthHook hook);
    // Set by the access guard while it is shown; called (on the thread that saw the revocation) when the
    // backend reports this terminal revoked.
    void setOnForcedLogout(ForcedLogoutCallback callback);
    // Calls the forced-logout callback, when one is registered, with `mensaje` (a state holder that saw the
    // terminal revoked); the callback signs the device out.
    void avisarSalidaForzada(const QString& mensaje);

    // Raised by `clear`, by every operator token installed, and when an operator session ends.
    int authVersion() const;
    core::Subscription onAuthVersionChanged(std::function<void(const int&)> callback, QObject* context = nullptr);

    // Time limits of the calls (tests shorten them).
    struct Limites {
        std::chrono::milliseconds mint{8000};
        std::chrono::milliseconds mintSinNegocio{6000};
        std::chrono::milliseconds operador{10000};
        std::chrono::milliseconds renovacionOperador{8000};
        std::chrono::milliseconds avisoSalida{5000};
        std::chrono::milliseconds refrescoIdToken{15000};
    };
    void setLimites(const Limites& limites);

    static constexpr qint64 kMargenDispositivoSegundos = 60;
    static constexpr qint64 kMargenOperadorSegundos = 90;
    static constexpr qint64 kPausaTrasFalloSegundos = 4;
    static constexpr qint64 kVidaSesionRestSegundos = 3300;

private:
    struct MintEnCurso;
    struct RenovacionEnCurso;
    struct EstadoOperador {
        std::optional<std::string> jwt;
        std::optional<qint64> expiresAt;
        std::optional<std::string> refreshToken;
        std::optional<QString> rolApp;
        bool esModoErp = false;
        // Set for a fleet's counter operator; renewed for the fleet, never replaced by the device token.
        std::optional<QString> idFlotilla;
    };
    struct SesionRest {
        std::optional<QString> uid;
        std::optional<std::string> jwt;
        std::optional<std::string> idToken;
        std::optional<std::string> refreshToken;
        std::optional<qint64> idTokenExp;
        // The session stays usable while its user and a way to get an ID token are held, even after a
        // change of business dropped its backend token.
        bool activa() const { return uid && !uid->isEmpty() && (jwt || idToken || refreshToken); }
    };
    // What a mint reply says of a linked terminal.
    struct Marcas {
        std::optional<QString> nombreTerminal;
        std::optional<QString> idNegocio;
    };

    static qint64 ahora();
    static Marcas marcasDe(const json::Json& result);
    // getValidFirebaseIdToken; `sinRed` gets the network failure's text when no token came for lack of network.
    std::optional<std::string> idTokenDispositivo(bool forceRefresh, std::optional<QString>* sinRed);
    bool estaPorExpirar(qint64 now) const;
    bool operadorEstaPorExpirar(qint64 now) const;
    bool isTerminalSessionLocked() const;

    std::optional<std::string> tokenRest();
    std::optional<std::string> tokenDispositivo(const platform::AuthUser& user);
    // Joins the device mint in flight, or runs one that the callers arriving meanwhile share.
    std::optional<std::string> unirseAlMint();
    std::optional<std::string> mint(quint64 generacion);
    std::optional<std::string> mintRest(quint64 generacion);
    bool renovarOperador(const std::optional<QString>& rolSeleccionado, std::optional<bool> esErp);

    OperadorJwtResult procesarRespuestaOperador(const platform::HttpResponse& response, quint64 generacion,
                                                const std::optional<QString>& idFlotilla);

    // The *Locked helpers run with `_mutex` held; those that raise the auth version return the new value
    // (0 when not raised) for the caller to announce once the lock is released.
    void marcarTerminalLocked(const std::optional<QString>& idTerminal, bool esTerminal, const Marcas& marcas);
    int clearOperadorStateInRamLocked(bool bumpVersion);
    void clearJwtLocked();
    int clearLocked();
    void clearPersistedJwtLocked();
    void persistirDispositivoLocked(const std::string& token, std::optional<qint64> exp, const QString& uid);
    std::optional<QString> prefString(const QString& key) const;
    void setPrefString(const QString& key, const std::optional<QString>& value);
    void removePrefs(std::initializer_list<QString> keys);

    void handleTerminalRevocada();
    void syncRealtimeAuth(const std::optional<std::string>& token) const;
    void notificarVersion(std::optional<int> version);
    void enSegundoPlano(std::function<void()> tarea);
    // Posts a best-effort notice with the device's ID token; false when it could not be sent.
    bool avisar(const std::string& name, const json::Json& data);

    SessionFunctions _functions;
    std::shared_ptr<platform::AuthClient> _auth;
    std::shared_ptr<platform::SecretStore> _secrets;

    mutable std::mutex _mutex;
    std::shared_ptr<platform::Preferences> _prefs;
    Limites _limites;
    std::optional<std::string> _supaJwt;
    std::optional<qint64> _supaJwtExp;
    std::shared_ptr<MintEnCurso> _mintEnCurso;
    std::optional<qint64> _ultimoFalloMint;
    // Raised whenever the device session changes under a mint in flight (business switch, clears).
    quint64 _generacionDispositivo = 0;
    std::optional<QString> _idNegocioSeleccionado;
    std::optional<QString> _lastAuthUid;
    bool _esTerminal = false;
    std::optional<QString> _idTerminal;
    EstadoOperador _operador;
    std::shared_ptr<RenovacionEnCurso> _renovacionEnCurso;
    // Raised by every clear of the operator state and every new operator login, so a reply that belongs to an
    // older operator session is dropped instead of reinstalling its token.
    quint64 _generacionOperador = 0;
    int _authVersion = 0;
    SesionRest _rest;
    RealtimeAuthHook _realtimeAuth;
    ForcedLogoutCallback _onForcedLogout;
    platform::ListenerRegistry<int> _versionListeners;
    std::mutex _tareasMutex;
    std::vector<std::future<void>> _tareas;
};

} // namespace korvel::core
