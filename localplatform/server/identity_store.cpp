/*
 * Holds users and tokens as one JSON object in memory, read from disk once at construction and
 * written out whole after each change. The public methods that use this state lock the mutex for
 * their whole run and save before releasing it. save() and randomToken() take no lock themselves,
 * so they can be called with it held, while one locking method must not call another because the
 * mutex is not recursive. A plain token leaves the store once, as the return value of the issuing
 * call, and later lookups hash what they are given and search by digest.
 */
#include "localplatform/server/identity_store.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QRandomGenerator>
#include <QSaveFile>

namespace korvel::localplatform {

namespace {
std::string digest(const std::string& token) {
    return QCryptographicHash::hash(QByteArray::fromStdString(token), QCryptographicHash::Sha256).toHex().toStdString();
}
} // namespace

IdentityStore::IdentityStore(QString file) : _file(std::move(file)) {
    QFile saved(_file);
    if (saved.open(QIODevice::ReadOnly)) {
        // With the last argument false, broken JSON gives a discarded value instead of an
        // exception; is_object() is then false and the store starts empty.
        Json parsed = Json::parse(saved.readAll().toStdString(), nullptr, false);
        if (parsed.is_object()) {
            _state = std::move(parsed);
        }
    }
    // The const methods index these maps with operator[], which is undefined for a missing key on
    // a const object, so all three must exist from here on.
    for (const char* key : {"users", "refresh_tokens", "operator_tokens"}) {
        if (!_state.contains(key) || !_state[key].is_object()) {
            _state[key] = Json::object();
        }
    }
}

// The length counts random bytes, not characters: 32 bytes become 43 base64url characters.
std::string IdentityStore::randomToken(int bytes) {
    QByteArray random(bytes, Qt::Uninitialized);
    for (char& c : random) {
        c = static_cast<char>(QRandomGenerator::system()->bounded(256));
    }
    return random.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals).toStdString();
}

std::string IdentityStore::userForPhone(const std::string& phoneNumber, bool& created) {
    std::lock_guard lock(_mutex);
    // Search and creation share one lock, so two sign-ins with the same new number cannot make two
    // users.
    for (const auto& [uid, user] : _state["users"].items()) {
        if (user.value("phoneNumber", std::string()) == phoneNumber) {
            created = false;
            return uid;
        }
    }
    created = true;
    // 21 bytes are 168 bits, exactly 28 base64 characters of 6 bits, so the cut removes nothing.
    std::string uid = randomToken(21).substr(0, 28);
    _state["users"][uid] = {{"phoneNumber", phoneNumber}, {"createdAt", QDateTime::currentMSecsSinceEpoch()}};
    save();
    return uid;
}

std::string IdentityStore::phoneOf(const std::string& uid) const {
    std::lock_guard lock(_mutex);
    const auto found = _state["users"].find(uid);
    // Empty means either an unknown user or one without a phone, such as ensureUser() makes.
    return found == _state["users"].end() ? std::string() : found->value("phoneNumber", std::string());
}

void IdentityStore::ensureUser(const std::string& uid) {
    std::lock_guard lock(_mutex);
    if (!_state["users"].contains(uid)) {
        _state["users"][uid] = {{"createdAt", QDateTime::currentMSecsSinceEpoch()}};
        save();
    }
}

void IdentityStore::removeUser(const std::string& uid) {
    std::lock_guard lock(_mutex);
    _state["users"].erase(uid);
    Json kept = Json::object();
    // The map goes from digest to owner, so finding a user's tokens takes a full pass.
    for (const auto& [hash, owner] : _state["refresh_tokens"].items()) {
        if (owner != uid) {
            kept[hash] = owner;
        }
    }
    _state["refresh_tokens"] = std::move(kept);
    save();
}

// Earlier refresh tokens of the same user stay valid.
std::string IdentityStore::issueRefreshToken(const std::string& uid) {
    std::lock_guard lock(_mutex);
    std::string token = randomToken(32);
    _state["refresh_tokens"][digest(token)] = uid;
    save();
    return token;
}

std::optional<std::string> IdentityStore::userOfRefreshToken(const std::string& token) const {
    std::lock_guard lock(_mutex);
    const auto found = _state["refresh_tokens"].find(digest(token));
    if (found == _state["refresh_tokens"].end() || !found->is_string()) {
        return std::nullopt;
    }
    return found->get<std::string>();
}

std::string IdentityStore::issueOperatorToken(const Json& data, qint64 lifetimeSeconds) {
    std::lock_guard lock(_mutex);
    std::string token = randomToken(32);
    Json entry = data;
    // Replaces any expiresAt in the data. Issued at second 1000 for 600 seconds, it is found at
    // 1599 and refused at 1600.
    entry["expiresAt"] = QDateTime::currentSecsSinceEpoch() + lifetimeSeconds;
    _state["operator_tokens"][digest(token)] = std::move(entry);
    save();
    return token;
}

std::optional<IdentityStore::Json> IdentityStore::operatorToken(const std::string& token) const {
    std::lock_guard lock(_mutex);
    const auto found = _state["operator_tokens"].find(digest(token));
    // An entry without expiresAt reads as 0 and so counts as expired.
    if (found == _state["operator_tokens"].end() ||
        found->value("expiresAt", qint64(0)) <= QDateTime::currentSecsSinceEpoch()) {
        return std::nullopt;
    }
    return *found;
}

void IdentityStore::revokeOperatorTokensOf(const std::string& deviceUid) {
    std::lock_guard lock(_mutex);
    Json& tokens = _state["operator_tokens"];
    for (auto it = tokens.begin(); it != tokens.end();) {
        // Erasing invalidates the iterator, so the loop goes on from the one erase() returns.
        it = it->value("deviceUid", std::string()) == deviceUid ? tokens.erase(it) : std::next(it);
    }
    save();
}

// The caller holds the mutex. QSaveFile writes to a temporary file and replaces the old one at
// commit, so a crash midway leaves the previous state whole.
void IdentityStore::save() const {
    QSaveFile file(_file);
    if (file.open(QIODevice::WriteOnly)) {
        // Set before the content is written, so the data does not sit in a file with wider
        // permissions.
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        file.write(QByteArray::fromStdString(_state.dump()));
        file.commit();
    }
}

} // namespace korvel::localplatform
