/*
 * Chooses, renews and discards the backend tokens of a session, which may belong to an operator, a
 * desktop (REST) sign-in or the device. A token request goes through getValidJwt, which tries the
 * operator first and falls back to a device mint that concurrent callers share. One mutex guards
 * the session state: helpers ending in Locked expect it held, while platform requests, listeners
 * and the realtime hook run after it is released. Each request remembers a generation counter, and
 * a reply whose counter has moved on is dropped instead of stored. Changes of operator or account
 * raise an auth version, which is announced to listeners once the lock is free.
 */
#include "app/core/services/supabase_auth_bridge.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/platform/http/network_exception.h"
#include "app/platform/log_redaction.h"

#include <QDebug>

namespace korvel::core {

namespace {

using json::Json;

// A uid that starts with this prefix marks a terminal, and the rest of it is the terminal's id:
// "term_42" gives "42".
const QString kTerminalPrefix = QStringLiteral("term_");
const QString kTerminalRevocada = QStringLiteral("TERMINAL_REVOCADA");
const QString kMensajeRevocada =
    QStringLiteral("Esta terminal fue revocada por el administrador. Vincula el dispositivo nuevamente.");

// Preferences and secrets of the session.
const QString kCachedJwtExp = QStringLiteral("cached_supa_jwt_exp");
// The uid and business are kept beside the token so that init can tell whether a kept token still
// belongs to the current account and selection.
const QString kCachedJwtUid = QStringLiteral("cached_supa_jwt_uid");
const QString kCachedJwtNegocio = QStringLiteral("cached_supa_jwt_negocio");
const QString kLastAuthUid = QStringLiteral("last_auth_uid");
const QString kIdNegocioSeleccionado = QStringLiteral("id_negocio_seleccionado");
const QString kIsTerminalSession = QStringLiteral("is_terminal_session");
const QString kTerminalId = QStringLiteral("terminal_id");
const QString kTerminalNombre = QStringLiteral("terminal_nombre");
const QString kDevUid = QStringLiteral("linux_dev_uid");
const QString kDevEmail = QStringLiteral("linux_dev_email");
// The two tokens go to the secret store; preferences hold just the plain facts about them.
constexpr const char* kSecretCachedJwt = "cached_supa_jwt";
constexpr const char* kSecretDevRefreshToken = "linux_dev_refresh_token";

// No uid at all counts as not a terminal.
bool esUidTerminal(const std::optional<QString>& uid) {
    return uid && uid->startsWith(kTerminalPrefix);
}

// Treats a missing and an empty text alike, so optional fields that arrive as "" are neither sent
// nor stored where this is checked.
bool noVacio(const std::optional<QString>& text) {
    return text && !text->isEmpty();
}

// Text for a log line. The project's own exceptions carry their message in text(), others in
// what(); both pass through redactSecrets because the message may quote a request or reply.
std::string textoDeError(const std::exception& error) {
    if (const auto* korvel = dynamic_cast<const core::KorvelException*>(&error)) {
        return platform::redactSecrets(korvel->text().toStdString());
    }
    return platform::redactSecrets(error.what());
}

} // namespace

// One running device mint. The shared_future lets several threads read the same result, and the
// address of the shared_ptr identifies the mint, so its starter can tell whether it is still the
// registered one.
struct SupabaseAuthBridge::MintEnCurso {
    std::shared_future<std::optional<std::string>> resultado;
};

// The same arrangement for a running operator renewal, whose waiters need no more than success or
// failure.
struct SupabaseAuthBridge::RenovacionEnCurso {
    std::shared_future<bool> resultado;
};

// Until init supplies preferences, reads of them give nothing. The auth client may be null: the
// code then behaves as if no user were signed in.
SupabaseAuthBridge::SupabaseAuthBridge(std::shared_ptr<platform::HttpClient> http,
                                       const platform::PlatformConfig& config,
                                       std::shared_ptr<platform::AuthClient> auth,
                                       std::shared_ptr<platform::SecretStore> secrets)
    : _functions(std::move(http), config), _auth(std::move(auth)), _secrets(std::move(secrets)) {}

// Some background tasks capture this, so destruction has to wait for them. The list is swapped out
// first so that the waiting happens without _tareasMutex, and wait() is used rather than get()
// because get() would rethrow a task's exception inside the destructor.
SupabaseAuthBridge::~SupabaseAuthBridge() {
    std::vector<std::future<void>> tareas;
    {
        std::lock_guard lock(_tareasMutex);
        tareas.swap(_tareas);
    }
    for (auto& tarea : tareas) {
        tarea.wait();
    }
}

// Whole seconds since the epoch, the unit of the expiry fields and of the failure pause.
qint64 SupabaseAuthBridge::ahora() {
    return Clock::now().toSecsSinceEpoch();
}

// Each request copies its limits under the lock before it starts, so a change here applies to
// later requests and not to those already running.
void SupabaseAuthBridge::setLimites(const Limites& limites) {
    std::lock_guard lock(_mutex);
    _limites = limites;
}

void SupabaseAuthBridge::setRealtimeAuthHook(RealtimeAuthHook hook) {
    std::lock_guard lock(_mutex);
    _realtimeAuth = std::move(hook);
}

void SupabaseAuthBridge::setOnForcedLogout(ForcedLogoutCallback callback) {
    std::lock_guard lock(_mutex);
    _onForcedLogout = std::move(callback);
}

int SupabaseAuthBridge::authVersion() const {
    std::lock_guard lock(_mutex);
    return _authVersion;
}

// The current version is handed over at registration, so the listener list knows the state from
// which this subscriber starts.
core::Subscription SupabaseAuthBridge::onAuthVersionChanged(std::function<void(const int&)> callback,
                                                            QObject* context) {
    return _versionListeners.add(std::move(callback), context, authVersion());
}

// --- preferences (called with the lock held; without preferences reads give nothing and writes are skipped)

std::optional<QString> SupabaseAuthBridge::prefString(const QString& key) const {
    return _prefs ? _prefs->getString(key) : std::nullopt;
}

void SupabaseAuthBridge::removePrefs(std::initializer_list<QString> keys) {
    if (!_prefs) {
        return;
    }
    for (const QString& key : keys) {
        _prefs->remove(key);
    }
}

// A missing value removes the key instead of storing an empty text, so a later read again gives
// nothing.
void SupabaseAuthBridge::setPrefString(const QString& key, const std::optional<QString>& value) {
    if (!_prefs) {
        return;
    }
    if (value) {
        _prefs->setString(key, *value);
    } else {
        _prefs->remove(key);
    }
}

// --- start-up

void SupabaseAuthBridge::init(std::shared_ptr<platform::Preferences> preferences) {
    std::lock_guard lock(_mutex);
    _prefs = std::move(preferences);
    // Selection and terminal marks are restored before the kept token is looked at, because they
    // decide whether it may be used.
    _idNegocioSeleccionado = prefString(kIdNegocioSeleccionado);
    _esTerminal = _prefs && _prefs->getBool(kIsTerminalSession).value_or(false);
    _idTerminal = prefString(kTerminalId);
    const std::optional<QString> remembered = prefString(kLastAuthUid);
    // The uid prefix outweighs the stored flag: a remembered "term_42" makes this a terminal
    // session even when the flag is false or absent.
    if (esUidTerminal(remembered)) {
        _esTerminal = true;
    }
    if (_esTerminal) {
        // A terminal never reuses a kept device token.
        clearPersistedJwtLocked();
        _lastAuthUid = remembered;
        return;
    }
    std::optional<std::string> token;
    // An unreadable secret store must not stop start-up; without a token the checks below simply
    // return and the next request mints.
    try {
        token = _secrets->read(kSecretCachedJwt);
    } catch (const std::exception& error) {
        qWarning("SupabaseAuthBridge: no se pudo leer el token guardado: %s", textoDeError(error).c_str());
    }
    const std::optional<qint64> exp = _prefs ? _prefs->getInt(kCachedJwtExp) : std::nullopt;
    const std::optional<QString> uid = prefString(kCachedJwtUid);
    const std::optional<QString> negocio = prefString(kCachedJwtNegocio);
    // A kept token is taken up when every part is present and both uid and business match the
    // present ones. A token kept for business "A" is ignored once "B" is selected. Missing and
    // empty business compare equal, so a token minted without a business remains usable while none
    // is selected.
    if (!token || token->empty() || !exp || !uid || !remembered || *uid != *remembered ||
        negocio.value_or(QString()) != _idNegocioSeleccionado.value_or(QString())) {
        return;
    }
    // The fields are filled first because estaPorExpirar reads them; a token too close to its end
    // is then dropped again, while the uid stays.
    _supaJwt = token;
    _supaJwtExp = exp;
    _lastAuthUid = uid;
    if (estaPorExpirar(ahora())) {
        _supaJwt.reset();
        _supaJwtExp.reset();
    }
}

// --- token selection

bool SupabaseAuthBridge::estaPorExpirar(qint64 now) const {
    return !_supaJwtExp || *_supaJwtExp - now <= kMargenDispositivoSegundos;
}

// The same rule for the operator's token, with a margin of its own.
bool SupabaseAuthBridge::operadorEstaPorExpirar(qint64 now) const {
    return !_operador.expiresAt || *_operador.expiresAt - now <= kMargenOperadorSegundos;
}

// Returns the token for the next backend call, or nothing. The order is: a fresh operator token, a
// renewed operator token, the desktop session's token, the device's token. It can block on the
// network, and it takes _mutex itself, so callers must not hold it.
std::optional<std::string> SupabaseAuthBridge::getValidJwt() {
    bool renovar = false;
    bool flotilla = false;
    {
        std::unique_lock lock(_mutex);
        if (_operador.jwt && !operadorEstaPorExpirar(ahora())) {
            const std::string token = *_operador.jwt;
            // syncRealtimeAuth locks the same mutex, so the lock has to be released before the
            // token is handed over.
            lock.unlock();
            syncRealtimeAuth(token);
            return token;
        }
        // Both flags are read together under one lock, so the decisions below rest on one
        // consistent view of the operator.
        renovar = _operador.jwt && _operador.refreshToken;
        flotilla = _operador.idFlotilla.has_value();
        if (flotilla && !_operador.jwt) {
            return std::nullopt; // an ended fleet operator session
        }
    }
    // The token is read again after a successful renewal, because the operator may have signed out
    // between the renewal and this lock. Without a fleet, a failed renewal falls through to the
    // desktop or device token.
    if (renovar && refreshOperadorJwt()) {
        std::unique_lock lock(_mutex);
        if (_operador.jwt) {
            const std::string token = *_operador.jwt;
            lock.unlock();
            syncRealtimeAuth(token);
            return token;
        }
    }
    if (flotilla) {
        // The device token is the fleet manager's: an operator whose token lapsed gets none.
        return std::nullopt;
    }
    bool rest = false;
    {
        std::lock_guard lock(_mutex);
        rest = _rest.activa();
    }
    if (rest) {
        return tokenRest();
    }
    const std::optional<platform::AuthUser> user = _auth ? _auth->currentUser() : std::nullopt;
    if (!user) {
        // With nobody signed in, the device and operator tokens go, including the kept copy. The
        // selected business and the terminal marks stay, since clearJwtLocked does not touch them.
        std::lock_guard lock(_mutex);
        clearJwtLocked();
        return std::nullopt;
    }
    return tokenDispositivo(*user);
}

// Gives the desktop session's token, minting when it is close to expiry. If the mint yields
// nothing, the token still held is returned even though its expiry is near or past, so a failed
// refresh does not by itself end the session.
std::optional<std::string> SupabaseAuthBridge::tokenRest() {
    {
        std::unique_lock lock(_mutex);
        if (_rest.jwt && !estaPorExpirar(ahora())) {
            const std::string token = *_rest.jwt;
            lock.unlock();
            syncRealtimeAuth(token);
            return token;
        }
    }
    if (const auto token = unirseAlMint()) {
        return token;
    }
    std::unique_lock lock(_mutex);
    const std::optional<std::string> held = _rest.jwt;
    lock.unlock();
    syncRealtimeAuth(held);
    return held;
}

// Reconciles the stored account with the signed-in one before it looks at any token, so that a
// token minted for the previous user is not given to the next.
std::optional<std::string> SupabaseAuthBridge::tokenDispositivo(const platform::AuthUser& user) {
    const QString uid = QString::fromStdString(user.uid);
    std::optional<int> version;
    {
        std::unique_lock lock(_mutex);
        const std::optional<QString> last = prefString(kLastAuthUid);
        // A different uid wipes the previous account's state, its selected business included. The
        // new version is kept in a local and announced after the lock is released; without a
        // change it stays empty and nobody is notified.
        if (last && *last != uid) {
            version = clearLocked();
        }
        _lastAuthUid = uid;
        if (last != uid) {
            setPrefString(kLastAuthUid, uid);
        }
        // Marks the terminal from the uid alone, before any mint reply: "term_42" stores the id
        // "42". Marking also deletes the kept token, which terminals do not reuse.
        if (uid.startsWith(kTerminalPrefix) && !_esTerminal) {
            marcarTerminalLocked(uid.mid(kTerminalPrefix.size()), true, {});
        }
        if (!_idNegocioSeleccionado) {
            _idNegocioSeleccionado = prefString(kIdNegocioSeleccionado);
        }
        const qint64 now = ahora();
        if (_supaJwt && !estaPorExpirar(now)) {
            const std::string token = *_supaJwt;
            lock.unlock();
            notificarVersion(version);
            syncRealtimeAuth(token);
            return token;
        }
        // After a failed mint, requests get whatever is held, usually nothing, until the pause is
        // over. With a failure at second 1000 and a pause of P seconds, the first new attempt
        // comes at 1000 + P. This keeps a run of backend calls from sending one mint each.
        if (_ultimoFalloMint && now - *_ultimoFalloMint < kPausaTrasFalloSegundos) {
            const std::optional<std::string> token = _supaJwt;
            lock.unlock();
            notificarVersion(version);
            return token;
        }
    }
    notificarVersion(version);
    return unirseAlMint();
}

// Lets one mint run at a time: the first caller performs it, and later callers block on its result
// instead of sending their own request.
std::optional<std::string> SupabaseAuthBridge::unirseAlMint() {
    std::unique_lock lock(_mutex);
    if (_mintEnCurso) {
        // The local shared_ptr keeps the shared state alive while waiting, even if a sign-out
        // resets _mintEnCurso in the meantime.
        const auto pendiente = _mintEnCurso;
        lock.unlock();
        return pendiente->resultado.get();
    }
    std::promise<std::optional<std::string>> promesa;
    const auto propio = std::make_shared<MintEnCurso>(MintEnCurso{promesa.get_future().share()});
    _mintEnCurso = propio;
    // Taken under the same lock that registers the mint, so any session change from here on makes
    // the numbers differ when the reply arrives.
    const quint64 generacion = _generacionDispositivo;
    const bool rest = _rest.activa();
    lock.unlock();

    // Exceptions are turned into an empty result so that the promise is still fulfilled; otherwise
    // the waiting threads would get a broken-promise error.
    std::optional<std::string> token;
    try {
        token = rest ? mintRest(generacion) : mint(generacion);
    } catch (const std::exception& error) {
        qWarning("SupabaseAuthBridge: Excepción al obtener token: %s", textoDeError(error).c_str());
    }
    promesa.set_value(token);
    lock.lock();
    // A session change may have cleared the registration and another caller may have started a
    // newer mint. Comparing pointers keeps this one from unregistering its successor.
    if (_mintEnCurso == propio) {
        _mintEnCurso.reset();
    }
    return token;
}

// --- device mint

std::optional<std::string> SupabaseAuthBridge::mint(quint64 generacion) {
    const std::optional<platform::AuthUser> user = _auth ? _auth->currentUser() : std::nullopt;
    if (!user) {
        return std::nullopt;
    }
    try {
        const std::optional<std::string> idToken = _auth->idToken(false);
        if (!idToken || idToken->empty()) {
            return std::nullopt;
        }
        std::optional<QString> idNegocio;
        bool esTerminal = false;
        Limites limites;
        {
            // Inputs are copied so that the lock is free during the request, which may last as
            // long as both time limits together.
            std::lock_guard lock(_mutex);
            idNegocio = _idNegocioSeleccionado;
            esTerminal = _esTerminal;
            limites = _limites;
        }
        // The retry without a business is allowed for ordinary devices and refused for known
        // terminals.
        const Json result =
            _functions.mintDispositivo(*idToken, idNegocio, !esTerminal, limites.mint, limites.mintSinNegocio);
        const std::string jwt = json::optTextForm(result, "jwt").value_or(QString()).toStdString();
        const std::optional<qint64> exp = json::optTruncated(result, "expiresAt");
        const QString uid = QString::fromStdString(user->uid);
        {
            std::lock_guard lock(_mutex);
            // Example: the mint starts at generation 7 and the user picks another business, which
            // makes it 8. The reply was issued for the old selection, so it is dropped before it
            // can overwrite anything.
            if (generacion != _generacionDispositivo) {
                return std::nullopt; // the session changed while the mint was running
            }
            _supaJwt = jwt;
            _supaJwtExp = exp;
            _lastAuthUid = uid;
            _ultimoFalloMint.reset();
            // Either the reply or the uid prefix is enough to mark a terminal. That branch does
            // not persist the token; the other one clears the terminal flag and keeps the token
            // for the next start.
            if (json::trueOnly(result, "isTerminal") || uid.startsWith(kTerminalPrefix)) {
                marcarTerminalLocked(json::optTextForm(result, "idTerminal"), true, marcasDe(result));
            } else {
                _esTerminal = false;
                if (_prefs) {
                    _prefs->setBool(kIsTerminalSession, false);
                }
                if (!jwt.empty()) {
                    persistirDispositivoLocked(jwt, exp, uid);
                }
            }
        }
        if (!jwt.empty()) {
            syncRealtimeAuth(jwt);
        }
        // Runs in the background so that the caller gets its token without waiting for a forced
        // refresh. The task holds its own reference to the auth client and uses nothing else of
        // this object.
        enSegundoPlano([auth = _auth] {
            try {
                auth->idToken(true);
            } catch (const std::exception&) {
                // only freshens the ID token's claims; the next call tries again
            }
        });
        return jwt;
    } catch (const TerminalRevocadaError&) {
        handleTerminalRevocada();
        return std::nullopt;
    } catch (const std::exception& error) {
        qWarning("SupabaseAuthBridge: Excepción al obtener token: %s", textoDeError(error).c_str());
        std::lock_guard lock(_mutex);
        // The failure counts against the session that asked. If the session has changed, its
        // successor keeps its token and may mint at once, without the pause.
        if (generacion == _generacionDispositivo) {
            _supaJwt.reset();
            _supaJwtExp.reset();
            _ultimoFalloMint = ahora();
        }
        return std::nullopt;
    }
}

// The desktop counterpart of mint: the ID token comes from the REST session. A failure sets no
// pause and leaves the held token in place, which tokenRest then returns.
std::optional<std::string> SupabaseAuthBridge::mintRest(quint64 generacion) {
    const std::optional<std::string> idToken = getValidFirebaseIdToken();
    if (!idToken || idToken->empty()) {
        return std::nullopt;
    }
    try {
        std::optional<QString> idNegocio;
        Limites limites;
        {
            std::lock_guard lock(_mutex);
            // The stored selection stands in when none is in memory, for instance before the
            // device path has loaded it.
            idNegocio = _idNegocioSeleccionado ? _idNegocioSeleccionado : prefString(kIdNegocioSeleccionado);
            limites = _limites;
        }
        const Json result = _functions.mintDispositivo(*idToken, idNegocio, true, limites.mint, limites.mintSinNegocio);
        const std::string jwt = json::optTextForm(result, "jwt").value_or(QString()).toStdString();
        if (jwt.empty()) {
            return std::nullopt;
        }
        {
            std::lock_guard lock(_mutex);
            if (generacion != _generacionDispositivo) {
                return std::nullopt;
            }
            // The token goes into both places because estaPorExpirar works from _supaJwtExp for
            // desktop and device sessions alike. If the reply has no usable expiry, the default
            // session length is counted from now.
            _rest.jwt = jwt;
            _supaJwt = jwt;
            _supaJwtExp = json::optTruncated(result, "expiresAt").value_or(ahora() + kVidaSesionRestSegundos);
            if (json::trueOnly(result, "isTerminal")) {
                marcarTerminalLocked(json::optTextForm(result, "idTerminal"), true, marcasDe(result));
            }
        }
        syncRealtimeAuth(jwt);
        return jwt;
    } catch (const TerminalRevocadaError&) {
        handleTerminalRevocada();
        return std::nullopt;
    } catch (const std::exception& error) {
        qWarning("SupabaseAuthBridge: Error al refrescar dev JWT: %s", textoDeError(error).c_str());
        return std::nullopt;
    }
}

SupabaseAuthBridge::Marcas SupabaseAuthBridge::marcasDe(const Json& result) {
    return {json::optTextForm(result, "nombreTerminal"), json::optTextForm(result, "idNegocio")};
}

// Records whether this is a terminal, in memory and in preferences. Missing or empty ids, names
// and businesses leave the earlier values alone, so a sparse reply cannot erase what is already
// known.
void SupabaseAuthBridge::marcarTerminalLocked(const std::optional<QString>& idTerminal, bool esTerminal,
                                              const Marcas& marcas) {
    _esTerminal = esTerminal;
    if (_prefs) {
        _prefs->setBool(kIsTerminalSession, esTerminal);
    }
    if (noVacio(idTerminal)) {
        _idTerminal = idTerminal;
        setPrefString(kTerminalId, idTerminal);
    }
    if (noVacio(marcas.nombreTerminal)) {
        setPrefString(kTerminalNombre, marcas.nombreTerminal);
    }
    if (noVacio(marcas.idNegocio)) {
        _idNegocioSeleccionado = marcas.idNegocio;
        setPrefString(kIdNegocioSeleccionado, marcas.idNegocio);
    }
    // A terminal's token must not survive a restart, so any copy kept from an earlier ordinary
    // session is deleted here.
    if (esTerminal) {
        clearPersistedJwtLocked();
    }
}

void SupabaseAuthBridge::persistirDispositivoLocked(const std::string& token, std::optional<qint64> exp,
                                                    const QString& uid) {
    // The secret is written first: if that fails, the method returns before preferences describe a
    // token that was not stored.
    try {
        _secrets->write(kSecretCachedJwt, token);
    } catch (const std::exception& error) {
        qWarning("SupabaseAuthBridge: no se pudo guardar el token del dispositivo: %s", textoDeError(error).c_str());
        return;
    }
    if (!_prefs) {
        return;
    }
    if (exp) {
        _prefs->setInt(kCachedJwtExp, *exp);
    }
    _prefs->setString(kCachedJwtUid, uid);
    // Stores the business the token was minted for; with none selected the key is removed, which
    // init reads as an empty business.
    setPrefString(kCachedJwtNegocio, _idNegocioSeleccionado);
}

// A failure of the secret store is logged and the preferences are removed all the same. Without
// the expiry and uid, init does not take up a token left behind.
void SupabaseAuthBridge::clearPersistedJwtLocked() {
    try {
        _secrets->remove(kSecretCachedJwt);
    } catch (const std::exception& error) {
        qWarning("SupabaseAuthBridge: no se pudo borrar el token guardado: %s", textoDeError(error).c_str());
    }
    removePrefs({kCachedJwtExp, kCachedJwtUid, kCachedJwtNegocio});
}

// --- ID tokens

std::optional<std::string> SupabaseAuthBridge::getValidFirebaseIdToken(bool forceRefresh) {
    return idTokenDispositivo(forceRefresh, nullptr);
}

// Gets the ID token from the auth client or, for a desktop session, from memory or the token
// service. Failures give an empty result or the older token rather than an exception; sinRed is
// how a caller learns that the network was the cause.
std::optional<std::string> SupabaseAuthBridge::idTokenDispositivo(bool forceRefresh, std::optional<QString>* sinRed) {
    std::optional<std::string> refreshToken;
    Limites limites;
    {
        std::lock_guard lock(_mutex);
        limites = _limites;
        if (!_rest.activa()) {
            if (!_auth) {
                return std::nullopt;
            }
        } else {
            // An unknown expiry counts as stale, and a forced refresh skips the held token even
            // when it is fresh.
            const bool stale = !_rest.idTokenExp || *_rest.idTokenExp - ahora() <= kMargenDispositivoSegundos;
            if (!forceRefresh && _rest.idToken && !stale) {
                return _rest.idToken;
            }
            refreshToken = _rest.refreshToken;
            // The secret store is consulted when memory has no refresh token. If neither has one,
            // the held ID token is returned, stale or not.
            if (!refreshToken) {
                try {
                    refreshToken = _secrets->read(kSecretDevRefreshToken);
                } catch (const std::exception&) {
                    // no kept refresh token: the held ID token is all there is
                }
            }
            if (!refreshToken) {
                return _rest.idToken;
            }
        }
    }
    // An empty refresh token here means there is no desktop session, because the desktop branch
    // has already returned in that case. _auth was checked for null above.
    if (!refreshToken) {
        try {
            return _auth->idToken(forceRefresh);
        } catch (const platform::NetworkException& error) {
            if (sinRed != nullptr) {
                *sinRed = error.text();
            }
            return std::nullopt;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    // The clock is read before the request, so its duration shortens the computed lifetime instead
    // of stretching it past the real one.
    const qint64 now = ahora();
    const std::optional<Json> reply = _functions.refreshIdToken(*refreshToken, limites.refrescoIdToken, sinRed);
    std::lock_guard lock(_mutex);
    if (reply) {
        if (const auto idToken = json::optTextForm(*reply, "id_token")) {
            bool ok = false;
            // expires_in is read as text and counted from the earlier clock reading: "1800" at
            // second 1000 gives 2800. A missing or unreadable value is taken as an hour, giving
            // 4600.
            const qint64 expiresIn = json::optTextForm(*reply, "expires_in").value_or(QString()).toLongLong(&ok);
            _rest.idToken = idToken->toStdString();
            _rest.idTokenExp = now + (ok ? expiresIn : 3600);
            // The service may replace the refresh token; the new one is used from then on, and
            // without one the earlier value stays.
            if (const auto renewed = json::optTextForm(*reply, "refresh_token")) {
                _rest.refreshToken = renewed->toStdString();
            }
            return _rest.idToken;
        }
    }
    // After a failed refresh the previous ID token is returned, possibly expired, and the platform
    // decides whether to accept it.
    return _rest.idToken;
}

// --- operator token

OperadorJwtResult SupabaseAuthBridge::mintOperadorJwt(const QString& idNegocio, const OperadorLogin& login) {
    quint64 generacion = 0;
    std::chrono::milliseconds limite;
    {
        std::lock_guard lock(_mutex);
        generacion = ++_generacionOperador; // a newer login makes the replies of older ones stale
        limite = _limites.operador;
    }
    try {
        std::optional<QString> sinRed;
        const std::optional<std::string> idToken = idTokenDispositivo(false, &sinRed);
        if (!idToken || idToken->empty()) {
            // A device that cannot reach the token service is offline, not signed out: the PIN is then checked
            // against the staff's offline verifiers.
            if (sinRed) {
                return OperadorJwtResult::fallo(QStringLiteral("NETWORK_ERROR"), *sinRed, true);
            }
            return OperadorJwtResult::fallo(QStringLiteral("UNAUTHENTICATED"),
                                            QStringLiteral("Sesión de dispositivo no disponible."));
        }
        // A fleet id takes the place of the business id; the request carries one or the other.
        Json data = noVacio(login.idFlotilla) ? Json{{"idFlotilla", login.idFlotilla->toStdString()}}
                                              : Json{{"idNegocio", idNegocio.toStdString()}};
        if (noVacio(login.pin)) {
            data["pin"] = login.pin->toStdString();
        }
        if (noVacio(login.rolSeleccionado)) {
            data["rolSeleccionado"] = login.rolSeleccionado->toStdString();
        }
        data["esErp"] = login.esErp;
        // Unlike the PIN and role, the station fields are sent whenever they are present, even if
        // empty.
        if (login.modoEstacion) {
            data["modoEstacion"] = login.modoEstacion->toStdString();
        }
        if (login.idEstacion) {
            data["idEstacion"] = login.idEstacion->toStdString();
        }
        // An empty fleet id becomes no value, because getValidJwt takes the mere presence of
        // _operador.idFlotilla as the sign of a fleet operator.
        const std::optional<QString> idFlotilla = noVacio(login.idFlotilla) ? login.idFlotilla : std::nullopt;
        return procesarRespuestaOperador(_functions.post("mintoperadorjwt", data, *idToken, limite), generacion,
                                         idFlotilla);
    } catch (const platform::NetworkException& error) {
        return OperadorJwtResult::fallo(QStringLiteral("NETWORK_ERROR"), error.text(), true);
    } catch (const core::KorvelException& error) {
        return OperadorJwtResult::fallo(QStringLiteral("UNKNOWN"), error.text());
    } catch (const std::exception& error) {
        return OperadorJwtResult::fallo(QStringLiteral("UNKNOWN"), QString::fromUtf8(error.what()));
    }
}

// Handles the reply of both a login and a renewal: stores a granted token if the operator session
// is still the one that asked, then announces it.
OperadorJwtResult SupabaseAuthBridge::procesarRespuestaOperador(const platform::HttpResponse& response,
                                                                quint64 generacion,
                                                                const std::optional<QString>& idFlotilla) {
    RespuestaOperador respuesta = leerRespuestaOperador(response.status, response.body);
    // Revocation clears the session first, which also raises the operator generation, so a token
    // in the same reply would fail the check below.
    if (respuesta.terminalRevocada) {
        handleTerminalRevocada();
    }
    if (!respuesta.token) {
        return respuesta.resultado;
    }
    int version = 0;
    {
        std::lock_guard lock(_mutex);
        // Example: a renewal begins at generation 4 and a new login raises it to 5. The renewal's
        // late reply still carries 4 and is refused, so it cannot replace the newer operator.
        if (generacion != _generacionOperador) {
            return OperadorJwtResult::fallo(
                QStringLiteral("SESION_OPERADOR_CAMBIADA"),
                QStringLiteral("La sesión del operador cambió mientras se validaba. Intenta de nuevo."));
        }
        _operador.jwt = respuesta.token->jwt;
        _operador.expiresAt = respuesta.token->expiresAt;
        _operador.refreshToken = respuesta.token->refreshToken;
        _operador.rolApp = respuesta.token->rolApp;
        _operador.esModoErp = respuesta.token->esModoErp;
        _operador.idFlotilla = idFlotilla;
        version = ++_authVersion;
    }
    // The realtime connection gets the new token before listeners hear of the version, so whatever
    // they start in response finds it handed over.
    syncRealtimeAuth(respuesta.token->jwt);
    notificarVersion(version);
    // Refreshes the ID token without delaying the login. The task uses this, which is why the
    // destructor waits for it.
    enSegundoPlano([this] { getValidFirebaseIdToken(true); });
    return respuesta.resultado;
}

// Shares one renewal between concurrent callers. A caller that joins a running one gets its
// outcome, and its own role and ERP arguments are not sent.
bool SupabaseAuthBridge::refreshOperadorJwt(const std::optional<QString>& rolSeleccionado, std::optional<bool> esErp) {
    std::unique_lock lock(_mutex);
    // Renewal needs a refresh token and either a selected business or a fleet to name in the
    // request.
    if (!_operador.refreshToken || (!noVacio(_idNegocioSeleccionado) && !noVacio(_operador.idFlotilla))) {
        return false;
    }
    if (_renovacionEnCurso) {
        const auto pendiente = _renovacionEnCurso;
        lock.unlock();
        return pendiente->resultado.get();
    }
    std::promise<bool> promesa;
    const auto propia = std::make_shared<RenovacionEnCurso>(RenovacionEnCurso{promesa.get_future().share()});
    _renovacionEnCurso = propia;
    lock.unlock();

    const bool ok = renovarOperador(rolSeleccionado, esErp);
    promesa.set_value(ok);
    lock.lock();
    // The entry is removed if it is still this renewal's own, as with the device mint.
    if (_renovacionEnCurso == propia) {
        _renovacionEnCurso.reset();
    }
    return ok;
}

bool SupabaseAuthBridge::renovarOperador(const std::optional<QString>& rolSeleccionado, std::optional<bool> esErp) {
    Json data;
    quint64 generacion = 0;
    std::chrono::milliseconds limite;
    std::optional<QString> idFlotilla;
    {
        std::lock_guard lock(_mutex);
        idFlotilla = _operador.idFlotilla;
        // The conditions are checked again because the lock was released in between. They also
        // guarantee that, without a fleet id, the business id read below holds a value.
        if (!_operador.refreshToken || (!noVacio(_idNegocioSeleccionado) && !noVacio(idFlotilla))) {
            return false;
        }
        data = noVacio(idFlotilla) ? Json{{"idFlotilla", idFlotilla->toStdString()}}
                                   : Json{{"idNegocio", _idNegocioSeleccionado->toStdString()}};
        data["operadorRefreshToken"] = *_operador.refreshToken;
        // A renewal borrows the current generation and does not raise it, so a login or sign-out
        // during the request wins over it.
        generacion = _generacionOperador;
        limite = _limites.renovacionOperador;
    }
    if (noVacio(rolSeleccionado)) {
        data["rolSeleccionado"] = rolSeleccionado->toStdString();
    }
    if (esErp) {
        data["esErp"] = *esErp;
    }
    try {
        const std::optional<std::string> idToken = getValidFirebaseIdToken();
        if (!idToken || idToken->empty()) {
            return false;
        }
        const OperadorJwtResult result = procesarRespuestaOperador(
            _functions.post("mintoperadorjwt", data, *idToken, limite), generacion, idFlotilla);
        // These two codes end the operator session. Other failures, such as a timeout, keep the
        // token and refresh token, so a later call can try again.
        if (result.codigo == QLatin1String("ACCESO_DESACTIVADO") ||
            result.codigo == QLatin1String("OPERADOR_REFRESH_EXPIRADO")) {
            std::unique_lock lock(_mutex);
            // If somebody signed in or out meanwhile, the refusal concerns an operator who is
            // already gone and must not clear the new one.
            if (generacion == _generacionOperador) {
                // A fleet operator's session stays marked without its token until the operator signs out, so
                // no later call goes out with the manager's device token.
                const std::optional<QString> flotilla = _operador.idFlotilla;
                const int version = clearOperadorStateInRamLocked(true);
                _operador.idFlotilla = flotilla;
                lock.unlock();
                notificarVersion(version);
            }
        }
        return result.ok;
    } catch (const std::exception& error) {
        qWarning("SupabaseAuthBridge: no se pudo renovar el token del operador: %s", textoDeError(error).c_str());
        return false;
    }
}

// Tells whether an operator token is held, not whether it is still fresh; getValidJwt checks the
// expiry.
bool SupabaseAuthBridge::hasOperadorJwt() const {
    std::lock_guard lock(_mutex);
    return _operador.jwt && !_operador.jwt->empty();
}

std::optional<QString> SupabaseAuthBridge::rolApp() const {
    std::lock_guard lock(_mutex);
    return _operador.rolApp;
}

bool SupabaseAuthBridge::esModoErp() const {
    std::lock_guard lock(_mutex);
    return _operador.esModoErp;
}

std::optional<QString> SupabaseAuthBridge::idNegocioSeleccionado() const {
    std::lock_guard lock(_mutex);
    return _idNegocioSeleccionado;
}

std::optional<QString> SupabaseAuthBridge::idTerminal() const {
    std::lock_guard lock(_mutex);
    return _idTerminal;
}

bool SupabaseAuthBridge::isTerminalSession() const {
    std::lock_guard lock(_mutex);
    return isTerminalSessionLocked();
}

// Any one of the three signs is enough: the flag, the last account's uid or the desktop session's
// uid.
bool SupabaseAuthBridge::isTerminalSessionLocked() const {
    return _esTerminal || esUidTerminal(_lastAuthUid) || esUidTerminal(_rest.uid);
}

// --- clearing

int SupabaseAuthBridge::clearOperadorStateInRamLocked(bool bumpVersion) {
    _operador = {};
    ++_generacionOperador;
    return bumpVersion ? ++_authVersion : 0;
}

void SupabaseAuthBridge::clearOperadorJwt() {
    int version = 0;
    std::optional<std::string> dispositivo;
    bool terminal = false;
    {
        std::lock_guard lock(_mutex);
        // Listeners are told when there was an operator to remove; a repeated sign-out changes no
        // version.
        const bool held = _operador.jwt || _operador.refreshToken;
        version = clearOperadorStateInRamLocked(held);
        if (_supaJwt && !_supaJwt->empty()) {
            // The realtime connection goes back to the device's token. If there is none,
            // syncRealtimeAuth does nothing.
            dispositivo = _supaJwt;
        }
        terminal = isTerminalSessionLocked();
    }
    notificarVersion(version);
    syncRealtimeAuth(dispositivo);
    // The terminal flag was read under the lock, and the notice goes out in the background so that
    // sign-out does not wait for the network. The ID token is refreshed after the notice, once the
    // platform has answered it.
    if (terminal) {
        enSegundoPlano([this] {
            if (avisar("logoutoperadorterminal", Json::object())) {
                getValidFirebaseIdToken(true);
            }
        });
    }
}

// Drops the device and operator tokens but keeps the account, business and terminal marks. It
// raises no version; clearLocked does that itself, once for the whole wipe.
void SupabaseAuthBridge::clearJwtLocked() {
    _supaJwt.reset();
    _supaJwtExp.reset();
    _ultimoFalloMint.reset();
    clearOperadorStateInRamLocked(false);
    clearPersistedJwtLocked();
    // Raising the generation makes a running mint discard its reply, and dropping its registration
    // lets the next caller start a new one at once instead of waiting for that outdated result.
    ++_generacionDispositivo;
    _mintEnCurso.reset();
}

// Forgets the account in memory and in preferences. The caller must pass the returned version to
// notificarVersion after releasing the lock, since listeners may call back into this object.
int SupabaseAuthBridge::clearLocked() {
    clearJwtLocked();
    _idNegocioSeleccionado.reset();
    _lastAuthUid.reset();
    _esTerminal = false;
    _idTerminal.reset();
    removePrefs({kIdNegocioSeleccionado, kLastAuthUid, kIsTerminalSession, kTerminalId, kTerminalNombre});
    return ++_authVersion;
}

void SupabaseAuthBridge::clearJwt() {
    std::lock_guard lock(_mutex);
    clearJwtLocked();
}

void SupabaseAuthBridge::clear() {
    int version = 0;
    {
        std::lock_guard lock(_mutex);
        version = clearLocked();
    }
    notificarVersion(version);
}

void SupabaseAuthBridge::clearDevSession() {
    int version = 0;
    {
        std::lock_guard lock(_mutex);
        // The desktop session goes together with its kept refresh token; otherwise
        // idTokenDispositivo could still read that token from the secret store.
        _rest = {};
        try {
            _secrets->remove(kSecretDevRefreshToken);
        } catch (const std::exception& error) {
            qWarning("SupabaseAuthBridge: no se pudo borrar la sesión de escritorio: %s", textoDeError(error).c_str());
        }
        removePrefs({kDevUid, kDevEmail});
        version = clearLocked();
    }
    notificarVersion(version);
}

// The callback is copied under the lock and called outside it, so it may use this object or
// replace the callback without a deadlock.
void SupabaseAuthBridge::avisarSalidaForzada(const QString& mensaje) {
    ForcedLogoutCallback callback;
    {
        std::lock_guard lock(_mutex);
        callback = _onForcedLogout;
    }
    if (callback) {
        callback(mensaje);
    }
}

// Clears first, then notifies listeners, then calls the logout callback, so both find the session
// already empty.
void SupabaseAuthBridge::handleTerminalRevocada() {
    int version = 0;
    ForcedLogoutCallback callback;
    {
        std::lock_guard lock(_mutex);
        version = clearLocked();
        callback = _onForcedLogout;
    }
    notificarVersion(version);
    if (callback) {
        callback(kMensajeRevocada);
    }
}

// --- business and desktop sign-in

void SupabaseAuthBridge::resetMintBackoff() {
    std::lock_guard lock(_mutex);
    _ultimoFalloMint.reset();
}

void SupabaseAuthBridge::setNegocioSeleccionado(const std::optional<QString>& idNegocio) {
    std::lock_guard lock(_mutex);
    // Selecting the same business again is a no-op while a token is held. Without a token it
    // continues, which also lifts the failure pause.
    if (idNegocio == _idNegocioSeleccionado && (_supaJwt || _rest.jwt)) {
        return;
    }
    _idNegocioSeleccionado = idNegocio;
    _supaJwt.reset();
    _rest.jwt.reset(); // the desktop sign-in itself stays: the next call mints for the new business from it
    _supaJwtExp.reset();
    _ultimoFalloMint.reset();
    clearPersistedJwtLocked();
    setPrefString(kIdNegocioSeleccionado, idNegocio);
    // A mint already running was asked for the previous business, so its reply must not be stored
    // for this one.
    ++_generacionDispositivo;
    _mintEnCurso.reset();
}

std::optional<QString> SupabaseAuthBridge::uidSesionDev() const {
    std::lock_guard lock(_mutex);
    return _rest.activa() ? _rest.uid : std::nullopt;
}

// Installs a desktop sign-in whose tokens were obtained by the caller. Both tokens get the same
// assumed lifetime, counted from now.
void SupabaseAuthBridge::setDevSession(const std::string& idToken, const std::string& backendJwt,
                                       const std::string& refreshToken, const QString& uid) {
    {
        std::lock_guard lock(_mutex);
        const qint64 exp = ahora() + kVidaSesionRestSegundos;
        _rest.uid = uid;
        _rest.jwt = backendJwt;
        _rest.idToken = idToken;
        _rest.refreshToken = refreshToken;
        _rest.idTokenExp = exp;
        _supaJwt = backendJwt;
        _supaJwtExp = exp;
        _lastAuthUid = uid;
        setPrefString(kLastAuthUid, uid);
        const bool terminal = uid.startsWith(kTerminalPrefix);
        // For an ordinary uid no terminal id is passed and the flag is set to false. The current
        // business is passed along so that it is written to preferences again.
        marcarTerminalLocked(terminal ? std::optional<QString>(uid.mid(kTerminalPrefix.size())) : std::nullopt,
                             terminal, {std::nullopt, _idNegocioSeleccionado});
        // Without this, a mint started before the sign-in could finish later and replace the token
        // just installed.
        ++_generacionDispositivo;
        _mintEnCurso.reset();
    }
    syncRealtimeAuth(backendJwt);
}

// --- realtime hand-over, notices

void SupabaseAuthBridge::syncRealtimeAuth(const std::optional<std::string>& token) const {
    if (!token) {
        return;
    }
    RealtimeAuthHook hook;
    {
        std::lock_guard lock(_mutex);
        hook = _realtimeAuth;
    }
    if (!hook) {
        return;
    }
    try {
        hook(*token);
    } catch (const std::exception&) {
        // the realtime connection may not be up yet; it takes the token at its next hand-over
    }
}

void SupabaseAuthBridge::syncRealtimeIfReady() {
    std::optional<std::string> token;
    {
        std::lock_guard lock(_mutex);
        // The same precedence as getValidJwt, operator, desktop, device, but it passes on what is
        // held without checking expiry or minting.
        token = _operador.jwt ? _operador.jwt : _rest.jwt ? _rest.jwt : _supaJwt;
    }
    syncRealtimeAuth(token);
}

// An empty version or 0 means that nothing changed. It must be called without the lock, because
// listeners may query this object.
void SupabaseAuthBridge::notificarVersion(std::optional<int> version) {
    if (version && *version > 0) {
        _versionListeners.notify(*version);
    }
}

void SupabaseAuthBridge::ackQrSession(const QString& sessionId) {
    avisar("ackqrsession", {{"sessionId", sessionId.toStdString()}});
}

// Sends a notice and reports whether a reply came back. True does not mean acceptance: post
// returns the reply whatever its status, and the status is not looked at here.
bool SupabaseAuthBridge::avisar(const std::string& name, const Json& data) {
    try {
        const std::optional<std::string> idToken = getValidFirebaseIdToken();
        if (!idToken || idToken->empty()) {
            return false;
        }
        std::chrono::milliseconds limite;
        {
            std::lock_guard lock(_mutex);
            limite = _limites.avisoSalida;
        }
        _functions.post(name, data, *idToken, limite);
        return true;
    } catch (const std::exception&) {
        return false; // notices are best effort: the platform expires what is not acknowledged
    }
}

// Runs a task on its own thread and keeps its future. Dropping the future would block here until
// the task ended, because a future from std::async waits in its destructor.
void SupabaseAuthBridge::enSegundoPlano(std::function<void()> tarea) {
    std::lock_guard lock(_tareasMutex);
    // Finished tasks are removed at each call so that the list does not grow over a long session.
    // The zero wait merely asks whether a task is done; an exception it left behind is discarded
    // with its future.
    std::erase_if(_tareas, [](const std::future<void>& hecha) {
        return hecha.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    _tareas.push_back(std::async(std::launch::async, std::move(tarea)));
}

} // namespace korvel::core
