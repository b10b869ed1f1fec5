#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <memory>

class QProcess;
class QTemporaryDir;

namespace korvel::test {

// One throw-away local platform stand-in per test program: its own PostgreSQL cluster in a temporary
// folder, the schema, and korvel_localplatform, all on free loopback ports. Started on first use,
// stopped when the program exits. Tests share it, so they make their own ids (QUuid) instead of
// assuming an empty database.
struct LocalPlatform {
    // The .env values of docs/platform-wire.md.
    QString supabaseUrl;
    QString supabaseAnonKey;
    QString firebaseApiKey;
    QString firebaseDatabaseUrl;
    QString firebaseAuthUrl;
    QString firebaseSecureTokenUrl;
    QString firebaseFunctionsUrl;
    QString korvelWebUrl;

    QString jwtSecret;
    QString databaseUrl; // a libpq connection string, for checking rows directly
    QString logFile;     // the server's log (phone sign-in codes are written there)
    quint16 port = 0;
    qint64 pid = 0; // the server's process

    // Signs any claims with the stand-in's secret (HS256); `iat` and a one-hour `exp` are added when absent.
    QString mintToken(const nlohmann::ordered_json& claims) const;
    // A backend token like the one `mintsupabasejwt` gives a signed-in user of a business.
    QString mintBackendToken(const QString& uid, const QString& idNegocio) const;
    // A realtime/functions ID token for a user id, like the sign-in endpoints give.
    QString mintIdToken(const QString& uid) const;
    // The lines of a .env file pointing at this instance.
    QString envText() const;
};

// A stand-in of the calling test's own, seeded (the demo data) and with a realtime tree to start from; it can
// be stopped and started again on the same port and data, as a backend going away mid-shift.
class OwnedLocalPlatform {
public:
    OwnedLocalPlatform(const QString& seedFile, const QString& rtdbFile);
    ~OwnedLocalPlatform();
    OwnedLocalPlatform(const OwnedLocalPlatform&) = delete;
    OwnedLocalPlatform& operator=(const OwnedLocalPlatform&) = delete;

    // Empty when it is running.
    const QString& error() const { return _error; }
    const LocalPlatform& platform() const { return _platform; }
    void stop();
    bool start();

private:
    std::unique_ptr<QTemporaryDir> _folder;
    QString _seedFile;
    LocalPlatform _platform;
    std::unique_ptr<QProcess> _server;
    QString _error;
};

// Starts the stand-in on first call (a few seconds); fails the calling test's program when it cannot.
const LocalPlatform& localPlatform();

} // namespace korvel::test
