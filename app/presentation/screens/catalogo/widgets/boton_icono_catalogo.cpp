/*
 * Builds a flat 40 × 40 tool button with a 20 px icon in the given theme colour; it is created
 * without a parent, so the caller must place it in a layout or delete it.
 */
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"

#include "app/core/theme/theme_styles.h"

#include <QToolButton>

namespace korvel::ui {

QToolButton* botonIconoCatalogo(const QString& nombre, const core::MaterialIcon& icono, theme::Rol color,
                                const QString& ayuda) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setIcon(icono.icon(20, theme::color(color)));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(40, 40);
    b->setToolTip(ayuda);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(b, theme::Estilo::botonDiscreto);
    return b;
}

} // namespace korvel::ui
