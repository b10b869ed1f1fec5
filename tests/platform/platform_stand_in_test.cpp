// The realtime, sign-in and upload clients against the stand-in: a listener that outlives a restart of
// the server, an ID token renewed before it expires, and a file stored through a presigned upload.

#include "app/core/json/json.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/auth/jwt_claims.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/platform/secrets/file_secret_store.h"
#include "app/platform/upload/presigned_upload.h"
#include "localplatform/server/pg_connection.h"
#include "tests/platform/support/collector.h"
#include "tests/platform/support/scripted_http_server.h"
#include "tests/support/local_platform.h"
#include "tests/support/test_paths.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <thread>

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

using korvel::core::json::Json;
using namespace korvel::platform;
using korvel::test::Collector;
using namespace std::chrono_literals;

namespace {

// Drives the platform clients over HTTP against running server processes and real database rows,
// with no scripted replies. Tests that stop or kill something start a process of their own, so the
// shared fixture server stays up for the others. Fresh ids keep the rows and tree nodes of
// different tests and repeated runs apart. Access to the realtime tree needs two things to agree,
// a token for a uid and a business row linked to that uid, so a test prepares both before it
// writes. Listener results arrive asynchronously and are awaited with deadlines.
std::string newId() {
    return QUuid::createUuid().toString(QUuid::Id128).toStdString();
}

// A business of the fixture's database that `uid` may reach in the realtime tree (its owner, or its
// terminal when `terminal` is set).
std::string businessFor(const std::string& uid, bool terminal = false) {
    // A new business per call gives the caller an empty node in the tree, even when the same uid
    // comes back.
    const std::string negocio = "neg-" + newId();
    korvel::localplatform::PgConnection db(korvel::test::localPlatform().databaseUrl.toStdString());
    // The profile may exist from an earlier call with the same uid, and the conflict clause turns
    // that into a no-op. For a terminal the owner is a different id: uid "term_1" gets the owner
    // "owner-term_1", so access can come from the terminal row alone and not from ownership.
    db.exec("insert into profiles (id) values ($1) on conflict do nothing", {terminal ? "owner-" + uid : uid});
    db.exec("insert into negocios (id, nombre, id_profile) values ($1, 'Tiempo real', $2)",
            {negocio, terminal ? "owner-" + uid : uid});
    if (terminal) {
        // Goes last because it names the business inserted just above.
        db.exec("insert into terminales_negocio (id_negocio, firebase_uid_terminal) values ($1, $2)", {negocio, uid});
    }
    return negocio;
}

// Goes through the same env-text parser as a configuration given as text, so the client addresses
// come from the running fixture and are not repeated here.
PlatformConfig standInConfig() {
    return PlatformConfig::fromEnvText(korvel::test::localPlatform().envText().toStdString());
}

// A second stand-in server of its own (sharing the fixture's database and secret) that a test may stop
// and start again on the same port and data folder, as a restarting server would.
class RestartableServer {
public:
    // The port is picked once and kept for the life of the object. A client that holds
    // databaseUrl() can therefore reconnect after a restart without being told a new address.
    RestartableServer() : _port(korvel::test::freeLoopbackPort()) {
        QFile config(_folder.filePath(QStringLiteral("platform.conf")));
        if (config.open(QIODevice::WriteOnly)) {
            // Permissions are narrowed to the owner before the secret is written, so the file does
            // not hold it under wider ones. The secret is the fixture's, which is why tokens
            // minted by localPlatform() are accepted here too.
            config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
            config.write("jwt_secret = " + korvel::test::localPlatform().jwtSecret.toUtf8() + "\n");
        }
    }
    ~RestartableServer() { stop(); }
    RestartableServer(const RestartableServer&) = delete;
    RestartableServer& operator=(const RestartableServer&) = delete;

