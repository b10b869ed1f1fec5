#pragma once

#include <QString>

#include <optional>

namespace korvel::core {

// The offline PIN verifier: lower-case hex SHA-256 of "<business id>:<employee id>:<trimmed PIN>", the same
// digest the backend stores beside each employee, so a terminal can check a PIN without the network. It is
// a fast hash of a short PIN: keep it out of preferences and logs (OfflinePinVerifiers holds the cache).
class PinHashHelper {
public:
    PinHashHelper() = delete;

    // Note the order: the business id goes first in the digested text although it is the second argument.
    static QString computeOfflineVerifier(const QString& idEmpleado, const QString& idNegocio, const QString& pin);

    // False without a stored verifier or with a blank PIN; otherwise whether the typed PIN gives the stored
    // verifier (compared trimmed and in lower case).
    static bool verifyOfflineVerifier(const std::optional<QString>& verifier, const QString& idEmpleado,
                                      const QString& idNegocio, const QString& pin);
};

} // namespace korvel::core
