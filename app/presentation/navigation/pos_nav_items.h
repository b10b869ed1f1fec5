#pragma once

#include "app/domain/enums/user_role.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::ui {

enum class PosNavBadge {
    none,
    pedidos
};

// One entry of the side drawer and of the tablet rail. `id` is the navigation vocabulary of the whole
// application (`pos`, `orders`, `cash`...).
struct PosNavItem {
    QString id;
    QString label;
    int icon = 0; // code point of the icon set
    QString assetIcon;
    bool adminOnly = false;
    PosNavBadge badge = PosNavBadge::none;
};

// The entries the role may use, in menu order. A cook gets the kitchen display and settings only; every
// other role (or none) starts with selling and orders and ends with settings and the problem report. An
// administrator whose signed-in profile runs a delivery fleet also gets the errand form and the drivers' status.
std::vector<PosNavItem> buildPosNavItems(bool kdsMode, bool isAdmin, std::optional<domain::UserRole> rol,
                                         std::optional<bool> serviciosAgenda, bool administraFlotilla = false);

// The role that decides what a view offers: the terminal's operator when one is signed in with a PIN,
// else the signed-in profile's.
std::optional<domain::UserRole> actingRole(std::optional<domain::UserRole> operador,
                                           std::optional<domain::UserRole> perfil);
bool isAdministrator(std::optional<domain::UserRole> rol);

} // namespace korvel::ui
