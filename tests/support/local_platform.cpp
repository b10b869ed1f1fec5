#include "tests/support/local_platform.h"

#include "localplatform/server/identity_tokens.h"
#include "localplatform/server/jwt.h"
#include "tests/support/test_paths.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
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

struct Instance {
    QTemporaryDir folder{QStringLiteral("/tmp/korvel-lp-XXXXXX")};
    std::unique_ptr<QProcess> server;
    LocalPlatform platform;
};

Instance* gInstance = nullptr;

void stopInstance() {
    Instance* instance = std::exchange(gInstance, nullptr);
    if (instance == nullptr) {
        return;
    }
    if (instance->server && instance->server->state() != QProcess::NotRunning) {
        instance->server->terminate(); // the server stops its database cluster on SIGTERM
        if (!instance->server->waitForFinished(20000)) {
            instance->server->kill();
            instance->server->waitForFinished(5000);
        }
    }
    delete instance;
}

QString randomSecret() {
    QByteArray bytes(48, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(bytes.data()), bytes.size() / 4);
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

// Start-up failures end the test program: no test that needs the stand-in can run without it.
[[noreturn]] void fail(const QString& message, const QString& logFile) {
    QFile log(logFile);
    const QByteArray tail = log.open(QIODevice::ReadOnly) ? log.readAll().right(4000) : QByteArray();
    std::fprintf(stderr, "local platform: %s\n%s\n", qPrintable(message), tail.constData());
    std::exit(1); // runs stopInstance, which removes the temporary folder
}

void startInstance() {
    gInstance = new Instance;
    std::atexit(stopInstance);
    Instance* instance = gInstance;
    if (!instance->folder.isValid()) {
        fail(QStringLiteral("no temporary folder"), {});
    }
    const QString root = instance->folder.path();
    // The database server runs as another user when we are root: it must be able to pass through.
    QFile::setPermissions(root,
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther);
    LocalPlatform& platform = instance->platform;
    platform.jwtSecret = randomSecret();
    platform.logFile = root + QStringLiteral("/server.log");
    const QString configPath = root + QStringLiteral("/platform.conf");
    {
        QFile config(configPath);
        if (!config.open(QIODevice::WriteOnly)) {
            fail(QStringLiteral("cannot write the config file"), {});
        }
        config.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        config.write("jwt_secret = " + platform.jwtSecret.toUtf8() + "\n");
    }
    const QString readyPath = root + QStringLiteral("/ready.json");
    instance->server = std::make_unique<QProcess>();
    QProcess& server = *instance->server;
    server.setStandardOutputFile(platform.logFile);
    server.setStandardErrorFile(platform.logFile);
    const pid_t parent = ::getpid();
    server.setChildProcessModifier([parent] {
        ::prctl(PR_SET_PDEATHSIG, SIGTERM); // no orphaned server when a test program crashes
        if (::getppid() != parent) {
            ::_exit(125);
        }
    });
    server.start(binDir() + QStringLiteral("/korvel_localplatform"),
                 {QStringLiteral("--config"), configPath, QStringLiteral("--port"), QStringLiteral("0"),
                  QStringLiteral("--cluster-dir"), root + QStringLiteral("/pg"), QStringLiteral("--data-dir"),
                  root + QStringLiteral("/data"), QStringLiteral("--migrations"),
                  sourceDir() + QStringLiteral("/localplatform/sql"), QStringLiteral("--ready-file"), readyPath,
                  QStringLiteral("--fast-unsafe-durability")});
    if (!server.waitForStarted(10000)) {
        fail(QStringLiteral("cannot start %1: %2").arg(server.program(), server.errorString()), {});
    }
    const QDeadlineTimer deadline(120000);
    while (!QFile::exists(readyPath)) {
        if (server.state() == QProcess::NotRunning || server.waitForFinished(50)) {
            fail(QStringLiteral("korvel_localplatform exited during start-up"), platform.logFile);
        }
        if (deadline.hasExpired()) {
            fail(QStringLiteral("korvel_localplatform did not become ready in time"), platform.logFile);
        }
    }
    QFile readyFile(readyPath);
    if (!readyFile.open(QIODevice::ReadOnly)) {
        fail(QStringLiteral("cannot read the ready file"), platform.logFile);
    }
    const auto ready = nlohmann::ordered_json::parse(readyFile.readAll().toStdString());
    platform.port = ready.at("port").get<quint16>();
    platform.databaseUrl = QString::fromStdString(ready.at("database_url").get<std::string>());
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(platform.port);
    platform.supabaseUrl = base;
    platform.firebaseApiKey = QStringLiteral("local-api-key");
    platform.firebaseDatabaseUrl = base + QStringLiteral("/rtdb");
    platform.firebaseAuthUrl = base + QStringLiteral("/identitytoolkit.googleapis.com");
    platform.firebaseSecureTokenUrl = base + QStringLiteral("/securetoken.googleapis.com");
    platform.firebaseFunctionsUrl = base + QStringLiteral("/functions");
    platform.korvelWebUrl = base;
    platform.supabaseAnonKey =
        platform.mintToken({{"role", "anon"}, {"iss", "korvel-localplatform"}, {"exp", 4102444800}});
}

} // namespace

QString LocalPlatform::mintToken(const nlohmann::ordered_json& claims) const {
    return QString::fromStdString(localplatform::Jwt(jwtSecret.toUtf8()).sign(claims));
}

QString LocalPlatform::mintBackendToken(const QString& uid, const QString& idNegocio) const {
    return mintToken({{"sub", uid.toStdString()},
                      {"role", "authenticated"},
                      {"id_negocio", idNegocio.toStdString()},
                      {"is_terminal", false},
                      {"id_terminal", nullptr}});
}

QString LocalPlatform::mintIdToken(const QString& uid) const {
    return mintToken(localplatform::idTokenClaims(uid.toStdString(), {}));
}

QString LocalPlatform::envText() const {
    return QStringLiteral("SUPABASE_URL=%1\nSUPABASE_ANON_KEY=%2\nFIREBASE_API_KEY=%3\nFIREBASE_DATABASE_URL=%4\n"
                          "FIREBASE_AUTH_URL=%5\nFIREBASE_SECURETOKEN_URL=%6\nFIREBASE_FUNCTIONS_URL=%7\n"
                          "KORVEL_WEB_URL=%8\nKORVEL_SUPPORT_EMAIL=soporte@korvel.local\n")
        .arg(supabaseUrl, supabaseAnonKey, firebaseApiKey, firebaseDatabaseUrl, firebaseAuthUrl, firebaseSecureTokenUrl,
             firebaseFunctionsUrl, korvelWebUrl);
}

const LocalPlatform& localPlatform() {
    static std::once_flag once;
    std::call_once(once, [] {
        startInstance();
        if (QCoreApplication::instance() != nullptr) {
            qAddPostRoutine(stopInstance);
        }
    });
    return gInstance->platform;
}

} // namespace korvel::test
