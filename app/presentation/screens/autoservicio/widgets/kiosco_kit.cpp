/*
 * Wraps a content widget in a frameless, transparent scroll area that becomes its owner.
 */
#include "app/presentation/screens/autoservicio/widgets/kiosco_kit.h"

#include <QScrollArea>

namespace korvel::ui {

QScrollArea* areaTransparente(QWidget* contenido, const QString& nombre, QWidget* padre) {
    auto* area = new QScrollArea(padre);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->viewport()->setAutoFillBackground(false);
    area->setStyleSheet(QStringLiteral("QScrollArea { background: transparent; }"));
    contenido->setObjectName(nombre);
    // Selecting by object name keeps the transparent background off the content's children, so
    // `nombre` must be usable as a style sheet identifier.
    contenido->setStyleSheet(u'#' + nombre + QStringLiteral(" { background: transparent; }"));
    area->setWidget(contenido);
    return area;
}

} // namespace korvel::ui
