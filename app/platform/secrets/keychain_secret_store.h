#pragma once

#include "app/platform/secrets/secret_store.h"

#include <QString>

#include <chrono>

namespace korvel::platform {

// Secrets in the operating system's keychain (Windows credential store, macOS keychain, Secret Service).
// Each call waits for the keychain's answer up to the time-out; call it off the GUI thread.
class KeychainSecretStore : public SecretStore {
public:
    explicit KeychainSecretStore(QString service, std::chrono::milliseconds timeout = std::chrono::seconds(5));

    // Whether a keychain service answers here (a read of a missing entry comes back in time).
    static bool isAvailable(const QString& service);

    std::optional<std::string> read(const std::string& key) const override;
    void write(const std::string& key, const std::string& value) override;
    void remove(const std::string& key) override;

private:
    QString _service;
    std::chrono::milliseconds _timeout;
};

} // namespace korvel::platform
