// The backend session bridge against the local stand-in over real HTTP: device and operator tokens, their
// margins and failures, the single mint shared by concurrent callers, stale operator replies, revoked
// terminals, the desktop sign-in across a business switch, and the offline PIN verifiers.

#include "app/core/json/json_read.h"
#include "app/core/services/offline_pin_verifiers.h"
#include "app/core/services/pin_hash_helper.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/core/utils/clock.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/secrets/file_secret_store.h"
#include "localplatform/server/pg_connection.h"
#include "tests/support/local_platform.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QUuid>

#include <atomic>
#include <condition_variable>
#include <future>
#include <map>
#include <set>
#include <thread>

namespace korvel::core {
namespace {

using json::Json;
using namespace std::chrono_literals;

// Id128 gives 32 hexadecimal digits without braces or dashes, so the result can be joined to
// prefixes and suffixes such as "owner-" and "-cajero".
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// Takes the text between the first and the last dot: in "aaa.bbb.ccc" the dots are at 3 and 7, so
// it cuts 3 characters from position 4, "bbb". The argument must be a whole token with a JSON
// payload, or the parse throws. It reads the claims and does not check the signature.
Json claimsOf(const std::string& jwt) {
    const auto first = jwt.find('.');
    const auto last = jwt.rfind('.');
    const QByteArray payload = QByteArray::fromStdString(jwt.substr(first + 1, last - first - 1));
    return Json::parse(QByteArray::fromBase64(payload, QByteArray::Base64UrlEncoding).toStdString());
}

// Real HTTP, observed: counts the calls of each cloud function, can send one function's calls to a name the
// platform does not know (so they fail), and can hold one reply until the test lets it through.
class ObservedHttpClient : public platform::HttpClient {
public:
    explicit ObservedHttpClient(std::shared_ptr<platform::HttpClient> inner) : _inner(std::move(inner)) {}

    // The mutex is taken before and after the real request but not during it, so calls from
    // several threads can overlap on the network. A held reply has already been produced by the
    // platform: what is delayed is its arrival at the caller.
    platform::HttpResponse send(const platform::HttpRequest& original) override {
        platform::HttpRequest request = original;
        // The last path segment names the function: a URL ending in "/mintsupabasejwt" is counted
        // as "mintsupabasejwt".
        const std::string name = request.url.substr(request.url.rfind('/') + 1);
        bool hold = false;
        {
            std::lock_guard lock(_mutex);
            // Counted under the requested name before any redirection, so calls to a broken
            // function still show up in its own count.
            ++_counts[name];
            if (_broken.count(name) > 0) {
                request.url = request.url.substr(0, request.url.rfind('/') + 1) + "funcion_inexistente";
            }
            // erase returns how many entries it removed, so the hold is used up by the first
            // matching call. A second call to the same function passes straight through, which the
            // test with two overlapping PIN logins needs.
            hold = _holdNext.erase(name) > 0;
        }
        platform::HttpResponse response = _inner->send(request);
        if (hold) {
            std::unique_lock lock(_mutex);
            ++_held;
            _changed.notify_all();
            // Waiting gives the mutex back, so other threads can still send, count and release.
            // After 20 seconds the reply goes out even without a release, so a failed test does
            // not hang here.
            _changed.wait_for(lock, 20s, [this] { return _released; });
        }
        return response;
    }

    // Streams go straight through: they are not counted, broken or held.
    platform::HttpResponse stream(const platform::HttpRequest& request,
                                  const std::function<bool(std::string_view)>& onData) override {
        return _inner->stream(request, onData);
    }

    int count(const std::string& name) const {
        std::lock_guard lock(_mutex);
        // find leaves the map as it is, and a function that was never called counts as 0.
        const auto found = _counts.find(name);
        return found == _counts.end() ? 0 : found->second;
    }
    // For calls made in the background: polls up to 200 times at 25 ms, about 5 seconds, and is
    // satisfied by at least the expected number, not exactly that number.
    bool waitForCount(const std::string& name, int expected) const {
        for (int i = 0; i < 200 && count(name) < expected; ++i) {
            std::this_thread::sleep_for(25ms);
        }
        return count(name) >= expected;
    }
    void breakFunction(const std::string& name, bool broken) {
        std::lock_guard lock(_mutex);
        // insert and erase return different types, so both branches are cast to void to make the
        // conditional expression valid.
        broken ? (void)_broken.insert(name) : (void)_broken.erase(name);
    }
    // Must be called before the request it is meant for. It also resets the state of an earlier
    // hold; with _released still true from last time, the next held reply would go through at
    // once.
    void holdNextReply(const std::string& name) {
        std::lock_guard lock(_mutex);
        _holdNext.insert(name);
        _held = 0;
        _released = false;
    }
    // Returns true once the reply has come back from the platform and is being kept, and false if
    // none arrives within 20 seconds.
    bool waitUntilHeld() {
        std::unique_lock lock(_mutex);
        return _changed.wait_for(lock, 20s, [this] { return _held > 0; });
    }
    void release() {
        std::lock_guard lock(_mutex);
        // Stays true until the next holdNextReply, so a release that comes before the waiting
        // thread checks the flag is not lost.
        _released = true;
        _changed.notify_all();
    }

private:
    std::shared_ptr<platform::HttpClient> _inner;
    // Mutable because the const readers, such as count, lock it too.
    mutable std::mutex _mutex;
    std::condition_variable _changed;
    std::map<std::string, int> _counts;
    std::set<std::string> _broken;
    std::set<std::string> _holdNext;
    int _held = 0;
    bool _released = true;
};

// One business with its owner and two employees with PINs, made fresh for each test.
struct Negocio {
    // Must stay the first member: the employee ids below are built from it, and default
    // initialisers run in the order of declaration.
    std::string id = newId();
    std::string owner = "owner-" + newId();
    std::string cajero = id + "-cajero";
    std::string mesero = id + "-mesero";
};

class SupabaseAuthBridgeTest : public ::testing::Test {
protected:
    // _config and _db are built from _platform, so _platform has to be declared before them.
    SupabaseAuthBridgeTest()
        : _platform(test::localPlatform()),
          _config(platform::PlatformConfig::fromEnvText(_platform.envText().toStdString())),
          _db(_platform.databaseUrl.toStdString()) {}

