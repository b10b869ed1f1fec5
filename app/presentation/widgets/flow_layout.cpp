/*
 * Places items in lines with a single routine that serves both measuring and placing, so the
 * height reported for a width matches the lines later drawn at it. The routine gathers a line,
 * closes it when the next item does not fit, and moves widgets only when asked to apply. The
 * layout owns its items from the moment they are added until they are taken out.
 */
#include "app/presentation/widgets/flow_layout.h"

#include <QWidget>

#include <algorithm>
#include <utility>
#include <vector>

namespace korvel::ui {

FlowLayout::FlowLayout(QWidget* parent, int espacioH, int espacioV)
    : QLayout(parent), _espacioH(espacioH), _espacioV(espacioV) {
    setContentsMargins(0, 0, 0, 0);
}

FlowLayout::~FlowLayout() {
    // takeAt returns null once the list is empty, which ends the loop. Deleting a widget's item
    // leaves the widget itself to its parent.
    while (QLayoutItem* item = takeAt(0)) {
        delete item;
    }
}

void FlowLayout::addItem(QLayoutItem* item) {
    _items.append(item);
}

QLayoutItem* FlowLayout::takeAt(int index) {
    if (index < 0 || index >= _items.size()) {
        return nullptr;
    }
    return _items.takeAt(index);
}

QSize FlowLayout::minimumSize() const {
    QSize size;
    for (const QLayoutItem* item : _items) {
        // Room for the widest and the tallest single item; the height of several lines comes from
        // heightForWidth.
        size = size.expandedTo(item->minimumSize());
    }
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
}

void FlowLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    _colocar(rect, true);
}

int FlowLayout::_colocar(const QRect& rect, bool aplicar) const {
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int altoLinea = 0;
    // The items of the line being filled, placed once it is complete (centred lines need its width).
    std::vector<std::pair<QLayoutItem*, QRect>> linea;
    const auto cerrarLinea = [&] {
        if (aplicar && !linea.empty()) {
            // QRect::right() is the last pixel inside, hence the + 1. With 88 of 100 px used, a
            // centred line shifts by 6.
            const int usado = linea.back().second.right() + 1 - area.x();
            const int desplazamiento = _centrado ? std::max(0, (area.width() - usado) / 2) : 0;
            for (auto& [item, geometria] : linea) {
                item->setGeometry(geometria.translated(desplazamiento, 0));
            }
        }
        linea.clear();
    };
    for (QLayoutItem* item : _items) {
        // Asks whether the widget would show along with its parent, so lines can be measured
        // before the window is shown; hidden widgets leave no gap.
        if (item->widget() && !item->widget()->isVisibleTo(item->widget()->parentWidget())) {
            continue;
        }
        const QSize hint = item->sizeHint().boundedTo(QSize(area.width(), QWIDGETSIZE_MAX));
        // The first item of a line never wraps, which avoids an empty line. With width 100, gap 8
        // and items of 40, the third would span 96 to 136, so it starts a new line.
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            cerrarLinea();
            x = area.x();
            y += altoLinea + _espacioV;
            altoLinea = 0;
        }
        linea.emplace_back(item, QRect(QPoint(x, y), hint));
        x += hint.width() + _espacioH;
        altoLinea = std::max(altoLinea, hint.height());
    }
    cerrarLinea();
    return y + altoLinea - rect.y() + contentsMargins().bottom();
}

} // namespace korvel::ui
