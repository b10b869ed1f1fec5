// scripts/platform as a person runs it, in a throw-away checkout: the stand-in keeps its port across a stop
// and a start while the port is free (a running program keeps reaching it), takes another when it is taken,
// and a reset from a script asks for --yes. The demo files never stop a start: the staff's phone sign-ins
// rename their profiles, and a demo file that fails is logged and skipped.

#include "localplatform/server/pg_connection.h"
#include "tests/localplatform/http_test_client.h"
#include "tests/support/test_paths.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace korvel::test {
namespace {

// Runs the platform script as a child process in a temporary checkout made for each test, and
// judges it by its exit code, its output, the files it leaves and the rows in its database. SetUp
// lays out the checkout, run() executes one command, and the reading helpers take the port, the
// .env values, the log and the database address from what the last start wrote. Those helpers read
// the files again on each call, because a restart may change the port and the addresses, and they
// return something empty before a successful start. TearDown stops the server while the checkout
// still exists.
class PlatformScriptTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A failed ASSERT here makes the framework skip the test body, but TearDown still runs.
        ASSERT_TRUE(_checkout.isValid());
        // The cluster runs as the postgres user, which must reach var/platform inside the checkout.
        QFile::setPermissions(_checkout.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                                    QFileDevice::ExeOther);
        const QDir source(sourceDir());
        ASSERT_TRUE(QDir(_checkout.path()).mkpath(QStringLiteral("scripts")));
        ASSERT_TRUE(QFile::copy(source.filePath(QStringLiteral("scripts/platform")),
                                _checkout.filePath(QStringLiteral("scripts/platform"))));
        // The checkout's demo folder holds links to the project's files, so that a test may add one of its own.
        const QDir checkout(_checkout.path());
        // This also creates localplatform itself, the folder that the sql link below is placed in.
        ASSERT_TRUE(checkout.mkpath(QStringLiteral("localplatform/demo")));
        // The sql folder is linked as a whole since no test adds to it; a write through this link
        // would land in the project's own folder.
        ASSERT_TRUE(QFile::link(source.filePath(QStringLiteral("localplatform/sql")),
                                checkout.filePath(QStringLiteral("localplatform/sql"))));
        const QDir demo(source.filePath(QStringLiteral("localplatform/demo")));
        // AllEntries takes in subfolders as well as files, so the storage folder with the demo
        // logo is linked too.
        for (const QString& name : demo.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            ASSERT_TRUE(
                QFile::link(demo.filePath(name), checkout.filePath(QStringLiteral("localplatform/demo/") + name)));
        }
    }

    // Runs after a failed assertion too, and again after a test that has already stopped the
    // server, so its result is not looked at.
    void TearDown() override { run({QStringLiteral("stop")}); }

    // The output holds standard output and standard error together. A code of -1 comes from run()
    // itself and not from the script.
    struct Result {
        int code;
        QString output;
    };

    // Runs the script with no terminal on its input, bounded in time.
    Result run(const QStringList& arguments) {
        QProcess script;
        auto env = QProcessEnvironment::systemEnvironment();
        // The checkout has no build of its own, so the script is pointed at the parent of the
        // folder that holds the built programs.
        env.insert(QStringLiteral("KORVEL_BUILD_DIR"), QDir(binDir()).absoluteFilePath(QStringLiteral("..")));
        script.setProcessEnvironment(env);
        script.setProcessChannelMode(QProcess::MergedChannels);
        // Reading from the null device ends at once, so a question asked by the script cannot keep
        // the test waiting.
        script.setStandardInputFile(QProcess::nullDevice());
        script.start(_checkout.filePath(QStringLiteral("scripts/platform")), arguments);
        // The limit is two minutes. waitForFinished also returns false for a process that could
        // not be started, so that case is reported as -1 and "timed out" as well.
        if (!script.waitForFinished(120000)) {
            script.kill();
            // Waits for the killed process to be gone before the QProcess object is destroyed.
            script.waitForFinished();
            return {-1, QStringLiteral("timed out")};
        }
        return {script.exitCode(), QString::fromUtf8(script.readAll())};
    }

    // Empty when the file is missing. Trimming removes a line end, so the text can be compared and
    // joined into an address as it is.
    QString keptPort() {
        QFile file(_checkout.filePath(QStringLiteral("var/platform/port")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).trimmed() : QString();
    }

    // The prefix "SUPABASE_URL=" is 13 characters long, so mid(13) is the rest of the line. A
    // missing file or key gives an empty string.
    QString envUrl() {
        QFile file(_checkout.filePath(QStringLiteral(".env")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith("SUPABASE_URL=")) {
                return QString::fromUtf8(line.mid(13));
            }
        }
        return {};
    }

    // A value of the .env the script wrote.
    QString envValue(const QString& key) {
        QFile file(_checkout.filePath(QStringLiteral(".env")));
        if (!file.open(QIODevice::ReadOnly)) {
            return {};
        }
        // The = is part of the compared prefix, so a key does not match a longer key that begins
        // with it. For FIREBASE_API_KEY, 16 characters, the value starts at position 17. The first
        // matching line wins.
        for (const QByteArray& line : file.readAll().split('\n')) {
            if (line.startsWith(key.toUtf8() + '=')) {
                return QString::fromUtf8(line.mid(key.size() + 1));
            }
        }
        return {};
    }

    QString serverLog() {
        QFile log(_checkout.filePath(QStringLiteral("var/platform/server.log")));
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // Opens a new connection on each call, to the address that the latest start wrote. Returns
    // null when that address cannot be read, so callers assert on the pointer before using it.
    std::unique_ptr<localplatform::PgConnection> database() {
        QFile ready(_checkout.filePath(QStringLiteral("var/platform/ready.json")));
        if (!ready.open(QIODevice::ReadOnly)) {
            return nullptr;
        }
        // The last argument turns parse exceptions off: broken or incomplete JSON gives a
        // discarded value, which is not an object and so ends in the null return below.
        const auto datos = nlohmann::json::parse(ready.readAll().toStdString(), nullptr, false);
        if (!datos.is_object() || !datos.contains("database_url")) {
            return nullptr;
        }
        return std::make_unique<localplatform::PgConnection>(datos["database_url"].get<std::string>());
    }

    // Signs in with a phone as the app does (code from the server's log, backend token, profile link) and
    // returns the new user id the profile now has; empty when a step failed.
    std::string signInByPhone(const std::string& phone) {
        // The address ends with a colon so that the method name can be appended directly, as in
        // /v1/accounts:sendVerificationCode?key=...
        const std::string auth = envValue(QStringLiteral("FIREBASE_AUTH_URL")).toStdString() + "/v1/accounts:";
        const std::string key = "?key=" + envValue(QStringLiteral("FIREBASE_API_KEY")).toStdString();
        const HttpReply sent = httpRequest("POST", auth + "sendVerificationCode" + key, {},
                                           nlohmann::json({{"phoneNumber", phone}}).dump());
        if (sent.status != 200) {
            // ADD_FAILURE records the failure and lets the function return a value; the ASSERT
            // macros return nothing and cannot be used in a function with a result.
            ADD_FAILURE() << phone << ": " << sent.body;
            return {};
        }
        const QRegularExpression line(QStringLiteral("sign-in code for %1: (\\d{6})")
                                          .arg(QRegularExpression::escape(QString::fromStdString(phone))));
        QString code;
        for (int attempt = 0; attempt < 100 && code.isEmpty(); ++attempt) {
            // Each match overwrites the one before, so the last code in the log for this phone is
            // kept.
            for (auto matches = line.globalMatch(serverLog()); matches.hasNext();) {
                code = matches.next().captured(1);
            }
            if (code.isEmpty()) {
                QThread::msleep(20);
            }
        }
        // The session from the first reply goes back together with the code, since the two belong
        // to the same request.
        const HttpReply signedIn = httpRequest(
            "POST", auth + "signInWithPhoneNumber" + key, {},
            nlohmann::json({{"sessionInfo", sent.json()["sessionInfo"]}, {"code", code.toStdString()}}).dump());
        if (signedIn.status != 200) {
            ADD_FAILURE() << phone << ": " << signedIn.body;
            return {};
        }
        const std::string uid = signedIn.json()["localId"];
        // The id token from the sign-in is exchanged here for the backend token that the next call
        // carries. The argument goes under "data" and the answer comes back under "result".
        const HttpReply minted =
            httpRequest("POST", envValue(QStringLiteral("FIREBASE_FUNCTIONS_URL")).toStdString() + "/mintsupabasejwt",
                        {"Content-Type: application/json",
                         "Authorization: Bearer " + signedIn.json()["idToken"].get<std::string>()},
                        R"({"data":{}})");
        if (minted.status != 200) {
            ADD_FAILURE() << phone << ": " << minted.body;
            return {};
        }
        const HttpReply linked =
            httpRequest("POST", envUrl().toStdString() + "/rest/v1/rpc/fn_vincular_perfil_telefono",
                        {"apikey: " + envValue(QStringLiteral("SUPABASE_ANON_KEY")).toStdString(),
                         "Authorization: Bearer " + minted.json()["result"]["jwt"].get<std::string>(),
                         "Content-Type: application/json"},
                        nlohmann::json({{"p_nuevo_uid", uid}, {"p_telefono", phone}}).dump());
        // The function must answer with the new user id as a JSON string. A 200 with any other
        // value counts as a failed link.
        if (linked.status != 200 || linked.json() != uid) {
            ADD_FAILURE() << phone << ": " << linked.status << " " << linked.body;
            return {};
        }
        return uid;
    }

    // The demo business's logo address as stored now.
    QString logoDemo() {
        QFile ready(_checkout.filePath(QStringLiteral("var/platform/ready.json")));
        if (!ready.open(QIODevice::ReadOnly)) {
            return {};
        }
        const auto datos = nlohmann::json::parse(ready.readAll().toStdString(), nullptr, false);
        if (!datos.is_object() || !datos.contains("database_url")) {
            return {};
        }
        localplatform::PgConnection db(datos["database_url"].get<std::string>());
        const auto fila = db.exec("select url_logo from negocios where id = 'demo-negocio'");
        // The row count is tested first, so the cell is not touched when the business is missing.
        // No row and a null logo both give an empty string.
        return fila.rows() == 1 && !fila.isNull(0, 0) ? QString::fromStdString(fila.text(0, 0)) : QString();
    }

    // The status line and body of a GET on the stand-in's port.
    static std::pair<QByteArray, QByteArray> obtener(quint16 puerto, const QByteArray& ruta) {
        QTcpSocket socket;
        socket.connectToHost(QHostAddress::LocalHost, puerto);
        if (!socket.waitForConnected(5000)) {
            return {};
        }
        // Connection: close asks the server to end the connection after its reply, and the loop
        // below relies on that to know the reply is complete.
        socket.write("GET " + ruta + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
        QByteArray respuesta;
        // Ends when the server disconnects, or after five seconds without new data.
        while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(5000)) {
            respuesta += socket.readAll();
        }
        // Bytes that arrived together with the disconnect are still in the socket's buffer when
        // the loop ends, so they are collected here.
        respuesta += socket.readAll();
        // The body starts four bytes after the blank line is found. In "HTTP/1.1 200 OK\r\nA:
        // b\r\n\r\nxy" the mark is at 21, so the body "xy" starts at 25. A reply without the mark
        // gives an empty body.
        const auto fin = respuesta.indexOf("\r\n\r\n");
        return {respuesta.left(respuesta.indexOf("\r\n")), fin >= 0 ? respuesta.mid(fin + 4) : QByteArray()};
    }

    QTemporaryDir _checkout;
};

// One continuous run: each stage uses the port and the server state left by the stage before, so
// the steps cannot be reordered.
TEST_F(PlatformScriptTest, KeepsItsPortAcrossStopAndStartWhileFree) {
    Result started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    const QString port = keptPort();
    ASSERT_FALSE(port.isEmpty());
    EXPECT_EQ(envUrl(), QStringLiteral("http://127.0.0.1:") + port);
    // The demo business has a logo, served by this run's object store.
    const QString ruta = QStringLiteral("/storage/public/demo/logo_la_esquina.png");
    // The stored address includes the port, so it is compared with the address in the .env of this
    // same start.
    EXPECT_EQ(logoDemo(), envUrl() + ruta);
    const auto [estado, cuerpo] = obtener(port.toUShort(), ruta.toUtf8());
    EXPECT_TRUE(estado.contains("200")) << estado.toStdString();
    QFile png(QDir(sourceDir()).filePath(QStringLiteral("localplatform/demo/storage/demo/logo_la_esquina.png")));
    ASSERT_TRUE(png.open(QIODevice::ReadOnly));
    // The served logo is compared byte for byte with the project's file, so a shortened or
    // converted body fails even with status 200.
    EXPECT_EQ(cuerpo, png.readAll());

    ASSERT_EQ(run({QStringLiteral("stop")}).code, 0);
    started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    EXPECT_EQ(keptPort(), port) << "a program started before the restart still reaches it";
    EXPECT_EQ(envUrl(), QStringLiteral("http://127.0.0.1:") + port);

    // A reset from a script (no terminal) needs --yes and changes nothing without it.
    const Result refused = run({QStringLiteral("reset")});
    EXPECT_EQ(refused.code, 2);
    EXPECT_TRUE(refused.output.contains(QStringLiteral("--yes"))) << refused.output.toStdString();
    // The server must still be up after the refused reset.
    EXPECT_TRUE(run({QStringLiteral("status")}).output.contains(QStringLiteral("running")));

    // Port taken by someone else while stopped: another one is taken, and the script says so.
    ASSERT_EQ(run({QStringLiteral("stop")}).code, 0);
    // The listener can only bind the port once the stop above has freed it, and it holds the port
    // until the test ends, so the next start finds it in use.
    QTcpServer squatter;
    ASSERT_TRUE(squatter.listen(QHostAddress::LocalHost, port.toUShort()));
    started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    EXPECT_NE(keptPort(), port);
    EXPECT_TRUE(started.output.contains(QStringLiteral("taken"))) << started.output.toStdString();
    EXPECT_EQ(logoDemo(), envUrl() + ruta) << "the logo follows the new port";
}

// Signing in by phone gives a profile a new id, while the demo files were written for the original
// ones. The second start therefore runs them against renamed people, and the test checks that they
// neither fail nor bring the old profiles back.
TEST_F(PlatformScriptTest, StartsAgainAfterEveryStaffMemberSignedInByPhone) {
    Result started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString();
    struct Persona {
        std::string id;
        std::string phone;
        std::string attendance; // the demo's attendance rows of this person, as stored before the sign-in
        std::string uid;
    };
    std::vector<Persona> staff;
    {
        // The enclosing block closes this connection before the sign-ins and the stop that follow.
        auto db = database();
        ASSERT_TRUE(db);
        // The phone is read in normalized form because it is used both for the sign-in and for
        // finding the profile afterwards. The attendance count stays text, since it is only
        // compared with another count read the same way.
        const auto rows = db->exec("select p.id, korvel_private.telefono_e164(p.telefono), "
                                   "(select count(*) from asistencias_empleados a where a.id_empleado = p.id) "
                                   "from profiles p where p.telefono is not null and exists (select 1 from "
                                   "empleados_negocio e where e.id = p.id) "
                                   "order by p.id");
        for (int i = 0; i < rows.rows(); ++i) {
            staff.push_back({rows.text(i, 0), rows.text(i, 1), rows.text(i, 2), {}});
        }
    }
    // Without a minimum, an empty staff list would let the loops below pass without checking
    // anyone.
    ASSERT_GE(staff.size(), 7u) << "the demo's staff";
    ASSERT_TRUE(std::any_of(staff.begin(), staff.end(), [](const Persona& p) { return p.id == "demo-cocinero"; }));
    // Taken by reference so that the new user id is kept for the checks after the restart.
    for (Persona& persona : staff) {
        persona.uid = signInByPhone(persona.phone);
        ASSERT_FALSE(persona.uid.empty()) << persona.id;
    }

    // A demo file of its own that always fails: logged, skipped, and the start goes on.
    QFile failing(_checkout.filePath(QStringLiteral("localplatform/demo/0989_falla_siempre.sql")));
    ASSERT_TRUE(failing.open(QIODevice::WriteOnly));
    failing.write("insert into asistencias_empleados (id_negocio, id_empleado) values ('demo-negocio', 'nadie');\n");
    failing.close();

    ASSERT_EQ(run({QStringLiteral("stop")}).code, 0);
    // The log keeps growing across starts. Its length is taken after the stop and before the
    // start, so that only lines written by the second start are examined.
    const qsizetype logBefore = serverLog().size();
    started = run({QStringLiteral("start")});
    ASSERT_EQ(started.code, 0) << started.output.toStdString() << serverLog().mid(logBefore).toStdString();
    const QString log = serverLog().mid(logBefore);
    EXPECT_TRUE(log.contains(QStringLiteral("demo file skipped, the start goes on: 0989_falla_siempre.sql")))
        << log.toStdString();
    // The file added above is the one expected skip; a second one would mean that a project demo
    // file failed on a renamed profile.
    EXPECT_EQ(log.count(QStringLiteral("demo file skipped")), 1) << "every other demo file followed the renamed "
                                                                    "profiles: "
                                                                 << log.toStdString();

    auto db = database();
    ASSERT_TRUE(db);
    for (const Persona& persona : staff) {
        SCOPED_TRACE(persona.id);
        // A row under the demo id would mean that the second start created the old profile again.
        EXPECT_EQ(db->exec("select 1 from profiles where id = $1", {persona.id}).rows(), 0)
            << "the profile keeps the id of its sign-in";
        EXPECT_EQ(db->exec("select id from profiles where korvel_private.telefono_e164(telefono) = $1", {persona.phone})
                      .text(0, 0),
                  persona.uid);
        // The query before reads only the first row, so the count is needed to show that there is
        // no other.
        EXPECT_EQ(
            db->exec("select count(*) from profiles where korvel_private.telefono_e164(telefono) = $1", {persona.phone})
                .text(0, 0),
            "1")
            << "no second profile for the same phone";
        // The same count under the new id shows that the attendance rows followed the rename and
        // that the second start added none.
        EXPECT_EQ(
            db->exec("select count(*) from asistencias_empleados where id_empleado = $1", {persona.uid}).text(0, 0),
            persona.attendance);
    }
    // The exit code of the last stop is checked here because TearDown ignores its own.
    EXPECT_EQ(run({QStringLiteral("stop")}).code, 0);
}

} // namespace
} // namespace korvel::test
