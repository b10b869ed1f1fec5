#pragma once

#include <QProcess>
#include <QString>

#include <memory>

namespace korvel::localplatform {

// A PostgreSQL cluster in a folder: created with initdb on first use, served by a postgres child process
// on a free loopback port, stopped with this object. When run as root it runs as the `postgres` user.
// The child dies with this process.
class PostgresCluster {
public:
    PostgresCluster(QString folder, bool fastUnsafeDurability);
    ~PostgresCluster();

    // Starts the server and returns a libpq connection string; throws std::runtime_error.
    QString start();
    void stop();
    bool isRunning() const;
    // Starts a server that died again, on the port it had, so existing connection strings stay good.
    void restart();

private:
    void initialise();
    QString readPassword() const;

    QString _folder;
    bool _fast;
    std::unique_ptr<QProcess> _postgres;
    quint16 _port = 0; // once started, restarts keep it
};

} // namespace korvel::localplatform
