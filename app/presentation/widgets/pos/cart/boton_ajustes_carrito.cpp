/*
 * Decides the wording and look of the adjustments button and applies them when the cart changes.
 * botonAjustes is the plain rule by role; refrescar feeds it the cart's amounts and restyles the
 * button only when the outcome differs from the last one. The button has no text or style until
 * the first refrescar.
 */
#include "app/presentation/widgets/pos/cart/boton_ajustes_carrito.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/widgets/pos/cart/cart_views_rules.h"

namespace korvel::ui {

BotonAjustes botonAjustes(std::optional<domain::UserRole> rol, double propina, double cargosExtra, bool tieneAjustes) {
    // For a waiter only the tip and the extra charge count. With both at 0 the button stays
    // inactive even if tieneAjustes is true, as it may be for another kind of adjustment.
    if (cart::esRolMesero(rol)) {
        const bool activo = propina > 0 || cargosExtra > 0;
        return {activo ? QStringLiteral("Propina / Cargo extra activos")
                       : QStringLiteral("Agregar propina o cargo extra"),
                activo};
    }
    return {tieneAjustes ? QStringLiteral("Ajustes del pedido (Activos)")
                         : QStringLiteral("Ajustar envío, promos o cargo extra"),
            tieneAjustes};
}

BotonAjustesCarrito::BotonAjustesCarrito(std::optional<domain::UserRole> rol, std::function<void()> alTocar,
                                         QWidget* parent)
    : QPushButton(parent), _rol(rol) {
    setObjectName(QStringLiteral("botonAjustes"));
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(40);
    connect(this, &QPushButton::clicked, this, [alTocar = std::move(alTocar)] {
        // Calling an empty std::function throws, so a button without a handler ignores the click.
        if (alTocar) {
            alTocar();
        }
    });
}

void BotonAjustesCarrito::refrescar(const CartState& estado) {
    const BotonAjustes boton = botonAjustes(_rol, estado.propina(), estado.cargoExtraTotal(), estado.tieneAjustes());
    // The text and the active mark decide the whole look, so together they tell whether anything
    // must be redrawn. _firma starts empty and the text never is, so the first call always gets
    // through.
    const QString firma = boton.texto + (boton.activo ? QStringLiteral("+") : QString());
    if (firma == _firma) {
        return;
    }
    _firma = firma;
    setText(boton.texto);
    const QColor color = boton.activo ? core::brand::primaryLight : core::brand::textSecondary;
    setIcon(core::MaterialIcon("tune").icon(18, color));
    setStyleSheet(
        QStringLiteral(
            "QPushButton#botonAjustes { color: %1; background: %2; border: 1px solid %3; border-radius: 12px; "
            "font-weight: 600; padding: 0 10px; }")
            .arg(color.name(),
                 boton.activo ? theme::css(theme::Rol::primarioFondo) : theme::css(theme::Rol::superficieTenue),
                 boton.activo ? color.name() : theme::css(theme::Rol::borde)));
}

} // namespace korvel::ui
