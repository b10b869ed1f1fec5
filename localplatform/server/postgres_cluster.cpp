/*
 * Runs a private PostgreSQL server as a child process on a loopback port. start() first has
 * initialise() prepare the folder and, if it holds no cluster yet, run initdb with a random
 * password kept in a file beside the data. It then launches postgres and polls until the server
 * accepts connections, and only then remembers the port, which later starts reuse. stop() ends the
 * child and is also the cleanup after a failed attempt. Both child processes go through
 * prepareChild, which drops root rights and ties their life to this process.
 */
#include "localplatform/server/postgres_cluster.h"

#include "localplatform/server/inherited_files.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTcpServer>
#include <QThread>

#include <libpq-fe.h>

#include <grp.h>
#include <pwd.h>
#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <stdexcept>

namespace korvel::localplatform {

namespace {
// Both initdb and postgres are taken from here, so their major versions match; a postgres of
// another major version refuses the data folder.
const QString kBinDir = QStringLiteral("/usr/lib/postgresql/15/bin");

struct Account {
    uid_t uid = 0;
    gid_t gid = 0;
    bool switchUser = false;
};

// PostgreSQL refuses to run as root, so a root caller gets the postgres account to switch to. For
// other users switchUser stays false and the ids are not used.
Account serverAccount() {
    Account account;
    if (::geteuid() != 0) {
        return account;
    }
    const passwd* entry = ::getpwnam("postgres");
    if (entry == nullptr) {
        throw std::runtime_error("running as root needs a `postgres` user for the database server");
    }
    account.uid = entry->pw_uid;
    account.gid = entry->pw_gid;
    account.switchUser = true;
    return account;
}

// Runs in the child between fork and exec: drop to the postgres account, then ask for a signal when
// this process dies (the kernel clears that request on a change of user, so it comes last).
void prepareChild(QProcess& process, const Account& account, bool dieWithParent) {
    // Taken before the fork, so the child can compare it with its own getppid() later.
    const pid_t parent = ::getpid();
    process.setChildProcessModifier([account, dieWithParent, parent] {
        closeInheritedFilesOnExec();
        if (account.switchUser) {
            // The order matters: after setuid the process no longer has the right to change its
            // groups. setgroups(0) also drops root's supplementary groups, which setgid alone
            // would leave in place.
            if (::setgroups(0, nullptr) != 0 || ::setgid(account.gid) != 0 || ::setuid(account.uid) != 0) {
                ::_exit(126);
            }
        }
        if (dieWithParent) {
            ::prctl(PR_SET_PDEATHSIG, SIGINT);
            // If the parent died before prctl took effect, no signal will ever come. The child
            // then already has another parent, so it exits by itself.
            if (::getppid() != parent) {
                ::_exit(125);
            }
        }
    });
}

void changeOwner(const QString& path, const Account& account) {
    if (account.switchUser && ::chown(QFile::encodeName(path).constData(), account.uid, account.gid) != 0) {
        throw std::runtime_error("cannot hand " + path.toStdString() + " to the postgres user");
    }
}

quint16 freeLoopbackPort() {
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0)) {
        throw std::runtime_error("no free loopback port");
    }
    // The probe's socket closes on return, which frees the port for postgres but also lets another
    // process take it first. The retries in start() cover that gap.
    return probe.serverPort();
}

// The password goes in without quotes, which works because initialise() builds it from base-36
// digits; a space or a quote in it would break the libpq string.
QString connectionString(quint16 port, const QString& password) {
    return QStringLiteral("host=127.0.0.1 port=%1 dbname=postgres user=postgres password=%2 connect_timeout=5")
        .arg(port)
        .arg(password);
}
} // namespace

PostgresCluster::PostgresCluster(QString folder, bool fastUnsafeDurability)
    : _folder(std::move(folder)), _fast(fastUnsafeDurability) {}

PostgresCluster::~PostgresCluster() {
    stop();
}

// The file holds the only lasting copy of the password. initdb sets it once, so each later run has
// to read it back from here.
QString PostgresCluster::readPassword() const {
    QFile file(_folder + QStringLiteral("/password"));
    if (!file.open(QIODevice::ReadOnly)) {
        throw std::runtime_error("cannot read the cluster password in " + _folder.toStdString());
    }
    return QString::fromUtf8(file.readAll()).trimmed();
}

