#pragma once

#include <QString>

namespace korvel::domain {

// Role of a user or an employee. Nothing stores the index, but screens may switch on the order.
enum class UserRole {
    admin,
    cajero,
    mesero,
    cocinero,
    repartidor,
    cliente,
    superAdmin,
    autoservicio,
    fleetManager,
    fleetManagerPending,
    fleetOperator,
    lavador,
    terminalBase,
};

QString toWire(UserRole value);
// Exact, case-sensitive match of the wire string; any other text (absent included) reads as cliente.
UserRole userRoleFromWire(const QString& text);
// The member name ("superAdmin"), which callers record as the requester's role in the activity log.
QString memberName(UserRole value);
// The label a person reads wherever a role is shown ("Administrador", "Cocina", "Terminal POS", ...).
QString displayLabel(UserRole value);
// "UserRole." followed by the member name, for diagnostics.
QString toDebugString(UserRole value);

} // namespace korvel::domain