    void SetUp() override {
        _secrets = std::make_shared<platform::FileSecretStore>(_dir.filePath(QStringLiteral("secrets.json")));
        _prefs = std::make_shared<platform::SettingsPreferences>(_dir.filePath(QStringLiteral("prefs.ini")));
        _http = std::make_shared<ObservedHttpClient>(std::make_shared<platform::CurlHttpClient>());
        // The sign-in client has a plain HTTP client of its own, so its requests do not enter the
        // counts, which cover the bridge's calls. It keeps its session in _secrets, where a second
        // client can pick it up.
        _auth = std::make_shared<platform::AuthClient>(std::make_shared<platform::CurlHttpClient>(), _config, _secrets);
        // The bridge's clock, pinned to whole seconds where a test sets it (0: the real clock).
        Clock::setOverride([this] {
            // Read on each call, so a test moves the bridge's time by assigning _now, without
            // making a new bridge.
            const qint64 pinned = _now.load();
            return pinned == 0 ? QDateTime::currentDateTime() : QDateTime::fromSecsSinceEpoch(pinned);
        });
    }

    // The override captures this fixture, so it has to be removed before the fixture is destroyed.
    void TearDown() override { Clock::reset(); }

    // Without the sign-in client the bridge gets a null pointer and depends on the session given
    // by setDevSession.
    std::unique_ptr<SupabaseAuthBridge> makeBridge(bool withAuth = true) {
        auto bridge = std::make_unique<SupabaseAuthBridge>(_http, _config, withAuth ? _auth : nullptr, _secrets);
        // The hooks may run on whichever thread asks for a token, so what they record is guarded
        // by a mutex and read back as copies.
        bridge->setRealtimeAuthHook([this](const std::string& token) {
            std::lock_guard lock(_realtimeMutex);
            _realtimeTokens.push_back(token);
        });
        bridge->setOnForcedLogout([this](const QString& mensaje) {
            std::lock_guard lock(_realtimeMutex);
            _forcedLogouts.push_back(mensaje);
        });
        // init takes up what the settings and secrets hold at this moment. A test about a kept
        // token has to store it before calling makeBridge.
        bridge->init(_prefs);
        return bridge;
    }

    Negocio crearNegocio() {
        Negocio n;
        // Owner and business refer to each other, so the profile goes in without a business, the
        // business follows with its owner, and the update below closes the circle.
        _db.exec("insert into profiles (id, display_name, rol) values ($1, 'Dueña', 'admin')", {n.owner});
        _db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Taquería', $2)", {n.id, n.owner});
        _db.exec("update profiles set id_negocio = $1 where id = $2", {n.id, n.owner});
        // The PINs the tests type: 4321 belongs to the cashier and 8765 to the waiter. Role and
        // PIN go into the employee row, while the profile gets just a name.
        for (const auto& [id, rol, pin] :
             {std::tuple{n.cajero, "cajero", "4321"}, std::tuple{n.mesero, "mesero", "8765"}}) {
            _db.exec("insert into profiles (id, display_name) values ($1, $2)", {id, std::string(rol)});
            _db.exec("insert into empleados_negocio (id, id_negocio, nombre_pos, rol, pin_acceso) values ($1, $2, $3, "
                     "$4, $5)",
                     {id, n.id, std::string(rol), std::string(rol), std::string(pin)});
        }
        return n;
    }

    // A terminal linked to the business, signed in on this device.
    std::string vincularTerminal(const Negocio& n) {
        const std::string uid = "term_" + newId();
        _db.exec("insert into terminales_negocio (id_negocio, nombre, firebase_uid_terminal) values ($1, 'Caja 2', $2)",
                 {n.id, uid});
        // Replaces whoever was signed in on _auth. The terminal's row is already written, so the
        // first mint for this uid can find its business.
        signIn(uid);
        return uid;
    }

    void signIn(const std::string& uid) {
        _auth->signInWithCustomToken(
            _platform.mintToken({{"aud", "korvel-localplatform-custom"}, {"uid", uid}}).toStdString());
    }

    std::vector<std::string> realtimeTokens() {
        std::lock_guard lock(_realtimeMutex);
        return _realtimeTokens;
    }
    std::vector<QString> forcedLogouts() {
        std::lock_guard lock(_realtimeMutex);
        return _forcedLogouts;
    }

