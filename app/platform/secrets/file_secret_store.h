#pragma once

#include "app/platform/secrets/secret_store.h"

#include <QString>

#include <mutex>

namespace korvel::platform {

// Secrets in one JSON file readable and writable by the user alone (mode 0600, re-applied on every write);
// each write replaces the file atomically, so a crash leaves the old or the new content, never half.
class FileSecretStore : public SecretStore {
public:
    explicit FileSecretStore(QString path);

    std::optional<std::string> read(const std::string& key) const override;
    void write(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

    const QString& path() const { return _path; }

private:
    QString _path;
    mutable std::mutex _mutex;
};

} // namespace korvel::platform
