#include "app/core/services/pin_hash_helper.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QStringList>

#include <map>

namespace korvel::core {

namespace {

constexpr auto kScheme = QLatin1String("pbkdf2-sha256");
constexpr int kMaxIterations = 10'000'000; // a verifier claiming more is not one of ours

struct Parsed {
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

std::optional<Parsed> parse(const std::optional<QString>& verifier) {
    if (!verifier) {
        return std::nullopt;
    }
    const QStringList parts = verifier->trimmed().toLower().split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != kScheme) {
        return std::nullopt;
    }
    bool ok = false;
    Parsed parsed;
    parsed.iterations = parts[1].toInt(&ok);
    parsed.salt = QByteArray::fromHex(parts[2].toLatin1());
    parsed.key = QByteArray::fromHex(parts[3].toLatin1());
    if (!ok || parsed.iterations < 1 || parsed.iterations > kMaxIterations || parsed.salt.isEmpty() ||
        parts[3].size() != 64 || parsed.key.size() != 32) {
        return std::nullopt;
    }
    return parsed;
}

QByteArray derive(const QString& trimmedPin, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, trimmedPin.toUtf8(), salt, iterations, 32);
}

} // namespace

QString PinHashHelper::computeOfflineVerifier(const QString& pin, const QByteArray& salt, int iterations) {
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') +
           QString::fromLatin1(derive(pin.trimmed(), salt, iterations).toHex());
}

QString PinHashHelper::computeLike(const QString& sibling, const QString& pin) {
    const auto parsed = parse(sibling);
    if (!parsed || pin.trimmed().isEmpty()) {
        return {};
    }
    return computeOfflineVerifier(pin, parsed->salt, parsed->iterations);
}

bool PinHashHelper::verifyOfflineVerifier(const std::optional<QString>& verifier, const QString& pin) {
    return findOfflineVerifier({verifier}, pin).has_value();
}

std::optional<size_t> PinHashHelper::findOfflineVerifier(const std::vector<std::optional<QString>>& verifiers,
                                                         const QString& pin) {
    return VerificadoresLeidos(verifiers).buscar(pin);
}

VerificadoresLeidos::VerificadoresLeidos(const std::vector<std::optional<QString>>& verifiers) {
    _leidos.reserve(verifiers.size());
    for (size_t i = 0; i < verifiers.size(); ++i) {
        if (auto parsed = parse(verifiers[i])) {
            _leidos.push_back({i, parsed->iterations, std::move(parsed->salt), std::move(parsed->key)});
        }
    }
}

std::optional<size_t> VerificadoresLeidos::buscar(const QString& pin) const {
    const QString typed = pin.trimmed();
    if (typed.isEmpty()) {
        return std::nullopt;
    }
    std::map<std::pair<QByteArray, int>, QByteArray> derived;
    for (const Leido& leido : _leidos) {
        const auto params = std::make_pair(leido.salt, leido.iterations);
        auto found = derived.find(params);
        if (found == derived.end()) {
            found = derived.emplace(params, derive(typed, leido.salt, leido.iterations)).first;
        }
        if (found->second == leido.key) {
            return leido.indice;
        }
    }
    return std::nullopt;
}

std::optional<size_t> CacheVerificadoresPin::buscar(const QString& idNegocio,
                                                    const std::vector<std::optional<QString>>& verifiers,
                                                    const QString& pin) {
    std::shared_ptr<const VerificadoresLeidos> leidos;
    {
        std::lock_guard lock(_mutex);
        Entrada& entrada = _porNegocio[idNegocio];
        if (!entrada.leidos || entrada.lista != verifiers) {
            entrada.lista = verifiers;
            entrada.leidos = std::make_shared<const VerificadoresLeidos>(verifiers);
        }
        leidos = entrada.leidos;
    }
    // The derivation runs outside the lock: PINs of other terminals' threads do not queue behind it.
    return leidos->buscar(pin);
}

void CacheVerificadoresPin::olvidar(const QString& idNegocio) {
    std::lock_guard lock(_mutex);
    _porNegocio.erase(idNegocio);
}

} // namespace korvel::core