    const test::LocalPlatform& _platform;
    platform::PlatformConfig _config;
    // A direct connection, used to arrange rows and to change them behind the bridge's back, such
    // as disabling an employee or revoking a terminal.
    localplatform::PgConnection _db;
    QTemporaryDir _dir;
    std::shared_ptr<platform::FileSecretStore> _secrets;
    std::shared_ptr<platform::SettingsPreferences> _prefs;
    std::shared_ptr<ObservedHttpClient> _http;
    std::shared_ptr<platform::AuthClient> _auth;
    // Atomic because the clock may be read from the threads that ask for tokens while the test
    // sets it.
    std::atomic<qint64> _now = 0;
    std::mutex _realtimeMutex;
    std::vector<std::string> _realtimeTokens;
    std::vector<QString> _forcedLogouts;
};

// The text passed to the forced-logout hook. It is longer than the message in the result of the
// refused PIN login, so the two are compared separately.
const QString kRevocada =
    QStringLiteral("Esta terminal fue revocada por el administrador. Vincula el dispositivo nuevamente.");

TEST_F(SupabaseAuthBridgeTest, StartReusesOnlyAKeptTokenOfTheSameUserAndBusinessWithMoreThanAMinuteLeft) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    struct Case {
        qint64 secondsLeft;
        bool lastUidKept;
        // cachedNegocio is the business the kept token was stored for, and selectedNegocio the one
        // chosen on the device. Either may be absent.
        std::optional<QString> cachedNegocio;
        std::optional<QString> selectedNegocio;
        bool reused;
    };
    const QString id = QString::fromStdString(n.id);
    // In order: one second above the margin, exactly on it, no last user stored, a token for a
    // different business than the selected one, and a token for the same business.
    const Case cases[] = {
        {61, true, std::nullopt, std::nullopt, true},
        {60, true, std::nullopt, std::nullopt, false},
        {3600, false, std::nullopt, std::nullopt, false},
        {3600, true, id, QStringLiteral("otro"), false},
        {3600, true, id, id, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.secondsLeft);
        // The bridge of the previous case wrote its own values; without this they would decide the
        // next case.
        _prefs->clear();
        // This text is not a real token, so getting it back can only mean that the kept one was
        // reused.
        _secrets->write("cached_supa_jwt", "token-guardado");
        // Pins the clock to the same second used for the expiry. With a running clock, 61 seconds
        // left could become 60 before the bridge looks.
        _now = QDateTime::currentSecsSinceEpoch();
        _prefs->setInt(QStringLiteral("cached_supa_jwt_exp"), _now + c.secondsLeft);
        _prefs->setString(QStringLiteral("cached_supa_jwt_uid"), QString::fromStdString(n.owner));
        if (c.lastUidKept) {
            _prefs->setString(QStringLiteral("last_auth_uid"), QString::fromStdString(n.owner));
        }
        if (c.cachedNegocio) {
            _prefs->setString(QStringLiteral("cached_supa_jwt_negocio"), *c.cachedNegocio);
        }
        if (c.selectedNegocio) {
            _prefs->setString(QStringLiteral("id_negocio_seleccionado"), *c.selectedNegocio);
        }
        // The observer lives through all the cases, so a case is judged by the difference from
        // here and not by the total.
        const int before = _http->count("mintsupabasejwt");
        auto bridge = makeBridge();
        const auto token = bridge->getValidJwt();
        ASSERT_TRUE(token.has_value());
        EXPECT_EQ(*token == "token-guardado", c.reused);
        // Reuse has to agree in both ways: the same text came back, and the platform was not
        // asked.
        EXPECT_EQ(_http->count("mintsupabasejwt") == before, c.reused);
    }
}

TEST_F(SupabaseAuthBridgeTest, ATerminalNeverKeepsItsDeviceToken) {
    _prefs->setString(QStringLiteral("last_auth_uid"), QStringLiteral("term_caja"));
    _prefs->setInt(QStringLiteral("cached_supa_jwt_exp"), QDateTime::currentSecsSinceEpoch() + 3600);
    _secrets->write("cached_supa_jwt", "token-guardado");
    // Making the bridge is enough to remove the token and its expiry, even though that token had
    // an hour left.
    auto bridge = makeBridge();
    EXPECT_TRUE(bridge->isTerminalSession());
    EXPECT_FALSE(_secrets->read("cached_supa_jwt").has_value());
    EXPECT_FALSE(_prefs->contains(QStringLiteral("cached_supa_jwt_exp")));

    const Negocio n = crearNegocio();
    // The terminal signs in after the bridge was made; the bridge uses the session the sign-in
    // client has when a token is asked for.
    const std::string uid = vincularTerminal(n);
    const auto token = bridge->getValidJwt();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(claimsOf(*token)["id_terminal"].is_string(), true);
    // Nothing here selected a business: the bridge took it from the terminal's mint, along with
    // the name checked below.
    EXPECT_EQ(bridge->idNegocioSeleccionado(), QString::fromStdString(n.id));
    EXPECT_FALSE(_secrets->read("cached_supa_jwt").has_value());
    EXPECT_EQ(_prefs->getBool(QStringLiteral("is_terminal_session")), true);
    EXPECT_EQ(_prefs->getString(QStringLiteral("terminal_nombre")), QStringLiteral("Caja 2"));
}

TEST_F(SupabaseAuthBridgeTest, ConcurrentCallersShareOneMintKeptOnlyInTheSecretStore) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    bridge->setNegocioSeleccionado(QString::fromStdString(n.id));

