/*
 * Runs a throw-away korvel_localplatform process for tests and hands out the addresses, keys and
 * tokens needed to talk to it. localPlatform() starts one shared instance behind a once flag and
 * ends the program when that fails, while OwnedLocalPlatform runs one of its own and keeps the
 * error text. Both go through launch(), which writes the config, starts the process, waits for its
 * ready file and fills a LocalPlatform, and through terminate(), which must finish before the
 * temporary folder goes. The secret in jwtSecret ties the halves together: the server reads it
 * from the config and the mint methods sign with it.
 */
#include "tests/support/local_platform.h"

#include "localplatform/server/identity_tokens.h"
#include "localplatform/server/inherited_files.h"
#include "localplatform/server/jwt.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <sys/prctl.h>
#include <unistd.h>

namespace korvel::test {

namespace {

// Members are destroyed in reverse order, so the folder goes last, after the process that writes
// into it.
struct Instance {
    QTemporaryDir folder{QStringLiteral("/tmp/korvel-lp-XXXXXX")};
    std::unique_ptr<QProcess> server;
    LocalPlatform platform;
};

// Null before the first start and again after stopInstance(); a reference returned by
// localPlatform() is valid only in between.
Instance* gInstance = nullptr;

void terminate(std::unique_ptr<QProcess>& process);

void stopInstance() {
    // Can run twice, as an application post routine and again at exit. Taking the pointer out
    // first turns the second run into a no-op.
    Instance* instance = std::exchange(gInstance, nullptr);
    if (instance == nullptr) {
        return;
    }
    terminate(instance->server);
    delete instance;
}

QString randomSecret() {
    // The size must stay a multiple of 4, because the generator fills whole 32-bit words: 48 bytes
    // are 12 words, and they become 64 base64 characters.
    QByteArray bytes(48, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Start-up failures end the test program: no test that needs the stand-in can run without it.
[[noreturn]] void fail(const QString& message, const QString& logFile) {
    // Read before std::exit, since the exit handler deletes the folder that holds the log. A log
    // that cannot be opened just gives an empty tail.
    QFile log(logFile);
    const QByteArray tail = log.open(QIODevice::ReadOnly) ? log.readAll().right(4000) : QByteArray();
    std::fprintf(stderr, "local platform: %s\n%s\n", qPrintable(message), tail.constData());
    std::exit(1); // runs stopInstance, which removes the temporary folder
}

// A stand-in process over `root`: its config (a fresh secret the first time), its cluster and data folders.
struct Launch {
    QString root;
    quint16 port = 0; // 0: any free port
    QString seedFile;
};

// Starts korvel_localplatform and fills `platform` from its ready file; an error text when it cannot.
QString launch(const Launch& l, LocalPlatform& platform, std::unique_ptr<QProcess>& process) {
    const QString root = l.root;
    // The database server runs as another user when we are root: it must be able to pass through.
    QFile::setPermissions(root,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    // Kept when already set, so after a restart the server gets the same secret and tokens minted
    // earlier still match it.
    if (platform.jwtSecret.isEmpty()) {
        platform.jwtSecret = randomSecret();
    }
    platform.logFile = root + QStringLiteral("/server.log");
    const QString configPath = root + QStringLiteral("/platform.conf");
    {
        // The inner scope closes the file, which flushes it, before the server is started and
        // reads it.
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly)) {
            return QStringLiteral("cannot write the config file");
        }
        // Narrowed to the owner before the secret is written, not after.
        config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        config.write("jwt_secret = " + platform.jwtSecret.toUtf8() + "\n");
    }
    const QString readyPath = root + QStringLiteral("/ready.json");
    // The wait below takes the existence of this file as the signal. One left by an earlier run
    // would end the wait at once and supply that run's pid.
    QFile::remove(readyPath);
    process = std::make_unique<QProcess>();
    QProcess& server = *process;
    // Append lets both streams share one file without overwriting each other, and keeps the
    // earlier output when the server is started again.
    server.setStandardOutputFile(platform.logFile, QIODevice::Append);
    server.setStandardErrorFile(platform.logFile, QIODevice::Append);
    // Taken before the fork, so that the child has the real parent's id to compare with.
    const pid_t parent = ::getpid();
    // Runs in the child between fork and exec, so it should keep to plain system calls. The death
    // signal covers only a parent that dies after prctl; if it died before, the child already has
    // another parent, getppid() differs, and it leaves with 125.
    server.setChildProcessModifier([parent] {
        localplatform::closeInheritedFilesOnExec();
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // no orphaned server when a test program crashes
        if (::getppid() != parent) {
            ::_exit(125);
        }
    });
    QStringList arguments{QStringLiteral("--config"),
                          configPath,
                          QStringLiteral("--port"),
                          QString::number(l.port),
                          QStringLiteral("--cluster-dir"),
                          root + QStringLiteral("/pg"),
                          QStringLiteral("--data-dir"),
                          root + QStringLiteral("/data"),
                          QStringLiteral("--migrations"),
                          sourceDir() + QStringLiteral("/localplatform/sql"),
                          QStringLiteral("--ready-file"),
                          readyPath,
                          QStringLiteral("--fast-unsafe-durability")};
    // Empty on a restart and for the shared instance; then no demo files are passed either.
    if (!l.seedFile.isEmpty()) {
        arguments << QStringLiteral("--seed") << l.seedFile;
        // The features' demo files (NNNN_<subject>.sql beside the demo data) follow it in name order, as
        // scripts/platform applies them.
        const QFileInfo seed(l.seedFile);
        // Only a seed with this exact name brings its neighbours along. Four fixed digits make
        // name order equal number order: 0009_a.sql comes before 0010_b.sql.
        if (seed.fileName() == u"demo_data.sql") {
            const QStringList demos =
                seed.dir().entryList({QStringLiteral("[0-9][0-9][0-9][0-9]_*.sql")}, QDir::Files, QDir::Name);
            for (const QString& demo : demos) {
                arguments << QStringLiteral("--demo") << seed.dir().filePath(demo);
            }
        }
    }
    server.start(binDir() + QStringLiteral("/korvel_localplatform"), arguments);
    if (!server.waitForStarted(10000)) {
        return QStringLiteral("cannot start %1: %2").arg(server.program(), server.errorString());
    }
    const QDeadlineTimer deadline(120000);
    // waitForFinished(50) is both the pause between polls and the check for an early exit. It
    // returns false for a process that has already ended, hence the state test before it. The
    // deadline bounds the whole wait to two minutes.
    while (!QFile::exists(readyPath)) {
        if (server.state() == QProcess::NotRunning || server.waitForFinished(50)) {
            // Why it stopped is in its own log, which goes with its temporary folder: keep its end here.
            const auto tail = [](const QString& path) {
                QFile log(path);
                return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll().right(2000)) : QString();
            };
            return QStringLiteral("korvel_localplatform exited during start-up (%1 %2): %3\npostgres: %4")
                .arg(server.exitStatus() == QProcess::CrashExit ? QStringLiteral("signal") : QStringLiteral("code"))
                .arg(server.exitCode())
                .arg(tail(platform.logFile), tail(root + QStringLiteral("/pg/postgres.log")));
        }
        if (deadline.hasExpired()) {
            return QStringLiteral("korvel_localplatform did not become ready in time");
        }
    }
    QFile readyFile(readyPath);
    if (!readyFile.open(QIODevice::ReadOnly)) {
        return QStringLiteral("cannot read the ready file");
    }
    // scripts/platform starts past a demo file that fails; the tests' own stand-in does not.
    if (QFile log(platform.logFile); log.open(QIODevice::ReadOnly) && log.readAll().contains("demo file skipped")) {
        return QStringLiteral("a demo file failed");
    }
    // Malformed JSON, or a missing port or database_url, throws here instead of returning an error
    // text; a missing pid becomes 0.
    const auto ready = nlohmann::ordered_json::parse(readyFile.readAll().toStdString());
    platform.port = ready.at("port").get<quint16>();
    platform.pid = ready.value("pid", qint64(0));
    platform.databaseUrl = QString::fromStdString(ready.at("database_url").get<std::string>());
    // One server answers for all the services, so the URLs differ only in their path: with port
    // 41000 the realtime one is the base ending in :41000 plus /rtdb.
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(platform.port);
    platform.supabaseUrl = base;
    platform.firebaseApiKey = QStringLiteral("local-api-key");
    platform.firebaseDatabaseUrl = base + QStringLiteral("/rtdb");
    platform.firebaseAuthUrl = base + QStringLiteral("/identitytoolkit.googleapis.com");
    platform.firebaseSecureTokenUrl = base + QStringLiteral("/securetoken.googleapis.com");
    platform.firebaseFunctionsUrl = base + QStringLiteral("/functions");
    platform.korvelWebUrl = base;
    // Needs jwtSecret, which was settled at the top. The claims carry their own exp, so the key
    // does not depend on a default lifetime.
    platform.supabaseAnonKey =
        platform.mintToken({{"role", "anon"}, {"iss", "korvel-localplatform"}, {"exp", 4102444800}});
    return {};
}

// Accepts a null or already ended process. It allows 20 seconds for a clean stop, then kills and
// waits up to 5 more. The pointer is null afterwards in every case.
void terminate(std::unique_ptr<QProcess>& process) {
    if (process && process->state() != QProcess::NotRunning) {
        process->terminate(); // the server stops its database cluster on SIGTERM
        if (!process->waitForFinished(20000)) {
            process->kill();
            process->waitForFinished(5000);
        }
    }
    process.reset();
}

// The instance is published and the exit handler registered before anything can fail, because
// fail() relies on that handler to stop the process and remove the folder.
void startInstance() {
    gInstance = new Instance;
    std::atexit(stopInstance);
    Instance* instance = gInstance;
    if (!instance->folder.isValid()) {
        fail(QStringLiteral("no temporary folder"), {});
    }
    const QString error = launch({instance->folder.path(), 0, {}}, instance->platform, instance->server);
    if (!error.isEmpty()) {
        fail(error, instance->platform.logFile);
    }
}

} // namespace

QString LocalPlatform::mintToken(const nlohmann::ordered_json& claims) const {
    return QString::fromStdString(localplatform::Jwt(jwtSecret.toUtf8()).sign(claims));
}

QString LocalPlatform::mintBackendToken(const QString& uid, const QString& idNegocio) const {
    // No exp is given here, so the lifetime is left to the signer.
    return mintToken({{"sub", uid.toStdString()},
                      {"role", "authenticated"},
                      {"id_negocio", idNegocio.toStdString()},
                      {"is_terminal", false},
                      {"id_terminal", nullptr}});
}

QString LocalPlatform::mintIdToken(const QString& uid) const {
    return mintToken(localplatform::idTokenClaims(uid.toStdString(), {}));
}

// The base URL is passed twice, as %1 and as %9, the latter for the map services. The
// multi-argument arg() substitutes in one pass, so a percent sign inside a value is not expanded
// again. The discovery port lies between 35000 and 54999: process id 123456 leaves 3456 and gives
// 38456.
QString LocalPlatform::envText() const {
    return QStringLiteral("SUPABASE_URL=%1\nSUPABASE_ANON_KEY=%2\nFIREBASE_API_KEY=%3\nFIREBASE_DATABASE_URL=%4\n"
                          "FIREBASE_AUTH_URL=%5\nFIREBASE_SECURETOKEN_URL=%6\nFIREBASE_FUNCTIONS_URL=%7\n"
                          "KORVEL_WEB_URL=%8\nKORVEL_SUPPORT_EMAIL=soporte@korvel.local\n"
                          "KORVEL_SUPPORT_WHATSAPP=525500000000\nMAPS_API_URL=%9/maps.googleapis.com\n"
                          "MAPS_API_KEY=local-maps-key\nNOMINATIM_URL=%9/nominatim.openstreetmap.org\n"
                          "NOMINATIM_CONTACT_EMAIL=soporte@korvel.local\n")
               .arg(supabaseUrl, supabaseAnonKey, firebaseApiKey, firebaseDatabaseUrl, firebaseAuthUrl,
                    firebaseSecureTokenUrl, firebaseFunctionsUrl, korvelWebUrl, supabaseUrl) +
           // The print bridge of a program under test keeps to loopback: any free HTTP port, a discovery port of
           // this test program's own.
           QStringLiteral(
               "LAN_BIND_ADDRESS=127.0.0.1\nLAN_BROADCAST_ADDRESS=127.255.255.255\nLAN_ANNOUNCE_IP=127.0.0.1\n"
               "LAN_PRINT_PORT=0\nLAN_PRINT_DISCOVERY_PORT=%1\nLAN_PRINT_SUBNET=127.0.0\n")
               .arg(35000 + QCoreApplication::applicationPid() % 20000);
}

const LocalPlatform& localPlatform() {
    static std::once_flag once;
    // Threads that arrive during the first start block until it is done. With an application
    // object present, the post routine stops the server while that object is being destroyed;
    // without one, the exit handler does it.
    std::call_once(once, [] {
        startInstance();
        if (QCoreApplication::instance() != nullptr) {
            qAddPostRoutine(stopInstance);
        }
    });
    return gInstance->platform;
}

} // namespace korvel::test

