#include "app/core/services/pin_hash_helper.h"

#include <QCryptographicHash>

namespace korvel::core {

QString PinHashHelper::computeOfflineVerifier(const QString& idEmpleado, const QString& idNegocio, const QString& pin) {
    const QString text = idNegocio + QLatin1Char(':') + idEmpleado + QLatin1Char(':') + pin.trimmed();
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha256).toHex());
}

bool PinHashHelper::verifyOfflineVerifier(const std::optional<QString>& verifier, const QString& idEmpleado,
                                          const QString& idNegocio, const QString& pin) {
    if (!verifier || verifier->trimmed().isEmpty()) {
        return false;
    }
    const QString typed = pin.trimmed();
    if (typed.isEmpty()) {
        return false;
    }
    return computeOfflineVerifier(idEmpleado, idNegocio, typed) == verifier->trimmed().toLower();
}

} // namespace korvel::core
