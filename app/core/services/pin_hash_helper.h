#pragma once

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace korvel::core {

// The offline PIN verifier the backend issues to a business's devices:
// "pbkdf2-sha256$<iterations>$<salt hex>$<key hex>", PBKDF2-HMAC-SHA256 of the trimmed PIN under the business's
// random salt. The staff of a business share the salt and the count and their PINs are unique, so a typed PIN
// is derived once (about 50 ms) and compared with every verifier (findOfflineVerifier): a stolen list costs
// hours of guessing. Still keep verifiers out of preferences and logs (OfflinePinVerifiers holds the cache).
class PinHashHelper {
public:
    PinHashHelper() = delete;

    // The count the backend derives with; each verifier carries its own.
    static constexpr int kIterations = 40000;

    static QString computeOfflineVerifier(const QString& pin, const QByteArray& salt, int iterations = kIterations);
    // The verifier the PIN gets beside `sibling` (same salt and count); empty when `sibling` is not a verifier.
    static QString computeLike(const QString& sibling, const QString& pin);

    // False without a stored verifier or with a blank PIN; otherwise whether the typed PIN (trimmed) gives it.
    static bool verifyOfflineVerifier(const std::optional<QString>& verifier, const QString& pin);
    // The index of the first verifier the PIN gives, deriving once per distinct salt and count (once for a
    // business's staff); none for a blank PIN or when no verifier matches.
    static std::optional<size_t> findOfflineVerifier(const std::vector<std::optional<QString>>& verifiers,
                                                     const QString& pin);
};

// A staff's verifiers read once, so each typed PIN costs one key derivation and a comparison of raw keys.
class VerificadoresLeidos {
public:
    VerificadoresLeidos() = default;
    explicit VerificadoresLeidos(const std::vector<std::optional<QString>>& verifiers);

    // As PinHashHelper::findOfflineVerifier over the list this was read from.
    std::optional<size_t> buscar(const QString& pin) const;

private:
    struct Leido {
        size_t indice = 0;
        int iterations = 0;
        QByteArray salt;
        QByteArray key;
    };
    std::vector<Leido> _leidos;
};

// The read verifiers of each business's staff, kept between PINs. The staff list given with each PIN is
// compared with the one kept (a plain comparison, far cheaper than reading): a changed list is read again.
// Thread-safe.
class CacheVerificadoresPin {
public:
    std::optional<size_t> buscar(const QString& idNegocio, const std::vector<std::optional<QString>>& verifiers,
                                 const QString& pin);
    void olvidar(const QString& idNegocio);

private:
    struct Entrada {
        std::vector<std::optional<QString>> lista;
        std::shared_ptr<const VerificadoresLeidos> leidos;
    };
    std::mutex _mutex;
    std::map<QString, Entrada> _porNegocio;
};

} // namespace korvel::core
