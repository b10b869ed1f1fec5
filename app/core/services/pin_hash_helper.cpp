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
    QString key; // lower-case hex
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
    parsed.key = parts[3];
    if (!ok || parsed.iterations < 1 || parsed.iterations > kMaxIterations || parsed.salt.isEmpty() ||
        parsed.key.size() != 64) {
        return std::nullopt;
    }
    return parsed;
}

QString derive(const QString& trimmedPin, const QByteArray& salt, int iterations) {
    return QString::fromLatin1(
        QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, trimmedPin.toUtf8(), salt, iterations, 32)
            .toHex());
}

} // namespace

QString PinHashHelper::computeOfflineVerifier(const QString& pin, const QByteArray& salt, int iterations) {
    return kScheme + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$') +
           QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + derive(pin.trimmed(), salt, iterations);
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
    const QString typed = pin.trimmed();
    if (typed.isEmpty()) {
        return std::nullopt;
    }
    std::map<std::pair<QByteArray, int>, QString> derived;
    for (size_t i = 0; i < verifiers.size(); ++i) {
        const auto parsed = parse(verifiers[i]);
        if (!parsed) {
            continue;
        }
        const auto params = std::make_pair(parsed->salt, parsed->iterations);
        auto found = derived.find(params);
        if (found == derived.end()) {
            found = derived.emplace(params, derive(typed, parsed->salt, parsed->iterations)).first;
        }
        if (found->second == parsed->key) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace korvel::core
