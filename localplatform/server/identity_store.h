#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <mutex>
#include <optional>
#include <string>

namespace korvel::localplatform {

// Users, refresh tokens and operator refresh tokens, saved as JSON in the data folder. Tokens are kept
// only as SHA-256 digests, so the file holds nothing that can be replayed.
class IdentityStore {
public:
    using Json = nlohmann::ordered_json;

    explicit IdentityStore(QString file);

    // The user id of a phone number, made on first sign-in.
    std::string userForPhone(const std::string& phoneNumber, bool& created);
    std::string phoneOf(const std::string& uid) const;
    void ensureUser(const std::string& uid);
    void removeUser(const std::string& uid);

    // A new random refresh token for the user.
    std::string issueRefreshToken(const std::string& uid);
    std::optional<std::string> userOfRefreshToken(const std::string& token) const;

    // Operator refresh tokens carry who the operator is; `data` is returned on lookup while unexpired.
    std::string issueOperatorToken(const Json& data, qint64 lifetimeSeconds);
    std::optional<Json> operatorToken(const std::string& token) const;
    // Ends every operator session opened from this device (operator logout on a shared terminal).
    void revokeOperatorTokensOf(const std::string& deviceUid);

    static std::string randomToken(int bytes);

private:
    void save() const;

    QString _file;
    // Sign-in serves on the server's thread, functions on workers.
    mutable std::mutex _mutex;
    Json _state;
};

} // namespace korvel::localplatform
