/*
 * Makes the labels shared by the detail's cards and header; each is created without a parent, so
 * it belongs to the caller until a layout adopts it.
 */
#include "app/presentation/screens/pedidos/widgets/detalle/pedido_detalle_texto.h"

#include <QPalette>

namespace korvel::ui::pedido_detalle {

QLabel* texto(const QString& t, double px, core::FontWeight peso, const QColor& color, bool ajustar) {
    auto* l = new QLabel(t);
    l->setFont(core::AppFonts::font(px, peso));
    QPalette paleta = l->palette();
    paleta.setColor(QPalette::WindowText, color);
    l->setPalette(paleta);
    l->setWordWrap(ajustar);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
}

} // namespace korvel::ui::pedido_detalle
