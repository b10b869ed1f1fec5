#pragma once

#include <QString>

#include <functional>
#include <optional>

namespace korvel::core {

// What this device does on the local-network sync: nothing, serving the others, or working through a hub.
enum class LanSyncRole {
    dormant,
    hub,
    client
};

// Guards the operations that move money on credit or record partial payments: they run only while the
// device is online and not working through the local-network sync, so balances never change on two sides
// at once.
class OfflineGuard {
public:
    // The sync manager's online flag and the local-network role; nothing when that service is not there.
    using OnlineSource = std::function<std::optional<bool>()>;
    using RoleSource = std::function<std::optional<LanSyncRole>()>;
    // Shows the warning (an amber floating snack bar) with the given text.
    using Warning = std::function<void(const QString& text)>;

    OfflineGuard(OnlineSource online, RoleSource role, Warning warning);

    // Online (true when the sync manager is missing) and not in local-network mode (false when the sync
    // service is missing).
    bool estaEnLinea() const;
    // True when the operation may proceed; otherwise shows why it cannot and returns false.
    bool requiereInternet(const QString& accion) const;

    static QString mensajeSinInternet(const QString& accion);

private:
    OnlineSource _online;
    RoleSource _role;
    Warning _warning;
};

} // namespace korvel::core
