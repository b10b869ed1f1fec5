/*
 * Decides from two injected sources whether a balance-changing operation may run, and warns
 * through a callback when it may not.
 */
#include "app/core/services/offline_guard.h"

namespace korvel::core {

OfflineGuard::OfflineGuard(OnlineSource online, RoleSource role, Warning warning)
    : _online(std::move(online)), _role(std::move(role)), _warning(std::move(warning)) {}

bool OfflineGuard::estaEnLinea() const {
    // A source that is not set and a source that returns nothing are treated alike, both giving
    // the default.
    const bool online = (_online ? _online() : std::nullopt).value_or(true);
    const std::optional<LanSyncRole> role = _role ? _role() : std::nullopt;
    // Hub and client both block the operation, even with internet access.
    const bool redLocal = role && *role != LanSyncRole::dormant;
    return online && !redLocal;
}

bool OfflineGuard::requiereInternet(const QString& accion) const {
    if (estaEnLinea()) {
        return true;
    }
    if (_warning) {
        _warning(mensajeSinInternet(accion));
    }
    return false;
}

QString OfflineGuard::mensajeSinInternet(const QString& accion) {
    return QStringLiteral("Se requiere conexión a internet para ") + accion +
           QStringLiteral(". Conéctate a la red para proteger la integridad de saldos.");
}

} // namespace korvel::core