    // The first reply waits until every caller has asked, so all of them overlap the one mint.
    _http->holdNextReply("mintsupabasejwt");
    // Raised just before the call into the bridge, so it tells that a caller is about to ask, not
    // that it is already inside.
    std::atomic<int> asked = 0;
    std::vector<std::future<std::optional<std::string>>> callers;
    for (int i = 0; i < 10; ++i) {
        // launch::async forces a thread for each caller. A deferred call would not start until
        // get(), and then no reply would be there to hold.
        callers.push_back(std::async(std::launch::async, [&] {
            ++asked;
            return bridge->getValidJwt();
        }));
    }
    ASSERT_TRUE(_http->waitUntilHeld());
    // Waits up to 200 times 10 ms, 2 seconds, for the ten threads to start.
    for (int i = 0; i < 200 && asked < 10; ++i) {
        std::this_thread::sleep_for(10ms);
    }
    // Gives the last callers time to get from the counter into getValidJwt, where they should join
    // the mint that is still held.
    std::this_thread::sleep_for(100ms);
    _http->release();
    std::set<std::string> tokens;
    for (auto& caller : callers) {
        const auto token = caller.get();
        ASSERT_TRUE(token.has_value());
        tokens.insert(*token);
    }
    // Ten equal tokens leave one entry in the set. Together with the single counted call, this
    // shows that the callers shared one reply.
    ASSERT_EQ(tokens.size(), 1u);
    EXPECT_EQ(_http->count("mintsupabasejwt"), 1);
    const std::string token = *tokens.begin();
    EXPECT_EQ(claimsOf(token)["id_negocio"], n.id);
    EXPECT_EQ(claimsOf(token)["sub"], n.owner);
    EXPECT_EQ(realtimeTokens().back(), token);

    // Kept for the next start, the token itself only in the secret store.
    EXPECT_EQ(_secrets->read("cached_supa_jwt"), token);
    EXPECT_EQ(_prefs->getString(QStringLiteral("cached_supa_jwt_negocio")), QString::fromStdString(n.id));
    _prefs.reset(); // flushes the file
    QFile prefsFile(_dir.filePath(QStringLiteral("prefs.ini")));
    ASSERT_TRUE(prefsFile.open(QIODevice::ReadOnly));
    // Looks for the signature, the part after the last dot. Its base64url characters would stand
    // unchanged in the settings file if the token had been written there.
    EXPECT_FALSE(prefsFile.readAll().contains(QByteArray::fromStdString(token.substr(token.rfind('.') + 1))));
}

TEST_F(SupabaseAuthBridgeTest, DeviceTokenIsRenewedWithSixtySecondsLeftAndARefusedBusinessIsDropped) {
    const Negocio n = crearNegocio();
    const Negocio ajeno = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    // This business belongs to another owner, so the platform refuses it for the signed-in user.
    bridge->setNegocioSeleccionado(QString::fromStdString(ajeno.id));
    const auto token = bridge->getValidJwt();
    ASSERT_TRUE(token.has_value());
    // Not this owner's business: asked once with it, once without, and given the owner's own.
    EXPECT_EQ(_http->count("mintsupabasejwt"), 2);
    EXPECT_EQ(claimsOf(*token)["id_negocio"], n.id);

    const qint64 exp = claimsOf(*token)["exp"].get<qint64>();
    // The margin includes its end. With an expiry of 1000, at 939 there are 61 seconds left and
    // the same token comes back; at 940 there are 60 and a new one is asked for.
    _now = exp - 61;
    EXPECT_EQ(bridge->getValidJwt(), token);
    EXPECT_EQ(_http->count("mintsupabasejwt"), 2);
    _now = exp - 60;
    EXPECT_TRUE(bridge->getValidJwt().has_value());
    // At least one more call: the test does not fix how many requests a renewal takes.
    EXPECT_GE(_http->count("mintsupabasejwt"), 3);
}

TEST_F(SupabaseAuthBridgeTest, AFailedMintIsNotRetriedForFourSeconds) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    _now = start;
    _http->breakFunction("mintsupabasejwt", true);
    EXPECT_FALSE(bridge->getValidJwt().has_value());
    // Recorded and not assumed to be 1, since what matters is that the number stays the same
    // during the pause.
    const int afterFailure = _http->count("mintsupabasejwt");
    _now = start + 3;
    EXPECT_FALSE(bridge->getValidJwt().has_value());
    EXPECT_EQ(_http->count("mintsupabasejwt"), afterFailure);
    // The function works again before the clock moves, so the token at second 4 depends on the
    // pause being over and on nothing else.
    _http->breakFunction("mintsupabasejwt", false);
    _now = start + 4;
    const auto token = bridge->getValidJwt();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(claimsOf(*token)["sub"], n.owner);
}

// The PIN set-up drops the pause so that its store is not refused by a failure seconds before.
TEST_F(SupabaseAuthBridgeTest, ResettingTheBackoffLetsTheNextCallMintAtOnce) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    // The clock stays pinned for the whole test, so the pause cannot run out and only the reset
    // can end it.
    _now = QDateTime::currentSecsSinceEpoch();
    _http->breakFunction("mintsupabasejwt", true);
    EXPECT_FALSE(bridge->getValidJwt().has_value());
    // Restored before the next attempt: the refusal that follows comes from the pause and not from
    // the broken function.
    _http->breakFunction("mintsupabasejwt", false);
    const int afterFailure = _http->count("mintsupabasejwt");
    EXPECT_FALSE(bridge->getValidJwt().has_value()) << "still within the pause";
    EXPECT_EQ(_http->count("mintsupabasejwt"), afterFailure);
    bridge->resetMintBackoff();
    const auto token = bridge->getValidJwt();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(claimsOf(*token)["sub"], n.owner);
}

