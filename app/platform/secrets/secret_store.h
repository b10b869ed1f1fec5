#pragma once

#include <QString>

#include <memory>
#include <optional>
#include <string>

namespace korvel::platform {

// Where tokens live: never in plain preferences and never in a log line. Implementations are thread-safe
// and throw PlatformException when the store cannot be written.
class SecretStore {
public:
    virtual ~SecretStore() = default;

    virtual std::optional<std::string> read(const std::string& key) const = 0;
    virtual void write(const std::string& key, const std::string& value) = 0;
    virtual void remove(const std::string& key) = 0;
};

// The OS keychain when a keychain service answers, else a file only the user can read in `fallbackFolder`.
std::shared_ptr<SecretStore> makeSecretStore(const QString& fallbackFolder);

} // namespace korvel::platform
