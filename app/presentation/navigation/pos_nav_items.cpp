/*
 * Decides which menu entries a user sees, and in what order, from the role, the administrator flag
 * and a few business settings. The ids are the ones the navigation table resolves at a tap, so an
 * entry added here needs a row there or the tap ends as unknown.
 */
#include "app/presentation/navigation/pos_nav_items.h"

namespace korvel::ui {

using domain::UserRole;

// The operator's role wins even when it grants less: operator mesero on an admin profile acts as
// mesero. With neither set the result is empty.
std::optional<UserRole> actingRole(std::optional<UserRole> operador, std::optional<UserRole> perfil) {
    return operador ? operador : perfil;
}

// An empty role equals neither value, so it gives false.
bool isAdministrator(std::optional<UserRole> rol) {
    return rol == UserRole::admin || rol == UserRole::superAdmin;
}

std::vector<PosNavItem> buildPosNavItems(bool kdsMode, bool isAdmin, std::optional<UserRole> rol,
                                         std::optional<bool> serviciosAgenda, bool administraFlotilla) {
    const PosNavItem kds{QStringLiteral("kds"), QStringLiteral("Historial & KDS"), 58028};
    const PosNavItem settings{QStringLiteral("settings"), QStringLiteral("Ajustes"), 57684};
    // Comes before every other rule, so a cook gets these two entries even with isAdmin set.
    if (rol == UserRole::cocinero) {
        return {kds, settings};
    }
    const bool waiterLike = rol == UserRole::mesero || rol == UserRole::lavador;
    const bool cashRole = isAdmin || rol == UserRole::cajero;

    // The order of the pushes is the order of the menu. A cajero without agenda or fleet gets pos,
    // orders, kds, cash, cuentas_por_cobrar, staff, settings and diagnostico_soporte.
    std::vector<PosNavItem> items;
    // The id stays "pos" in both modes; only the label changes, and the tap handler unpins the
    // kitchen station.
    items.push_back({QStringLiteral("pos"),
                     kdsMode ? QStringLiteral("Salir de KDS (POS)") : QStringLiteral("Punto de Venta"), 57788});
    items.push_back({QStringLiteral("orders"), QStringLiteral("Pedidos"), 58323, {}, false, PosNavBadge::pedidos});
    // An unset agenda setting counts as off.
    if (serviciosAgenda.value_or(false) && !waiterLike) {
        items.push_back({QStringLiteral("agenda"), QStringLiteral("Agenda"), 58041});
    }
    if (!waiterLike) {
        items.push_back(kds);
    }
    if (cashRole) {
        items.push_back({QStringLiteral("cash"), QStringLiteral("Corte de Caja"), 57426});
        items.push_back({QStringLiteral("cuentas_por_cobrar"), QStringLiteral("Cuentas por Cobrar"), 58572});
        items.push_back({QStringLiteral("staff"), QStringLiteral("Empleados"), 58484});
    }
    if (isAdmin) {
        const auto admin = [&items](const char16_t* id, const char16_t* label, int icon, QString asset = {}) {
            items.push_back({QString::fromUtf16(id), QString::fromUtf16(label), icon, std::move(asset), true});
        };
        admin(u"vinculaciones", u"Vinculaciones", 57823);
        admin(u"activity_log", u"Registro de Actividad", 57855);
        admin(u"catalog", u"Catálogo", 57599);
        admin(u"precios_programados", u"Precios Programados", 58116);
        admin(u"marketing", u"Marketing", 57650);
        admin(u"visibilidad_b2c", u"App Korvel", 58340, QStringLiteral("assets/images/icono_marevia.png"));
        admin(u"reports", u"Reportes y Métricas", 57448);
        admin(u"erp", u"Consola ERP", 58271);
        admin(u"deuda_korvel", u"Deuda con Korvel", 57914);
        admin(u"schedules", u"Horarios de Atención", 57479);
        // Nested in the administrator block, so the fleet flag alone adds nothing for other roles.
        if (administraFlotilla) {
            admin(u"mandados", u"Nuevo Mandado", 58815);
            admin(u"repartidores_estatus", u"Estatus de Repartidores", 58816);
        }
    }
    // A fleet's people: what the fleet earned and owes.
    if (rol == UserRole::fleetManager || rol == UserRole::fleetOperator) {
        items.push_back({QStringLiteral("flotilla_finanzas"), QStringLiteral("Finanzas de la Flotilla"), 57914});
    }
    items.push_back(settings);
    items.push_back({QStringLiteral("diagnostico_soporte"), QStringLiteral("Reportar Problema"), 57601});
    return items;
}

} // namespace korvel::ui
