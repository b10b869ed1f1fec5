#include "app/presentation/tablet/tablet_pos_view.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/centered_message_screen.h"

#include <QPushButton>

namespace korvel::ui {

QWidget* makeTabletPosColumn(const std::shared_ptr<const ShellServicios>&, const DrawerState&, QWidget*) {
    return makePlaceholderScreen(QStringLiteral("TabletPosColumn"), QStringLiteral("Punto de venta"));
}

QWidget* makeTabletCartPanel(const std::shared_ptr<const ShellServicios>&, const DrawerState&, int width, bool,
                             QWidget*) {
    auto* panel = makePlaceholderScreen(QStringLiteral("TabletCartPanel"), QStringLiteral("Ticket en curso"));
    panel->setFixedWidth(width);
    return panel;
}

QWidget* makeCartBar(const std::shared_ptr<const ShellServicios>& servicios, QWidget* parent,
                     std::function<void()> onTap) {
    auto* bar = new QPushButton(parent);
    bar->setObjectName(QStringLiteral("CartBar"));
    bar->setCursor(Qt::PointingHandCursor);
    bar->setIcon(core::MaterialIcon("shopping_cart").icon(22, Qt::white));
    bar->setIconSize(QSize(22, 22));
    bar->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    bar->setStyleSheet(QStringLiteral("QPushButton#CartBar { background: %1; color: white; border: none; "
                                      "border-radius: 28px; padding: 0 20px; }"
                                      "QPushButton#CartBar:hover { background: %2; }")
                           .arg(core::brand::primary.name(), core::brand::primaryLight.name()));
    const auto refrescar = [bar, cart = servicios ? servicios->cart : nullptr] {
        if (!cart) {
            bar->setText(QStringLiteral("Ver ticket"));
            return;
        }
        const int piezas = cart->state().count();
        bar->setText(QStringLiteral("Ver ticket · %1 %2 · %3")
                         .arg(piezas)
                         .arg(piezas == 1 ? QStringLiteral("producto") : QStringLiteral("productos"))
                         .arg(core::formatMoney(cart->state().total())));
    };
    refrescar();
    if (servicios && servicios->cart) {
        QObject::connect(servicios->cart.get(), &CartProvider::changed, bar, refrescar);
    }
    QObject::connect(bar, &QPushButton::clicked, bar, [onTap] {
        if (onTap) {
            onTap();
        }
    });
    bar->show();
    return bar;
}

} // namespace korvel::ui
