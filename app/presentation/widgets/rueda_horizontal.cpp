/*
 * Installs an event filter on a scroll area's viewport that turns wheel movement into horizontal
 * scrolling.
 */
#include "app/presentation/widgets/rueda_horizontal.h"

#include <QAbstractScrollArea>
#include <QScrollBar>
#include <QWheelEvent>

namespace korvel::ui {

namespace {

class RuedaHorizontal : public QObject {
public:
    explicit RuedaHorizontal(QAbstractScrollArea* area) : QObject(area), _area(area) {}

protected:
    bool eventFilter(QObject* objeto, QEvent* evento) override {
        if (evento->type() != QEvent::Wheel) {
            return QObject::eventFilter(objeto, evento);
        }
        QScrollBar* barra = _area->horizontalScrollBar();
        const QPoint giro = static_cast<QWheelEvent*>(evento)->angleDelta();
        // A real sideways delta wins; otherwise the vertical one is used.
        const int paso = giro.x() != 0 ? giro.x() : giro.y();
        if (barra->maximum() <= barra->minimum() || paso == 0) {
            // With nothing to scroll, the event goes on to the viewport as usual.
            return false;
        }
        // One notch (120) moves about a chip's width.
        barra->setValue(barra->value() - paso);
        // Consumed even at either end of the range, where the bar clamps the value.
        return true;
    }

private:
    QAbstractScrollArea* _area;
};

} // namespace

void desplazarConRueda(QAbstractScrollArea* area) {
    // The filter is a child of the area, which deletes it.
    area->viewport()->installEventFilter(new RuedaHorizontal(area));
    area->setProperty("desplazaConRueda", true);
}

} // namespace korvel::ui