TEST_F(SupabaseAuthBridgeTest, OperatorTokenWinsWhileFreshAndIsDroppedWhenTheEmployeeIsDisabled) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    const QString id = QString::fromStdString(n.id);
    bridge->setNegocioSeleccionado(id);
    // A device token exists before the PIN login, so the checks below show the operator's token
    // taking its place.
    const auto device = bridge->getValidJwt();
    ASSERT_TRUE(device.has_value());

    const OperadorJwtResult wrong = bridge->mintOperadorJwt(id, {.pin = QStringLiteral("0000")});
    EXPECT_FALSE(wrong.ok);
    EXPECT_EQ(wrong.codigo, QStringLiteral("PIN_INCORRECTO"));
    // A wrong PIN is an answer from the platform and not a network error, so it must not be
    // reported as one.
    EXPECT_FALSE(wrong.esErrorRed);

    // Read after the refused PIN, so the increase by exactly one belongs to the successful login.
    const int version = bridge->authVersion();
    const OperadorJwtResult login = bridge->mintOperadorJwt(id, {.pin = QStringLiteral("4321")});
    ASSERT_TRUE(login.ok) << login.mensaje.value_or(QString()).toStdString();
    EXPECT_EQ(login.rolApp, QStringLiteral("cajero"));
    ASSERT_TRUE(login.empleado.has_value());
    EXPECT_EQ((*login.empleado)["id"], n.cajero);
    // The employee's data comes back without the PIN.
    EXPECT_FALSE(login.empleado->contains("pin_acceso"));
    EXPECT_EQ(bridge->authVersion(), version + 1);
    const auto operador = bridge->getValidJwt();
    ASSERT_TRUE(operador.has_value());
    EXPECT_EQ(claimsOf(*operador)["id_empleado"], n.cajero);
    EXPECT_EQ(realtimeTokens().back(), *operador);

    // Renewed with the refresh token once 90 s or less are left.
    const qint64 exp = claimsOf(*operador)["exp"].get<qint64>();
    // With 91 seconds left the token is kept, and the count of 2 is the wrong PIN plus the right
    // one. With 90 left the renewal makes the third call. This margin is wider than the device
    // token's 60 seconds.
    _now = exp - 91;
    EXPECT_EQ(bridge->getValidJwt(), operador);
    EXPECT_EQ(_http->count("mintoperadorjwt"), 2);
    _now = exp - 90;
    const auto renewed = bridge->getValidJwt();
    EXPECT_EQ(_http->count("mintoperadorjwt"), 3);
    ASSERT_TRUE(renewed.has_value());
    EXPECT_EQ(claimsOf(*renewed)["id_empleado"], n.cajero);

    // A renewal refused because the employee was disabled ends the operator session.
    _db.exec("update empleados_negocio set estado_acceso = false where id = $1", {n.cajero});
    // Taken after the row was disabled but before the next request: the bridge does not learn of
    // the change until it tries to renew.
    const int beforeDrop = bridge->authVersion();
    // With 30 seconds left the token has not expired, but it is within the margin, so the bridge
    // tries to renew it and meets the refusal.
    _now = claimsOf(*renewed)["exp"].get<qint64>() - 30;
    const auto after = bridge->getValidJwt();
    EXPECT_FALSE(bridge->hasOperadorJwt());
    EXPECT_GT(bridge->authVersion(), beforeDrop);
    ASSERT_TRUE(after.has_value());
    // The same call that lost the operator answers with the device's token for the owner, so the
    // caller is not left without one.
    EXPECT_EQ(claimsOf(*after)["sub"], n.owner);
    EXPECT_FALSE(claimsOf(*after).contains("id_empleado"));
}