    // Returns true once the server has written its ready file, and false if the process cannot
    // start, exits early or takes longer than 30 seconds. Call it again only after stop() or
    // killHard(), since it replaces the process object and uses the same port.
    bool start() {
        const QString ready = _folder.filePath(QStringLiteral("ready.json"));
        // A ready file left by the previous run would end the wait below at once, before the new
        // process listens.
        QFile::remove(ready);
        _process = std::make_unique<QProcess>();
        // Append mode keeps the output of the run before a restart in the same log as the run
        // after it.
        _process->setStandardOutputFile(_folder.filePath(QStringLiteral("server.log")), QIODevice::Append);
        _process->setStandardErrorFile(_folder.filePath(QStringLiteral("server.log")), QIODevice::Append);
        _process->start(korvel::test::binDir() + QStringLiteral("/korvel_localplatform"),
                        {QStringLiteral("--config"), _folder.filePath(QStringLiteral("platform.conf")),
                         QStringLiteral("--port"), QString::number(_port), QStringLiteral("--database-url"),
                         korvel::test::localPlatform().databaseUrl, QStringLiteral("--data-dir"),
                         _folder.filePath(QStringLiteral("data")), QStringLiteral("--ready-file"), ready});
        if (!_process->waitForStarted(10000)) {
            return false;
        }
        const QDeadlineTimer deadline(30000);
        while (!QFile::exists(ready)) {
            // The 20 ms wait is both the polling pause and the check for an early exit, so a
            // server that dies during start-up fails the test without using up the full 30
            // seconds.
            if (deadline.hasExpired() || _process->waitForFinished(20)) {
                return false;
            }
        }
        return true;
    }

    // As a power cut or an out-of-memory kill would: no chance to save anything.
    void killHard() {
        // The state check makes this harmless before the first start() and after the process has
        // ended, so the destructor can still call stop() afterwards.
        if (_process && _process->state() != QProcess::NotRunning) {
            _process->kill();
            _process->waitForFinished(5000);
        }
    }

    // Asks the process to end and gives it 10 seconds to finish its own shutdown, then kills it.
    // Waiting for the exit matters because the next start() needs the same port and data folder.
    void stop() {
        if (_process && _process->state() != QProcess::NotRunning) {
            _process->terminate();
            if (!_process->waitForFinished(10000)) {
                _process->kill();
                _process->waitForFinished(5000);
            }
        }
    }

