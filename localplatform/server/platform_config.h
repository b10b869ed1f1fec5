#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace korvel::localplatform {

// What korvel_localplatform is told at start: from `--config <file>` (key = value lines) and flags
// (`--port 0`, ...), flags winning. Secrets come only from the file or from `--jwt-secret-file`, so
// they never show in the process list.
struct PlatformConfig {
    QString listenAddress = QStringLiteral("127.0.0.1");
    quint16 port = 0;
    QString databaseUrl; // used when no cluster folder is given
    QString clusterDir;  // a PostgreSQL cluster this program creates, starts and stops
    QString dataDir;     // realtime tree, users, uploads
    QString migrationsDir;
    QStringList seedFiles;
    // Applied at every start after the seeds; a failing one is logged and skipped (see applyDemoFiles).
    QStringList demoFiles;
    QString readyFile; // written once serving: {"port", "database_url"}
    QByteArray jwtSecret;
    bool fastUnsafeDurability = false; // throw-away test clusters only
    qint64 maxBodyBytes = 16 * 1024 * 1024;

    // Throws std::runtime_error with a readable message on a bad flag or a missing secret.
    static PlatformConfig fromArguments(const QStringList& arguments);
};

} // namespace korvel::localplatform