TEST_F(SupabaseAuthBridgeTest, AFleetOperatorsTokenIsRenewedForTheFleetAndNeverFallsBackToTheManagers) {
    const std::string gerente = "gerente-" + newId();
    const std::string flotilla = newId();
    const std::string operador = newId();
    _db.exec("insert into profiles (id, display_name, rol) values ($1, 'Gerente', 'fleet_manager')", {gerente});
    _db.exec("insert into flotillas (id, id_administrador, nombre) values ($1, $2, 'Rayo')", {flotilla, gerente});
    _db.exec("insert into operadores_flotilla (id, id_flotilla, nombre, pin_acceso) values ($1, $2, 'Ana', '246813')",
             {operador, flotilla});
    signIn(gerente);
    auto bridge = makeBridge();
    // Shows that the manager can get a token here. The empty answers further down are therefore a
    // refusal to use it and not a missing session.
    const auto device = bridge->getValidJwt();
    ASSERT_TRUE(device.has_value());
    const QString id = QString::fromStdString(flotilla);
    // No business id is given: the fleet id in the login says where the PIN belongs.
    EXPECT_FALSE(bridge->mintOperadorJwt({}, {.pin = QStringLiteral("000000"), .idFlotilla = id}).ok);
    const OperadorJwtResult login = bridge->mintOperadorJwt({}, {.pin = QStringLiteral("246813"), .idFlotilla = id});
    ASSERT_TRUE(login.ok) << login.mensaje.value_or(QString()).toStdString();
    const auto token = bridge->getValidJwt();
    ASSERT_TRUE(token.has_value());
    // The subject is still the manager. The operator is told apart by a claim of its own, which is
    // the one to check after a renewal.
    EXPECT_EQ(claimsOf(*token)["sub"], gerente);
    EXPECT_EQ(claimsOf(*token)["id_operador_flotilla"], operador);

    // Renewed for the fleet (no business is selected).
    _now = claimsOf(*token)["exp"].get<qint64>() - 90;
    const auto renewed = bridge->getValidJwt();
    ASSERT_TRUE(renewed.has_value());
    EXPECT_EQ(claimsOf(*renewed)["id_operador_flotilla"], operador);

    // Switched off: no token at all, not the manager's, until the operator signs out.
    _db.exec("update operadores_flotilla set activo = false where id = $1", {operador});
    // Inside the renewal margin again, so the next call has to ask the platform and is refused.
    _now = claimsOf(*renewed)["exp"].get<qint64>() - 30;
    EXPECT_FALSE(bridge->getValidJwt().has_value());
    EXPECT_FALSE(bridge->hasOperadorJwt());
    // Asked a second time because the operator token is already gone by now: the bridge must
    // remember that a fleet operator was working here and still not hand out the manager's token.
    EXPECT_FALSE(bridge->getValidJwt().has_value());
    // An explicit sign-out lifts that block, and the manager's token is available again.
    bridge->clearOperadorJwt();
    const auto manager = bridge->getValidJwt();
    ASSERT_TRUE(manager.has_value());
    EXPECT_FALSE(claimsOf(*manager).contains("id_operador_flotilla"));
}

TEST_F(SupabaseAuthBridgeTest, RepeatedWrongPinsAreRateLimitedWithTheSecondsToWait) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    const QString id = QString::fromStdString(n.id);
    OperadorJwtResult last;
    // The loop keeps the last reply: the fifth wrong PIN is the one answered with the block.
    for (int i = 0; i < 5; ++i) {
        last = bridge->mintOperadorJwt(id, {.pin = QStringLiteral("1111")});
    }
    EXPECT_EQ(last.codigo, QStringLiteral("RATE_LIMIT_BLOQUEADO"));
    EXPECT_EQ(last.retryAfterSeconds, 180);
    EXPECT_EQ(last.mensaje, QStringLiteral("Demasiados intentos fallidos. Espera un momento."));
    // The right PIN is refused too while the block lasts.
    const OperadorJwtResult blocked = bridge->mintOperadorJwt(id, {.pin = QStringLiteral("4321")});
    EXPECT_EQ(blocked.codigo, QStringLiteral("RATE_LIMIT_BLOQUEADO"));
    ASSERT_TRUE(blocked.retryAfterSeconds.has_value());
    // The wait counts down from 180, so the exact number depends on the time between the two
    // calls. Anything above 170 leaves room for about ten seconds.
    EXPECT_GT(*blocked.retryAfterSeconds, 170);
    EXPECT_FALSE(bridge->hasOperadorJwt());
}

TEST_F(SupabaseAuthBridgeTest, ARevokedTerminalIsSignedOutFromEveryMint) {
    const Negocio n = crearNegocio();
    const std::string uid = vincularTerminal(n);
    auto bridge = makeBridge();
    const QString id = QString::fromStdString(n.id);
    // Both kinds of token are obtained once before the revocation, so the later refusals come from
    // the changed row.
    ASSERT_TRUE(bridge->getValidJwt().has_value());
    ASSERT_TRUE(bridge->mintOperadorJwt(id, {.pin = QStringLiteral("4321")}).ok);

    // The operator's logout on a terminal is told to the platform in the background.
    bridge->clearOperadorJwt();
    // The bridge does not wait for this request, so the test polls for it, while the operator's
    // token must be gone as soon as clearOperadorJwt has returned.
    EXPECT_TRUE(_http->waitForCount("logoutoperadorterminal", 1));
    EXPECT_FALSE(bridge->hasOperadorJwt());

    _db.exec("update terminales_negocio set revocada = true where firebase_uid_terminal = $1", {uid});
    // The PIN is correct; the refusal is about the terminal, and it also signs the device out.
    const OperadorJwtResult refused = bridge->mintOperadorJwt(id, {.pin = QStringLiteral("4321")});
    EXPECT_EQ(refused.codigo, QStringLiteral("TERMINAL_REVOCADA"));
    EXPECT_EQ(refused.mensaje, QStringLiteral("Esta terminal fue revocada por el administrador."));
    EXPECT_EQ(forcedLogouts(), std::vector<QString>{kRevocada});
    // The selected business is forgotten both in memory and in the settings, so a restart does not
    // bring it back.
    EXPECT_FALSE(bridge->idNegocioSeleccionado().has_value());
    EXPECT_FALSE(_prefs->contains(QStringLiteral("id_negocio_seleccionado")));

    // The device mint sees it too and hands out nothing.
    EXPECT_FALSE(bridge->getValidJwt().has_value());
    // The hook runs once for each refused mint, the operator's and the device's. Code attached to
    // it has to cope with being called again.
    EXPECT_EQ(forcedLogouts().size(), 2u);
}

