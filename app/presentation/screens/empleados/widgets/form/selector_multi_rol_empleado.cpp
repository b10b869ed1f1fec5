/*
 * Draws one checkable chip per offered role and turns a tap into a new role list. A tap reaches
 * alPulsar, which asks alternar for the next list, redraws through mostrar and then hands the list
 * to the callback. mostrar stores its argument in _roles, which the next tap and the summary read,
 * so a call from outside and the widget's own call end in the same state. The order in _roles is
 * the order in which roles were added, not that of the chips.
 */
#include "app/presentation/screens/empleados/widgets/form/selector_multi_rol_empleado.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using domain::UserRole;

namespace {

// etiqueta is the chip's text only; the summary takes its names from domain::displayLabel, so
// changing a label here leaves the summary as it was.
struct RolInfo {
    UserRole rol;
    const char* etiqueta;
    core::MaterialIcon icono;
    theme::Rol color;
};

// The roles offered, in order; super admin only to somebody who holds it already.
constexpr RolInfo kRoles[] = {
    {UserRole::cajero, "Cajero", "point_of_sale", theme::Rol::exito},
    {UserRole::mesero, "Mesero", "room_service", theme::Rol::primarioClaro},
    {UserRole::cocinero, "Cocinero (KDS)", "soup_kitchen", theme::Rol::naranja},
    {UserRole::lavador, "Lavador", "local_car_wash", theme::Rol::turquesaClaro},
    {UserRole::admin, "Administrador", "admin_panel_settings", theme::Rol::violetaClaro},
    {UserRole::autoservicio, "Autoservicio", "touch_app", theme::Rol::cian},
    {UserRole::superAdmin, "Super Admin", "shield", theme::Rol::indigoClaro},
};

bool contiene(const std::vector<UserRole>& roles, UserRole rol) {
    return std::find(roles.begin(), roles.end(), rol) != roles.end();
}

} // namespace

// Chips are built once, in table order. Until the first mostrar none is checked, none has an icon
// and the super admin one is not hidden, so call mostrar before the widget is seen.
SelectorMultiRolEmpleado::SelectorMultiRolEmpleado(AlCambiar alCambiar, QWidget* parent)
    : QWidget(parent), _alCambiar(std::move(alCambiar)) {
    setObjectName(QStringLiteral("SelectorMultiRolEmpleado"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);
    auto* fila = new QWidget(this);
    auto* flujo = new FlowLayout(fila, 8, 8);
    for (const RolInfo& info : kRoles) {
        auto* chip = new QPushButton(QString::fromUtf8(info.etiqueta), fila);
        chip->setObjectName(QStringLiteral("chipRol_%1").arg(domain::toWire(info.rol)));
        chip->setCheckable(true);
        chip->setMinimumHeight(40);
        chip->setCursor(Qt::PointingHandCursor);
        const QString tono = theme::color(info.color).name();
        chip->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @textoPrincipal; "
                                        "border: 1px solid @borde; border-radius: 18px; padding: 6px 14px; }") +
                            QStringLiteral("QPushButton:checked { background: %1; border: 2px solid %1; "
                                           "font-weight: 600; }")
                                .arg(tono) +
                            theme::hoja("QPushButton:checked { color: @textoInverso; }"));
        // clicked comes from a tap and not from setChecked, so mostrar can set the chips without
        // landing in alPulsar again.
        connect(chip, &QPushButton::clicked, this, [this, rol = info.rol] { alPulsar(rol); });
        flujo->addWidget(chip);
        _chips.emplace_back(info.rol, chip);
    }
    col->addWidget(fila);
    _resumen = new QLabel(this);
    _resumen->setObjectName(QStringLiteral("resumenMultiRol"));
    _resumen->setWordWrap(true);
    _resumen->setStyleSheet(theme::hoja("font-size: 12px; color: @primario;"));
    col->addWidget(_resumen);
}

void SelectorMultiRolEmpleado::mostrar(const std::vector<UserRole>& roles) {
    _roles = roles;
    for (const auto& [rol, chip] : _chips) {
        const bool marcado = contiene(roles, rol);
        chip->setChecked(marcado);
        // Taking super admin away hides its chip: from {superAdmin, admin} a tap leaves {admin},
        // and the chip returns only when mostrar is given the role again.
        chip->setVisible(rol != UserRole::superAdmin || marcado);
        // The search always finds an entry because _chips was filled from kRoles, hence no check
        // against the end.
        const RolInfo* info =
            std::find_if(std::begin(kRoles), std::end(kRoles), [rol = rol](const RolInfo& i) { return i.rol == rol; });
        chip->setIcon(
            info->icono.icon(18, marcado ? theme::color(theme::Rol::textoInverso) : theme::color(info->color)));
    }
    _resumen->setText(resumen());
    _resumen->setVisible(roles.size() > 1);
}

QPushButton* SelectorMultiRolEmpleado::chip(UserRole rol) const {
    for (const auto& [r, c] : _chips) {
        if (r == rol) {
            return c;
        }
    }
    return nullptr;
}

QString SelectorMultiRolEmpleado::resumen() const {
    if (_roles.size() <= 1) {
        return {};
    }
    QStringList etiquetas;
    for (UserRole r : _roles) {
        etiquetas << domain::displayLabel(r);
    }
    return QStringLiteral("Multi-rol activo: el empleado podrá elegir entre %1 al ingresar su PIN.")
        .arg(etiquetas.join(QStringLiteral(", ")));
}

// Removing and adding a role again moves it to the back: {cajero, mesero} without cajero is
// {mesero}, and adding it gives {mesero, cajero}.
std::vector<UserRole> SelectorMultiRolEmpleado::alternar(const std::vector<UserRole>& roles, UserRole rol) {
    std::vector<UserRole> copia = roles;
    if (!contiene(copia, rol)) {
        copia.push_back(rol);
        return copia;
    }
    if (copia.size() <= 1) {
        return copia;
    }
    copia.erase(std::remove(copia.begin(), copia.end(), rol), copia.end());
    return copia;
}

void SelectorMultiRolEmpleado::alPulsar(UserRole rol) {
    Haptics::light();
    // alternar returns a refused list unchanged, without saying so; the case is tested here first
    // to show the warning and skip the callback.
    if (contiene(_roles, rol) && _roles.size() <= 1) {
        SnackBar::show(this, QStringLiteral("El empleado debe tener al menos un rol asignado."),
                       SnackBar::Kind::warning, 2000);
        // The tap has already unchecked the button by itself; this checks it again.
        mostrar(_roles);
        return;
    }
    const auto nuevos = alternar(_roles, rol);
    mostrar(nuevos);
    if (_alCambiar) {
        _alCambiar(nuevos);
    }
}

} // namespace korvel::ui
