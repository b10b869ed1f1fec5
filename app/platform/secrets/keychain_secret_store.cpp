#include "app/platform/secrets/keychain_secret_store.h"

#include "app/platform/platform_exception.h"
#include "app/platform/secrets/file_secret_store.h"

#include <QDir>
#include <QEventLoop>
#include <QTimer>

#include <qt6keychain/keychain.h>

namespace korvel::platform {

namespace {

// Runs a keychain job to its end (or the time-out); true when it finished in time.
bool runJob(QKeychain::Job& job, std::chrono::milliseconds timeout) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    QTimer::singleShot(timeout, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    if (!finished) {
        loop.exec();
    }
    return finished;
}

} // namespace

KeychainSecretStore::KeychainSecretStore(QString service, std::chrono::milliseconds timeout)
    : _service(std::move(service)), _timeout(timeout) {}

bool KeychainSecretStore::isAvailable(const QString& service) {
#if defined(Q_OS_LINUX)
    // Without a session bus there is no Secret Service to ask, and asking would only wait.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")) {
        return false;
    }
#endif
    QKeychain::ReadPasswordJob job(service);
    job.setKey(QStringLiteral("korvel_probe"));
    if (!runJob(job, std::chrono::seconds(3))) {
        return false;
    }
    return job.error() == QKeychain::NoError || job.error() == QKeychain::EntryNotFound;
}

std::optional<std::string> KeychainSecretStore::read(const std::string& key) const {
    QKeychain::ReadPasswordJob job(_service);
    job.setKey(QString::fromStdString(key));
    if (!runJob(job, _timeout)) {
        throw PlatformException(QStringLiteral("El llavero del sistema no respondió"));
    }
    if (job.error() == QKeychain::EntryNotFound) {
        return std::nullopt;
    }
    if (job.error() != QKeychain::NoError) {
        throw PlatformException(QStringLiteral("No se pudo leer el llavero del sistema"));
    }
    return job.textData().toStdString();
}

void KeychainSecretStore::write(const std::string& key, const std::string& value) {
    QKeychain::WritePasswordJob job(_service);
    job.setKey(QString::fromStdString(key));
    job.setTextData(QString::fromStdString(value));
    if (!runJob(job, _timeout) || job.error() != QKeychain::NoError) {
        throw PlatformException(QStringLiteral("No se pudo guardar en el llavero del sistema"));
    }
}

void KeychainSecretStore::remove(const std::string& key) {
    QKeychain::DeletePasswordJob job(_service);
    job.setKey(QString::fromStdString(key));
    if (!runJob(job, _timeout) || (job.error() != QKeychain::NoError && job.error() != QKeychain::EntryNotFound)) {
        throw PlatformException(QStringLiteral("No se pudo borrar del llavero del sistema"));
    }
}

std::shared_ptr<SecretStore> makeSecretStore(const QString& fallbackFolder) {
    const QString service = QStringLiteral("korvel_pos");
    if (KeychainSecretStore::isAvailable(service)) {
        return std::make_shared<KeychainSecretStore>(service);
    }
    return std::make_shared<FileSecretStore>(QDir(fallbackFolder).filePath(QStringLiteral("secrets.json")));
}

} // namespace korvel::platform