TEST_F(SupabaseAuthBridgeTest, AnOperatorReplyOvertakenByALogoutOrANewerLoginIsDropped) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    const QString id = QString::fromStdString(n.id);
    bridge->setNegocioSeleccionado(id);

    // Logout while the reply is on its way.
    _http->holdNextReply("mintoperadorjwt");
    // Runs on its own thread because the held reply blocks its caller. The platform has accepted
    // the PIN by then, so a bridge that did not notice the logout would install this operator.
    auto late =
        std::async(std::launch::async, [&] { return bridge->mintOperadorJwt(id, {.pin = QStringLiteral("4321")}); });
    // The logout must come after the request has been answered. Without this wait it could run
    // before the login started, and there would be nothing to overtake.
    ASSERT_TRUE(_http->waitUntilHeld());
    bridge->clearOperadorJwt();
    _http->release();
    const OperadorJwtResult dropped = late.get();
    EXPECT_FALSE(dropped.ok);
    EXPECT_EQ(dropped.codigo, QStringLiteral("SESION_OPERADOR_CAMBIADA"));
    EXPECT_FALSE(bridge->hasOperadorJwt());
    // With the late reply dropped, the token is the device's and names no employee.
    EXPECT_FALSE(claimsOf(*bridge->getValidJwt()).contains("id_empleado"));

    // A newer PIN login that answers first keeps its operator.
    _http->holdNextReply("mintoperadorjwt");
    auto older =
        std::async(std::launch::async, [&] { return bridge->mintOperadorJwt(id, {.pin = QStringLiteral("4321")}); });
    ASSERT_TRUE(_http->waitUntilHeld());
    // The hold was used up by the older login, so this one is answered at once although it started
    // later.
    const OperadorJwtResult newer = bridge->mintOperadorJwt(id, {.pin = QStringLiteral("8765")});
    ASSERT_TRUE(newer.ok);
    _http->release();
    // The older reply arrives last but does not replace the newer operator: the order of the
    // logins counts, not the order of the replies.
    EXPECT_EQ(older.get().codigo, QStringLiteral("SESION_OPERADOR_CAMBIADA"));
    EXPECT_EQ(claimsOf(*bridge->getValidJwt())["id_empleado"], n.mesero);
}

TEST_F(SupabaseAuthBridgeTest, SwitchingBusinessKeepsTheDesktopSignInAndMintsForTheNewOne) {
    const Negocio n = crearNegocio();
    const std::string sucursal = newId();
    // A second business of the same owner, so the switch is one the platform grants.
    _db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Sucursal Norte', $2)", {sucursal, n.owner});
    auto bridge = makeBridge(false); // no sign-in client: the desktop sign-in is the only session
    bridge->setNegocioSeleccionado(QString::fromStdString(n.id));
    const std::string desktopJwt =
        _platform.mintBackendToken(QString::fromStdString(n.owner), QString::fromStdString(n.id)).toStdString();
    // The session comes with a ready backend token for the selected business, and the bridge hands
    // it out unchanged without a mint.
    bridge->setDevSession(_platform.mintIdToken(QString::fromStdString(n.owner)).toStdString(), desktopJwt,
                          "refresh-escritorio", QString::fromStdString(n.owner));
    EXPECT_EQ(bridge->getValidJwt(), desktopJwt);
    EXPECT_EQ(_http->count("mintsupabasejwt"), 0);

    // The token in hand names the first business and no longer fits, so the next request has to
    // mint one. The sign-in itself stays, as the unchanged subject shows.
    bridge->setNegocioSeleccionado(QString::fromStdString(sucursal));
    const auto token = bridge->getValidJwt();
    ASSERT_TRUE(token.has_value());
    EXPECT_EQ(claimsOf(*token)["id_negocio"], sucursal);
    EXPECT_EQ(claimsOf(*token)["sub"], n.owner);
    EXPECT_EQ(_http->count("mintsupabasejwt"), 1);
    EXPECT_EQ(realtimeTokens().back(), *token);
    // The minted token is kept for the following calls.
    EXPECT_EQ(bridge->getValidJwt(), token);

    bridge->clearDevSession();
    // There is no sign-in client to fall back on, so nothing is left to mint with.
    EXPECT_FALSE(bridge->getValidJwt().has_value());
}

