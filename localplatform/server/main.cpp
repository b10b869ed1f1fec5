// korvel_localplatform: the local stand-in of the hosted platform (see docs/platform-wire.md).

#include "localplatform/server/jwt.h"
#include "localplatform/server/migrations.h"
#include "localplatform/server/pg_connection.h"
#include "localplatform/server/platform_config.h"
#include "localplatform/server/platform_server.h"
#include "localplatform/server/postgres_cluster.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QMessageAuthenticationCode>
#include <QSaveFile>
#include <QSocketNotifier>
#include <QTimer>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <malloc.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int gSignalPipe[2] = {-1, -1};

void onQuitSignal(int) {
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(gSignalPipe[1], &byte, 1);
}

// SIGTERM and SIGINT end the event loop, so that the database cluster is stopped cleanly.
void quitOnSignals(QCoreApplication& app) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, gSignalPipe) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(gSignalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { QCoreApplication::quit(); });
    std::signal(SIGTERM, onQuitSignal);
    std::signal(SIGINT, onQuitSignal);
}

// The ready file tells whoever started this program where it serves. It holds the database password
// and the anon key, so only the owner can read it.
void writeReadyFile(const QString& path, quint16 port, const std::string& conninfo, const QByteArray& secret) {
    nlohmann::ordered_json ready;
    ready["port"] = port;
    ready["database_url"] = conninfo;
    constexpr qint64 kTenYears = 10LL * 365 * 24 * 3600;
    ready["anon_key"] =
        korvel::localplatform::Jwt(secret).sign({{"role", "anon"}, {"iss", "korvel-localplatform"}}, kTenYears);
    ready["pid"] = ::getpid();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    file.write(QByteArray::fromStdString(ready.dump()));
    if (!file.commit()) {
        throw std::runtime_error("cannot write " + path.toStdString());
    }
}

// The server itself logs in as `authenticator`, which holds no rights of its own and switches role per
// request. Its password is derived from the token secret (so servers sharing a database agree on it) and
// stored nowhere.
std::string authenticatorConninfo(korvel::localplatform::PgConnection& setup, const std::string& conninfo,
                                  const QByteArray& secret) {
    const std::string password =
        QMessageAuthenticationCode::hash("korvel-authenticator", secret, QCryptographicHash::Sha256)
            .toHex()
            .toStdString();
    // Committed synchronously even on a throw-away cluster, so a database server that crashes and is started
    // again still knows the password.
    setup.execScript("begin; set local synchronous_commit = on; alter role authenticator with login password '" +
                     password + "'; commit;");
    return korvel::localplatform::conninfoWith(conninfo, {{"user", "authenticator"}, {"password", password}});
}

} // namespace

int main(int argc, char** argv) {
    // The menu reading's Tesseract runs OpenMP threads that spin for work: on a busy machine a photo took over
    // ten seconds instead of one. libgomp reads its limit when it loads, so the stand-in starts itself again
    // with one thread unless the caller chose a limit.
    if (std::getenv("OMP_THREAD_LIMIT") == nullptr) {
        ::setenv("OMP_THREAD_LIMIT", "1", 1);
        ::execv("/proc/self/exe", argv);
    }
    // Request bodies and answers past this size get memory of their own that goes back to the system when
    // they are done, instead of growing the heap of whichever thread served them.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    QCoreApplication app(argc, argv);
    // A file that may not grow (a size limit) fails its write, which the server answers for; it does not end it.
    std::signal(SIGXFSZ, SIG_IGN);
    using namespace korvel::localplatform;
    try {
        const PlatformConfig config = PlatformConfig::fromArguments(app.arguments());
        std::unique_ptr<PostgresCluster> cluster;
        std::string conninfo = config.databaseUrl.toStdString();
        if (!config.clusterDir.isEmpty()) {
            cluster = std::make_unique<PostgresCluster>(config.clusterDir, config.fastUnsafeDurability);
            conninfo = cluster->start().toStdString();
        }
        std::string serverConninfo;
        {
            PgConnection setup(conninfo);
            if (!config.migrationsDir.isEmpty()) {
                applyMigrations(setup, config.migrationsDir);
            }
            for (const QString& seed : config.seedFiles) {
                applySqlFile(setup, seed);
            }
            applyDemoFiles(setup, config.demoFiles);
            applyStartSteps(setup);
            serverConninfo = authenticatorConninfo(setup, conninfo, config.jwtSecret);
        }
        QDir().mkpath(config.dataDir);
        PlatformServer server(config, serverConninfo);
        if (!server.listen()) {
            throw std::runtime_error("cannot listen on " + config.listenAddress.toStdString() + ":" +
                                     std::to_string(config.port));
        }
        quitOnSignals(app);
        // A database server that died is started again; meanwhile requests get 503 and /health says so.
        QTimer watchdog;
        if (cluster) {
            QObject::connect(&watchdog, &QTimer::timeout, [&cluster] {
                if (!cluster->isRunning()) {
                    std::fprintf(stderr, "korvel_localplatform: the database stopped; starting it again\n");
                    try {
                        cluster->restart();
                    } catch (const std::exception& error) {
                        std::fprintf(stderr, "korvel_localplatform: %s\n", error.what());
                    }
                }
            });
            watchdog.start(1000);
        }
        {
            // The demo's pictures live in the object store of this run: their addresses follow its port.
            PgConnection demo(conninfo);
            const std::string base =
                "http://" + config.listenAddress.toStdString() + ":" + std::to_string(server.port());
            demo.exec("update negocios set url_logo = $1 || substring(url_logo from '/storage/public/demo/.*$') "
                      "where url_logo ~ '^http://127\\.0\\.0\\.1(:[0-9]+)?/storage/public/demo/'",
                      {base});
            // And the demo's payment receipts.
            for (const char* tabla : {"liquidaciones_negocio", "liquidaciones_flotilla"}) {
                demo.exec(std::string("update ") + tabla +
                              " set url_comprobante = $1 || substring(url_comprobante from '/storage/public/demo/.*$') "
                              "where url_comprobante ~ '^http://127\\.0\\.0\\.1(:[0-9]+)?/storage/public/demo/'",
                          {base});
            }
            // And the vehicle photos taken at reception.
            demo.exec("update ventas set vehiculo_snapshot = jsonb_set(vehiculo_snapshot, '{foto_url}', "
                      "to_jsonb($1 || substring(vehiculo_snapshot->>'foto_url' from '/storage/public/demo/.*$'))) "
                      "where vehiculo_snapshot->>'foto_url' ~ '^http://127\\.0\\.0\\.1(:[0-9]+)?/storage/public/demo/'",
                      {base});
        }
        if (!config.readyFile.isEmpty()) {
            writeReadyFile(config.readyFile, server.port(), conninfo, config.jwtSecret);
        }
        std::fprintf(stderr, "korvel_localplatform: serving on http://%s:%u\n", qPrintable(config.listenAddress),
                     server.port());
        const int status = app.exec();
        return status;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "korvel_localplatform: %s\n", error.what());
        return 1;
    }
}
