/*
 * Builds a flat icon button: a 22-pixel icon in a theme colour inside a click area of at least 44
 * by 44, owned by `padre` and findable by its object name.
 */
#include "app/presentation/screens/settings/widgets/estacion_form_apertura.h"

#include <QToolButton>

namespace korvel::ui {

QToolButton* botonIconoEstacion(core::MaterialIcon icono, theme::Rol color, const QString& tooltip,
                                const QString& nombre, QWidget* padre) {
    auto* b = new QToolButton(padre);
    b->setObjectName(nombre);
    b->setToolTip(tooltip);
    b->setAutoRaise(true);
    b->setIcon(icono.icon(22, theme::color(color)));
    b->setIconSize(QSize(22, 22));
    b->setMinimumSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace korvel::ui
