/*
 * Translates user roles between the enumeration, the wire text, the member name and the label
 * shown to people. Wire text and member name come from one table, scanned by the shared lookups;
 * labels come from a separate switch, so a new role needs an entry in both. Reading never reports
 * unknown text, since it becomes a role, while writing a value without a row gives an empty
 * string.
 */
#include "app/domain/enums/user_role.h"

#include "app/domain/enums/wire_enum_table.h"

namespace korvel::domain {

namespace {

// The two text columns are not interchangeable: superAdmin is written "super_admin" but named
// "superAdmin".
constexpr std::array<WireEnumEntry<UserRole>, 13> kRoles{{
    {UserRole::admin, u"admin", u"admin"},
    {UserRole::cajero, u"cajero", u"cajero"},
    {UserRole::mesero, u"mesero", u"mesero"},
    {UserRole::cocinero, u"cocinero", u"cocinero"},
    {UserRole::repartidor, u"repartidor", u"repartidor"},
    {UserRole::cliente, u"cliente", u"cliente"},
    {UserRole::superAdmin, u"super_admin", u"superAdmin"},
    {UserRole::autoservicio, u"autoservicio", u"autoservicio"},
    {UserRole::fleetManager, u"fleet_manager", u"fleetManager"},
    {UserRole::fleetManagerPending, u"fleet_manager_pending", u"fleetManagerPending"},
    {UserRole::fleetOperator, u"fleet_operator", u"fleetOperator"},
    {UserRole::lavador, u"lavador", u"lavador"},
    {UserRole::terminalBase, u"terminal_base", u"terminalBase"},
}};

} // namespace

QString toWire(UserRole value) {
    return wireOf(kRoles, value);
}

UserRole userRoleFromWire(const QString& text) {
    // "Admin" with a capital matches no row, so it gives cliente, not admin.
    return findByWire(kRoles, text).value_or(UserRole::cliente);
}

QString displayLabel(UserRole value) {
    switch (value) {
    case UserRole::admin:
        return QStringLiteral("Administrador");
    case UserRole::cajero:
        return QStringLiteral("Cajero");
    case UserRole::mesero:
        return QStringLiteral("Mesero");
    case UserRole::cocinero:
        return QStringLiteral("Cocina");
    case UserRole::repartidor:
        return QStringLiteral("Repartidor");
    case UserRole::cliente:
        return QStringLiteral("Cliente");
    case UserRole::superAdmin:
        return QStringLiteral("Super Admin");
    case UserRole::autoservicio:
        return QStringLiteral("Autoservicio");
    case UserRole::fleetManager:
        return QStringLiteral("Administrador de Flotilla");
    case UserRole::fleetManagerPending:
        return QStringLiteral("Solicitud Flotilla Pendiente");
    case UserRole::fleetOperator:
        return QStringLiteral("Operador de Flotilla");
    case UserRole::lavador:
        return QStringLiteral("Lavador");
    case UserRole::terminalBase:
        return QStringLiteral("Terminal POS");
    }
    // The switch has no default, so a compiler can warn about a role without a label; with every
    // member handled above, only a value outside the enumeration gets here.
    return {};
}

QString memberName(UserRole value) {
    return nameOf(kRoles, value);
}

QString toDebugString(UserRole value) {
    return QStringLiteral("UserRole.") + memberName(value);
}

} // namespace korvel::domain