TEST_F(SupabaseAuthBridgeTest, BackendCallsCarryTheBridgeTokenAndTheStaffVerifiersCheckPinsOffline) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    auto bridge = makeBridge();
    const QString id = QString::fromStdString(n.id);
    bridge->setNegocioSeleccionado(id);
    // The backend client asks the bridge for a token through this callback and sends its requests
    // over its own HTTP client, so the count below shows the mint and not the query. The bridge is
    // held by reference and has to outlive it.
    platform::BackendClient backend(std::make_shared<platform::CurlHttpClient>(), _config.supabaseUrl,
                                    _config.supabaseAnonKey, [&bridge] { return bridge->getValidJwt(); });
    const Json staff = backend.rpc("fn_listar_empleados_pos", {{"p_id_negocio", n.id}});
    ASSERT_TRUE(staff.is_array());
    ASSERT_EQ(staff.size(), 2u);
    EXPECT_EQ(_http->count("mintsupabasejwt"), 1);

    std::vector<domain::Empleado> empleados;
    for (const Json& row : staff) {
        // Id and verifier are all the offline check needs, so the other fields keep their
        // defaults.
        domain::Empleado empleado;
        empleado.id = json::requiredText(row, "id");
        empleado.offlinePinVerifier = json::optText(row, "offline_pin_verifier");
        empleados.push_back(empleado);
    }
    // The order of the rows is not assumed: with two employees, if the first is not the cashier,
    // the last is.
    const domain::Empleado& cajero =
        empleados.front().id == QString::fromStdString(n.cajero) ? empleados.front() : empleados.back();
    EXPECT_TRUE(PinHashHelper::verifyOfflineVerifier(cajero.offlinePinVerifier, QStringLiteral("4321")));
    EXPECT_FALSE(PinHashHelper::verifyOfflineVerifier(cajero.offlinePinVerifier, QStringLiteral("8765")));

    std::vector<VerificadorPinEmpleado> verificadores;
    for (const domain::Empleado& empleado : empleados) {
        verificadores.push_back({empleado.id, empleado.offlinePinVerifier});
    }
    OfflinePinVerifiers verifiers(_secrets);
    verifiers.guardar(id, verificadores);
    // The space after the PIN is ignored.
    EXPECT_TRUE(verifiers.verificarPin(id, cajero.id, QStringLiteral("4321 ")));
    EXPECT_FALSE(verifiers.verificarPin(id, cajero.id, QStringLiteral("4322")));
    // Verifiers are kept per business: the right employee and PIN under another business id find
    // nothing.
    EXPECT_FALSE(verifiers.verificarPin(QStringLiteral("otro"), cajero.id, QStringLiteral("4321")));
    EXPECT_TRUE(verifiers.verificarPin(id, QString::fromStdString(n.mesero), QStringLiteral("8765")));
    // The reverse search: given a PIN alone, it finds the employee it belongs to, or nothing when
    // no verifier matches.
    EXPECT_EQ(verifiers.empleadoDelPin(id, QStringLiteral("8765")), QString::fromStdString(n.mesero));
    EXPECT_EQ(verifiers.empleadoDelPin(id, QStringLiteral("8766")), std::nullopt);
    // The staff changes after those PINs: the waiter leaves, and what was read before no longer answers for him.
    verifiers.guardar(id, {{cajero.id, cajero.offlinePinVerifier}});
    // guardar replaces the business's whole list and does not add to it. An employee left out of
    // the new list stops matching, even though this PIN was found a moment ago.
    EXPECT_EQ(verifiers.empleadoDelPin(id, QStringLiteral("8765")), std::nullopt);
    EXPECT_EQ(verifiers.empleadoDelPin(id, QStringLiteral("4321")), cajero.id);
    // The file that holds the secrets must not be readable by the group or by other users; the
    // mask keeps those two bits and both have to be off.
    EXPECT_EQ(QFile::permissions(_secrets->path()) & (QFile::ReadGroup | QFile::ReadOther), QFile::Permissions());
    verifiers.borrar(id);
    EXPECT_FALSE(verifiers.verificarPin(id, cajero.id, QStringLiteral("4321")));
}

TEST_F(SupabaseAuthBridgeTest, ADeviceRestartedWithoutTheNetworkIsOfflineNotSignedOut) {
    const Negocio n = crearNegocio();
    signIn(n.owner);
    // The next start takes the kept session up, and its first ID token needs the token service, out of reach.
    platform::PlatformConfig sinRed = _config;
    // Only the address of the token service changes. The cloud functions could still be reached,
    // so the failure below comes from the missing ID token.
    sinRed.firebaseSecureTokenUrl = "http://127.0.0.1:9";
    // Shares _secrets with the client that signed in, which is how restoreSession finds the kept
    // session without a new sign-in.
    auto reiniciado =
        std::make_shared<platform::AuthClient>(std::make_shared<platform::CurlHttpClient>(), sinRed, _secrets);
    ASSERT_TRUE(reiniciado->restoreSession());
    SupabaseAuthBridge bridge(_http, sinRed, reiniciado, _secrets);
    bridge.init(_prefs);
    OperadorLogin login;
    login.pin = QStringLiteral("4321");
    const OperadorJwtResult offline = bridge.mintOperadorJwt(QString::fromStdString(n.id), login);
    EXPECT_FALSE(offline.ok);
    EXPECT_EQ(offline.codigo, QStringLiteral("NETWORK_ERROR"));
    EXPECT_TRUE(offline.esErrorRed) << "the PIN login falls back to the offline verifiers";
    // Without an ID token the bridge does not send the login at all.
    EXPECT_EQ(_http->count("mintoperadorjwt"), 0);

    // Signed out, there is no device session at all.
    reiniciado->signOut();
    // The same call now gets a different answer: with no session, the failure is not a network
    // error, so it must not look like a reason to check the PIN offline.
    const OperadorJwtResult sinSesion = bridge.mintOperadorJwt(QString::fromStdString(n.id), login);
    EXPECT_EQ(sinSesion.codigo, QStringLiteral("UNAUTHENTICATED"));
    EXPECT_EQ(sinSesion.mensaje, QStringLiteral("Sesión de dispositivo no disponible."));
    EXPECT_FALSE(sinSesion.esErrorRed);
}

} // namespace
} // namespace korvel::core
