/*
 * Sends the attached view to its top and announces section changes.
 */
#include "app/presentation/widgets/pos/pos_scroll_controller.h"

#include <QAbstractScrollArea>
#include <QScrollBar>

namespace korvel::ui {

void PosScrollController::adjuntar(QAbstractScrollArea* vista) {
    _vista = vista;
}

void PosScrollController::resetToTop(const QString& seccion) {
    if (_vista) {
        _vista->verticalScrollBar()->setValue(0);
    }
    // An unset optional differs from any string, so the first call emits.
    if (_seccion != seccion) {
        _seccion = seccion;
        emit seccionCambiada(seccion);
    }
}

} // namespace korvel::ui