namespace korvel::test {

// Failures are kept in _error and do not end the program, so the caller has to check error()
// before using platform().
OwnedLocalPlatform::OwnedLocalPlatform(const QString& seedFile, const QString& rtdbFile)
    : _folder(std::make_unique<QTemporaryDir>(QStringLiteral("/tmp/korvel-lp-XXXXXX"))), _seedFile(seedFile) {
    if (!_folder->isValid()) {
        _error = QStringLiteral("no temporary folder");
        return;
    }
    // The tree must be in place before launch(), which hands this same data folder to the server.
    if (!rtdbFile.isEmpty()) {
        QDir().mkpath(_folder->filePath(QStringLiteral("data")));
        QFile::copy(rtdbFile, _folder->filePath(QStringLiteral("data/rtdb.json")));
    }
    _error = launch({_folder->path(), 0, _seedFile}, _platform, _server);
}

OwnedLocalPlatform::~OwnedLocalPlatform() {
    terminate(_server);
}

void OwnedLocalPlatform::stop() {
    // Leaves _server null, which is what lets a later start() launch again; the folder and
    // _platform stay as they are.
    terminate(_server);
}

// No seed file is passed because the cluster folder already holds the rows. With the port and
// secret unchanged, URLs and tokens handed out earlier keep their meaning.
bool OwnedLocalPlatform::start() {
    if (_server) {
        return true;
    }
    // The same port and data: the program's settings keep pointing at it.
    _error = launch({_folder->path(), _platform.port, {}}, _platform, _server);
    return _error.isEmpty();
}

} // namespace korvel::test
