#include "app/domain/enums/user_role.h"

#include <array>

namespace korvel::domain {

namespace {

struct Fila {
    UserRole rol;
    const char16_t* wire;
    const char* miembro;
};

constexpr std::array<Fila, 13> kRoles{{
    {UserRole::admin, u"admin", "admin"},
    {UserRole::cajero, u"cajero", "cajero"},
    {UserRole::mesero, u"mesero", "mesero"},
    {UserRole::cocinero, u"cocinero", "cocinero"},
    {UserRole::repartidor, u"repartidor", "repartidor"},
    {UserRole::cliente, u"cliente", "cliente"},
    {UserRole::superAdmin, u"super_admin", "superAdmin"},
    {UserRole::autoservicio, u"autoservicio", "autoservicio"},
    {UserRole::fleetManager, u"fleet_manager", "fleetManager"},
    {UserRole::fleetManagerPending, u"fleet_manager_pending", "fleetManagerPending"},
    {UserRole::fleetOperator, u"fleet_operator", "fleetOperator"},
    {UserRole::lavador, u"lavador", "lavador"},
    {UserRole::terminalBase, u"terminal_base", "terminalBase"},
}};

const Fila& fila(UserRole value) {
    return kRoles.at(static_cast<std::size_t>(value));
}

} // namespace

QString toWire(UserRole value) {
    return QString::fromUtf16(fila(value).wire);
}

UserRole userRoleFromWire(const QString& text) {
    for (const Fila& f : kRoles) {
        if (text == QStringView(f.wire)) {
            return f.rol;
        }
    }
    return UserRole::cliente;
}

QString toDebugString(UserRole value) {
    return QStringLiteral("UserRole.") + QString::fromLatin1(fila(value).miembro);
}

} // namespace korvel::domain
