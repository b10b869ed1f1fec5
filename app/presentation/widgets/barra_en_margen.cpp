/*
 * Narrows a layout's right margin by the scroll bar's width whenever the bar's range is not empty.
 */
#include "app/presentation/widgets/barra_en_margen.h"

#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace korvel::ui {

void barraEnMargenDerecho(QScrollArea* area, QLayout* cuerpo, QMargins margenes) {
    QScrollBar* barra = area->verticalScrollBar();
    QObject::connect(barra, &QScrollBar::rangeChanged, cuerpo, [cuerpo, barra, margenes](int minimo, int maximo) {
        QMargins m = margenes;
        if (maximo > minimo) {
            // A margin of 16 with a bar 10 wide leaves 6; a bar wider than the margin leaves 0.
            m.setRight(std::max(0, margenes.right() - barra->sizeHint().width()));
        }
        cuerpo->setContentsMargins(m);
    });
}

} // namespace korvel::ui