void PostgresCluster::initialise() {
    const Account account = serverAccount();
    QDir().mkpath(_folder);
    // Runs on every start, not just the first. The folder has to belong to the postgres account
    // before initdb, running as that account, can create pgdata in it.
    QFile::setPermissions(_folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    changeOwner(_folder, account);
    // initdb writes PG_VERSION into a data folder, so its presence means the cluster exists. Going
    // on would replace the password file while the cluster kept its old password.
    if (QFile::exists(_folder + QStringLiteral("/pgdata/PG_VERSION"))) {
        return;
    }
    // A random password: the cluster listens on loopback, where other local users could reach it.
    const QString password = QString::number(QRandomGenerator::system()->generate64(), 36) +
                             QString::number(QRandomGenerator::system()->generate64(), 36);
    const QString passwordFile = _folder + QStringLiteral("/password");
    {
        // The inner scope closes the file, and so flushes it, before initdb reads it through
        // --pwfile.
        QFile file(passwordFile);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            throw std::runtime_error("cannot write " + passwordFile.toStdString());
        }
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(password.toUtf8());
    }
    changeOwner(passwordFile, account);
    QProcess initdb;
    prepareChild(initdb, account, true);
    // Error output is merged in so that readAll() can put it into the exception below.
    initdb.setProcessChannelMode(QProcess::MergedChannels);
    initdb.start(kBinDir + QStringLiteral("/initdb"),
                 {QStringLiteral("-D"), _folder + QStringLiteral("/pgdata"), QStringLiteral("-U"),
                  QStringLiteral("postgres"), QStringLiteral("-A"), QStringLiteral("scram-sha-256"),
                  QStringLiteral("--pwfile=") + passwordFile, QStringLiteral("-E"), QStringLiteral("UTF8"),
                  QStringLiteral("--locale=C.UTF-8"), QStringLiteral("-N")});
    if (!initdb.waitForFinished(120000) || initdb.exitCode() != 0) {
        throw std::runtime_error("initdb failed: " + initdb.readAll().toStdString());
    }
}

QString PostgresCluster::start() {
    initialise();
    const Account account = serverAccount();
    const QString password = readPassword();
    for (int attempt = 0; attempt < 3; ++attempt) {
        // Until a start has succeeded, each attempt probes for a new port. Afterwards _port is
        // fixed and all attempts use it, because connection strings already handed out name it.
        const quint16 port = _port != 0 ? _port : freeLoopbackPort();
        _postgres = std::make_unique<QProcess>();
        // Linux sends the parent-death signal when the thread that forked ends, not just the whole
        // process, so call start() from a thread that lives as long as the server should.
        prepareChild(*_postgres, account, true);
        _postgres->setStandardOutputFile(_folder + QStringLiteral("/postgres.log"), QIODevice::Append);
        _postgres->setStandardErrorFile(_folder + QStringLiteral("/postgres.log"), QIODevice::Append);
        QStringList arguments = {QStringLiteral("-D"), _folder + QStringLiteral("/pgdata"),
                                 QStringLiteral("-p"), QString::number(port),
                                 QStringLiteral("-c"), QStringLiteral("listen_addresses=127.0.0.1"),
                                 QStringLiteral("-c"), QStringLiteral("unix_socket_directories="),
                                 QStringLiteral("-c"), QStringLiteral("timezone=America/Mexico_City"),
                                 QStringLiteral("-c"), QStringLiteral("log_timezone=UTC")};
        if (_fast) {
            // These give up crash safety for speed: a power loss can leave the cluster unusable.
            arguments << QStringLiteral("-c") << QStringLiteral("fsync=off") << QStringLiteral("-c")
                      << QStringLiteral("synchronous_commit=off") << QStringLiteral("-c")
                      << QStringLiteral("full_page_writes=off");
        }
        _postgres->start(kBinDir + QStringLiteral("/postgres"), arguments);
        if (!_postgres->waitForStarted(10000)) {
            throw std::runtime_error("cannot start postgres: " + _postgres->errorString().toStdString());
        }
        const QString conninfo = connectionString(port, password);
        const QByteArray conninfoBytes = conninfo.toUtf8();
        // Up to 300 polls 50 ms apart, so about 15 s of sleeping, plus the time the pings take.
        for (int wait = 0; wait < 300 && _postgres->state() == QProcess::Running; ++wait) {
            if (PQping(conninfoBytes.constData()) == PQPING_OK) {
                // Stored only once the server answers, so a failed first attempt does not pin its
                // port.
                _port = port;
                return conninfo;
            }
            QThread::msleep(50);
        }
        stop(); // the port was taken meanwhile, or the server failed: try once more on another port
    }
    throw std::runtime_error("postgres did not start; see " + _folder.toStdString() + "/postgres.log");
}

bool PostgresCluster::isRunning() const {
    return _postgres && _postgres->state() == QProcess::Running;
}

// For a server that has died. The port is kept and the password file is reused, so start() builds
// the same connection string and its result can be dropped.
void PostgresCluster::restart() {
    _postgres.reset();
    start();
}

// Does nothing without a process, so repeated calls and the destructor are fine. It can block for
// about 20 s: 15 for the fast shutdown, then 5 after the forced kill.
void PostgresCluster::stop() {
    if (!_postgres) {
        return;
    }
    if (_postgres->state() != QProcess::NotRunning) {
        ::kill(static_cast<pid_t>(_postgres->processId()), SIGINT); // fast shutdown
        if (!_postgres->waitForFinished(15000)) {
            _postgres->kill();
            _postgres->waitForFinished(5000);
        }
    }
    _postgres.reset();
}

} // namespace korvel::localplatform
