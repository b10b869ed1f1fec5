/*
 * Watches the viewport's mouse events and keeps the height where a left press began, if the list
 * was at its top; that stored height is what marks a pull as under way.
 */
#include "app/presentation/widgets/tirar_para_recargar.h"

#include <QAbstractScrollArea>
#include <QMouseEvent>
#include <QScrollBar>

namespace korvel::ui {

TirarParaRecargar::TirarParaRecargar(QAbstractScrollArea* area, std::function<void()> recargar)
    : QObject(area), _area(area), _recargar(std::move(recargar)) {
    // Presses on the rows that ignore them reach the viewport too.
    area->viewport()->installEventFilter(this);
}

bool TirarParaRecargar::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        const auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::LeftButton && _area->verticalScrollBar()->value() == 0) {
            _desde = e->globalPosition().y();
        }
        break;
    }
    case QEvent::MouseMove:
        if (_desde && static_cast<QMouseEvent*>(event)->globalPosition().y() - *_desde > kDistancia) {
            // Cleared before the call, so the rest of this drag cannot fire again. The distance
            // must be exceeded: 80 does nothing, 81 reloads.
            _desde.reset();
            if (_recargar) {
                _recargar();
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        _desde.reset();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace korvel::ui