    std::string databaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/rtdb"; }

private:
    // Declared before the process so that it is destroyed after it: the data folder, log and ready
    // file outlast the server that uses them.
    QTemporaryDir _folder;
    quint16 _port;
    std::unique_ptr<QProcess> _process;
};

TEST(RealtimeStandIn, AListenerKeepsItsCopyThroughPutPatchAndAServerRestart) {
    RestartableServer server;
    ASSERT_TRUE(server.start());
    const std::string token = korvel::test::localPlatform().mintIdToken(QStringLiteral("uid-rt")).toStdString();
    // The provider ignores the force flag and hands out one fixed token, so this test depends on
    // that token staying valid across the restart.
    RealtimeDatabase db(std::make_shared<CurlHttpClient>(), server.databaseUrl(),
                        [token](bool) { return std::optional<std::string>(token); });
    const std::string node = "negocios/" + businessFor("uid-rt") + "/kds/v1";
    // Written before any listener exists, so the first value delivered already carries the folio
    // checked below.
    db.set(node, {{"folio", "12"}, {"items", {{"l1", {{"preparado", false}}}}}});

    Collector<Json> values;
    Collector<Json> connection;
    ListenOptions options;
    // Short backoff bounds keep the retries frequent while the server is down, so the reconnection
    // fits well within the 15 second waits.
    options.initialBackoff = 100ms;
    options.maxBackoff = 400ms;
    auto live = db.listen(RealtimeDatabase::kConnectedPath, connection.callback());
    auto subscription = db.listen(node, values.callback(), {}, options);
    ASSERT_TRUE(values.waitForCount(1, 10s));
    EXPECT_EQ(values.values().back()["folio"], "12");

    // Keys with slashes address nested nodes. This patch changes items/l1/preparado and adds
    // entregado, and leaves folio as it was.
    db.update(node, {{"items/l1/preparado", true}, {"entregado", true}});
    ASSERT_TRUE(values.waitFor([](const auto& seen) { return seen.back().value("entregado", false); }, 10s));
    EXPECT_EQ(values.values().back()["items"]["l1"]["preparado"], true);

    server.stop();
    // The loss must be seen before the server starts again. Otherwise the wait for true further
    // down could be met by the state from before the stop.
    ASSERT_TRUE(connection.waitFor([](const auto& seen) { return seen.back() == false; }, 10s));
    ASSERT_TRUE(server.start());
    ASSERT_TRUE(connection.waitFor([](const auto& seen) { return seen.back() == true; }, 15s));
    // Writes one child and not the whole node, so folio and items in the final value cannot come
    // from this write.
    db.set(node + "/mesa", "Terraza 4");
    ASSERT_TRUE(values.waitFor([](const auto& seen) { return seen.back().contains("mesa"); }, 15s));
    // One snapshot serves the three checks, so a value arriving in between cannot mix two states.
    const Json last = values.values().back();
    EXPECT_EQ(last["mesa"], "Terraza 4");
    EXPECT_EQ(last["folio"], "12") << "the value saved before the restart is still there";
    EXPECT_EQ(last["items"]["l1"]["preparado"], true);
}

TEST(RealtimeStandIn, NoAcknowledgedWriteIsLostWhenTheServerIsKilled) {
    RestartableServer server;
    ASSERT_TRUE(server.start());
    const std::string token = korvel::test::localPlatform().mintIdToken(QStringLiteral("uid-crash")).toStdString();
    const std::string node = server.databaseUrl() + "/negocios/" + businessFor("uid-crash") + "/kds/";
    auto http = std::make_shared<CurlHttpClient>();
    // A writer in another thread counts the writes the server acknowledged until the server dies under it.
    std::atomic<int> acknowledged = 0;
    // Stops at the first reply other than 200 or the first transport error, which is how it
    // notices the kill. The limit of 5000 keeps it from running on if the kill never comes.
    std::thread writer([&] {
        for (int i = 0; i < 5000; ++i) {
            HttpRequest put;
            put.method = HttpMethod::Put;
            put.url = node + "w" + std::to_string(i) + ".json?auth=" + token;
            put.body = std::to_string(i);
            try {
                if (http->send(put).status != 200) {
                    return;
                }
            } catch (const std::exception&) {
                return;
            }
            // Stored after the 200 reply, so a count of n means that w0 to w(n-1) were
            // acknowledged. If the server dies while w300 is in flight, the count stays 300 and
            // w300 is not checked, whether or not it was kept.
            acknowledged = i + 1;
        }
    });
    const QDeadlineTimer enough(10000);
    // Lets a few hundred writes through so the kill lands in a busy stretch. A slow machine goes
    // on after 10 seconds with fewer, and the check for a count above zero rejects an empty run.
    while (acknowledged < 300 && !enough.hasExpired()) {
        QThread::msleep(5);
    }
    // The kill comes before the join, because the writer would otherwise carry on towards its
    // limit. The count is read after the join, when it can no longer change.
    server.killHard();
    writer.join();
    const int count = acknowledged;
    ASSERT_GT(count, 0);
    ASSERT_TRUE(server.start());
    HttpRequest get;
    // Drops the trailing slash of node to read the parent, which returns all the written children
    // in one object.
    get.url = node.substr(0, node.size() - 1) + ".json?auth=" + token;
    const Json kept = Json::parse(http->send(get).body);
    for (int i = 0; i < count; ++i) {
        // The default of -1 equals no index, so a missing child fails just as a wrong value does.
        ASSERT_EQ(kept.value(std::string("w").append(std::to_string(i)), -1), i)
            << "acknowledged write " << i << " of " << count;
    }
}

// A stand-in with a database cluster of its own, whose database server a test may kill.
TEST(DatabaseStandIn, ADeadDatabaseIsReportedWithoutItsAddressAndStartedAgain) {
    QTemporaryDir folder;
    // The database server runs as another user when we are root: it must be able to pass through.
    QFile::setPermissions(folder.path(),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    QFile config(folder.filePath(QStringLiteral("platform.conf")));
    ASSERT_TRUE(config.open(QIODevice::WriteOnly));
    config.write("jwt_secret = " + korvel::test::localPlatform().jwtSecret.toUtf8() + "\n");
    // Closing flushes the buffered secret to disk before the server process reads the file.
    config.close();
    const QString ready = folder.filePath(QStringLiteral("ready.json"));
    QProcess server;
    server.setStandardOutputFile(folder.filePath(QStringLiteral("server.log")));
    server.setStandardErrorFile(folder.filePath(QStringLiteral("server.log")));
    // Port 0 lets the system choose a free port, and the ready file reports which one it was. This
    // server has its own cluster folder, so killing its database does not touch the one that the
    // fixture shares.
    server.start(korvel::test::binDir() + QStringLiteral("/korvel_localplatform"),
                 {QStringLiteral("--config"), config.fileName(), QStringLiteral("--port"), QStringLiteral("0"),
                  QStringLiteral("--cluster-dir"), folder.filePath(QStringLiteral("pg")), QStringLiteral("--data-dir"),
                  folder.filePath(QStringLiteral("data")), QStringLiteral("--migrations"),
                  korvel::test::sourceDir() + QStringLiteral("/localplatform/sql"), QStringLiteral("--ready-file"),
                  ready, QStringLiteral("--fast-unsafe-durability")});
    const QDeadlineTimer started(60000);
    // Ends when the ready file appears, the time runs out or the process exits. The empty body is
    // enough, since waitForFinished(50) does the pausing.
    while (!QFile::exists(ready) && !started.hasExpired() && !server.waitForFinished(50)) {
    }
    QFile readyFile(ready);
    ASSERT_TRUE(readyFile.open(QIODevice::ReadOnly));
    const Json readyJson = Json::parse(readyFile.readAll().toStdString());
    const std::string base = "http://127.0.0.1:" + std::to_string(readyJson["port"].get<int>());
    auto http = std::make_shared<CurlHttpClient>();
    // Sends the key in both headers when one is given. The health check is called without a key.
    const auto get = [&](const std::string& path, const std::string& bearer = {}) {
        HttpRequest request;
        request.url = base + path;
        request.timeout = 10s;
        if (!bearer.empty()) {
            request.headers = {{"apikey", bearer}, {"Authorization", "Bearer " + bearer}};
        }
        return http->send(request);
    };
    EXPECT_EQ(get("/health").status, 200);

    QFile pidFile(folder.filePath(QStringLiteral("pg/pgdata/postmaster.pid")));
    ASSERT_TRUE(pidFile.open(QIODevice::ReadOnly));
    // The first line of postmaster.pid is the process id of the main PostgreSQL process.
    const pid_t postgres = static_cast<pid_t>(pidFile.readLine().trimmed().toLongLong());
    // Guards the signal that follows: kill() with 0 or a negative number addresses process groups,
    // which could include the test itself.
    ASSERT_GT(postgres, 0);
    ::kill(postgres, SIGKILL);

    const std::string anon = readyJson["anon_key"].get<std::string>();
    bool sawUnavailable = false;
    bool healthy = false;
    std::string last;
    const QDeadlineTimer repaired(60000);
    while (!healthy && !repaired.hasExpired()) {
        const HttpResponse read = get("/rest/v1/versiones_app?select=id", anon);
        // During the outage a read may succeed or answer 503. Any other status fails the test,
        // even if the database recovers later.
        EXPECT_TRUE(read.status == 200 || read.status == 503) << read.status << " " << read.body;
        if (read.status == 503) {
            sawUnavailable = true;
            EXPECT_EQ(read.body.find("127.0.0.1"), std::string::npos) << read.body;
            EXPECT_EQ(Json::parse(read.body).value("code", ""), "PGRST001");
        }
        const HttpResponse health = get("/health");
        // Both answers must be 200 in the same round, so a recovered read with a failing health
        // check keeps the loop going.
        healthy = read.status == 200 && health.status == 200;
        last = std::to_string(read.status) + " " + read.body.substr(0, 200) + " / " + std::to_string(health.status);
        QThread::msleep(100);
    }
    // Whether a request falls in the gap before the restart depends on timing; one that does gets 503.
    if (sawUnavailable) {
        SUCCEED() << "a request met the database down";
    }
    QFile postgresLog(folder.filePath(QStringLiteral("pg/postgres.log")));
    postgresLog.open(QIODevice::ReadOnly);
    EXPECT_TRUE(healthy) << "the database is started again and served; last: " << last << "\n"
                         << postgresLog.readAll().right(3000).toStdString();
    server.terminate();
    server.waitForFinished(15000);
}

TEST(SignInStandIn, TheIdTokenIsRenewedBeforeItExpires) {
    const auto config = standInConfig();
    QTemporaryDir folder;
    auto secrets = std::make_shared<FileSecretStore>(folder.filePath(QStringLiteral("secrets.json")));
    AuthClient auth(std::make_shared<CurlHttpClient>(), config, secrets);
    std::atomic<long long> shift = 0;
    // Moves the client's clock and leaves the server's alone, so the client can be brought near
    // the expiry without waiting.
    auth.setClock([&shift] { return std::chrono::system_clock::now() + std::chrono::seconds(shift.load()); });

    const std::string uid = "term_" + newId();
    const QString custom =
        korvel::test::localPlatform().mintToken({{"aud", "korvel-localplatform-custom"}, {"uid", uid}});
    EXPECT_EQ(auth.signInWithCustomToken(custom.toStdString()).uid, uid);
    const auto first = auth.idToken();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(auth.idToken(), first) << "a fresh token is reused";

    // The server's clock is not shifted, so the new expiry is later only by the real time that has
    // passed. Without a pause of over a second both tokens could carry the same whole-second
    // expiry, and the comparison below would fail.
    QThread::msleep(1100); // the renewed token gets a later issue time
    shift = 3600 - 200;    // less than five minutes left on the device's clock
    const auto renewed = auth.idToken();
    ASSERT_TRUE(renewed.has_value());
    EXPECT_NE(renewed, first);
    EXPECT_GT(readJwtClaims(*renewed).value("exp", 0LL), readJwtClaims(*first).value("exp", 0LL));
    EXPECT_EQ(readJwtClaims(*renewed).value("user_id", std::string()), uid);

    // Passes the force flag through to the auth client, so the database client can ask for a new
    // token if its current one is refused.
    RealtimeDatabase db(std::make_shared<CurlHttpClient>(), config.firebaseDatabaseUrl,
                        [&auth](bool force) { return auth.idToken(force); });
    // The signed-in uid is registered as a terminal here, so the write also shows that the renewed
    // token still stands for the same account.
    const std::string node = "negocios/" + businessFor(uid, true) + "/cajas/" + newId();
    db.set(node, "ok");
    EXPECT_EQ(db.get(node), "ok") << "the renewed token is accepted";
}

TEST(UploadStandIn, AFileGoesUpThroughAPresignedUrl) {
    const auto config = standInConfig();
    auto http = std::make_shared<CurlHttpClient>();
    const std::string token = korvel::test::localPlatform().mintIdToken(QStringLiteral("uid-up")).toStdString();
    auto functions = std::make_shared<FunctionsClient>(http, config.firebaseFunctionsUrl,
                                                       [token](bool) { return std::optional<std::string>(token); });
    PresignedUpload upload(http, functions);
    // The explicit length of 8 takes the signature bytes as they are, and 200 filler bytes bring
    // the file to 208.
    const QByteArray png = QByteArray("\x89PNG\r\n\x1a\n", 8) + QByteArray(200, 'x');
    const std::string publicUrl = upload.upload("productos", png, "image/png");
    EXPECT_NE(publicUrl.find("/productos/"), std::string::npos);

    HttpRequest get;
    get.url = publicUrl;
    // Fetches the public address without a token and compares the whole body, so a file changed on
    // the way would fail.
    const auto stored = http->send(get);
    EXPECT_EQ(stored.status, 200);
    EXPECT_EQ(stored.body, png.toStdString());
}

} // namespace
