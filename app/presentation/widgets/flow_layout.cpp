#include "app/presentation/widgets/flow_layout.h"

#include <QWidget>

namespace korvel::ui {

FlowLayout::FlowLayout(QWidget* parent, int espacio) : QLayout(parent), _espacio(espacio) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

QLayoutItem* FlowLayout::itemAt(int index) const {
    return index >= 0 && index < _items.size() ? _items.at(index) : nullptr;
}

QLayoutItem* FlowLayout::takeAt(int index) {
    return index >= 0 && index < _items.size() ? _items.takeAt(index) : nullptr;
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items) {
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    colocar(rect, true);
}

int FlowLayout::colocar(const QRect& rect, bool aplicar) const {
    const QMargins m = contentsMargins();
    const QRect area = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = area.x();
    int y = area.y();
    int altoLinea = 0;
    for (QLayoutItem* item : _items) {
        if (item->widget() != nullptr && item->widget()->isHidden()) {
            continue;
        }
        const QSize hint = item->sizeHint();
        if (x + hint.width() > area.right() + 1 && altoLinea > 0) {
            x = area.x();
            y += altoLinea + _espacio;
            altoLinea = 0;
        }
        if (aplicar) {
            item->setGeometry(QRect(QPoint(x, y), hint));
        }
        x += hint.width() + _espacio;
        altoLinea = std::max(altoLinea, hint.height());
    }
    return y + altoLinea - rect.y() + m.bottom();
}

} // namespace korvel::ui
