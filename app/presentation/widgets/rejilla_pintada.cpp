/*
 * Runs a QListView as a fixed grid of cells whose size recalcular() derives from the available
 * width, the mode and the measures. Each cell holds a card plus the gap to its right and below,
 * and rectTarjeta() and the delegate both take that gap off through tarjetaEn(). A press is
 * remembered in _presionada and compared at release to decide whether tocada is emitted; keys go
 * out through activada. updateGeometries() extends the scroll range for the bottom margin.
 */
#include "app/presentation/widgets/rejilla_pintada.h"

#include "app/core/theme/app_theme.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace korvel::ui {

RejillaPintada::RejillaPintada(Medidas medidas, QWidget* parent) : QListView(parent), _m(medidas) {
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    setSpacing(0);
    setDragEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(true);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("QListView { background: transparent; border: none; }") +
                  core::AppTheme::scrollBarStyleSheet(false));
    verticalScrollBar()->setSingleStep(24);
    // No right or bottom margin here: the cells carry their own gap on those sides, and
    // updateGeometries() adds the rest below.
    setViewportMargins(_m.margen, _m.margen, 0, 0);
    recalcular();
}

void RejillaPintada::setRejilla(bool rejilla) {
    if (_rejilla == rejilla) {
        return;
    }
    _rejilla = rejilla;
    recalcular();
}

void RejillaPintada::recalcular() {
    // The width the list lays its cells out in: without the margins and, as if it were shown, the scroll bar, so
    // showing it never moves a card to the next row. One pixel spare: a cell reaching the edge wraps.
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, verticalScrollBar());
    const int disponible = std::max(80, maximumViewportSize().width() - barra - 1);
    const int s = _m.separacion;
    // Rounds up, so a card is not wider than anchoMaximo. With 480 and a gap of 16, a width of 992
    // gives 1487 / 496 = 2 columns of 496 (cards of 480), and 993 gives 3 columns of 331.
    _columnas = _rejilla ? std::max(1, (disponible + _m.anchoMaximo + s - 1) / (_m.anchoMaximo + s)) : 1;
    const QSize celda(disponible / _columnas, (_rejilla ? _m.altoTile : _m.altoFila) + s);
    if (gridSize() != celda) {
        setGridSize(celda);
    }
}

QRect RejillaPintada::rectTarjeta(int fila) const {
    if (model() == nullptr || fila < 0 || fila >= model()->rowCount()) {
        return {};
    }
    return tarjetaEn(visualRect(model()->index(fila, 0)));
}

void RejillaPintada::resizeEvent(QResizeEvent* event) {
    // The new cell size must be set before the base class handles the resize.
    recalcular();
    QListView::resizeEvent(event);
}

void RejillaPintada::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    // Any other button clears the remembered card. The index is persistent, so it follows its row
    // through inserts and removals, and a model reset makes it invalid: a press followed by a
    // refresh reports no tap.
    _presionada = event->button() == Qt::LeftButton ? indexAt(event->position().toPoint()) : QModelIndex();
}

void RejillaPintada::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    const QPoint punto = event->position().toPoint();
    const QModelIndex index = indexAt(punto);
    const bool misma = event->button() == Qt::LeftButton && index.isValid() && index == _presionada;
    _presionada = QModelIndex();
    if (misma) {
        const QRect tarjeta = rectTarjeta(index.row());
        // A release in the gap belongs to the cell but not to the card. For a card at (496, 0), a
        // release at (510, 20) reports (14, 20).
        if (tarjeta.contains(punto)) {
            emit tocada(index.row(), punto - tarjeta.topLeft());
        }
    }
}

void RejillaPintada::keyPressEvent(QKeyEvent* event) {
    const bool activar =
        event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space;
    if (activar && currentIndex().isValid()) {
        emit activada(currentIndex().row());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

void RejillaPintada::updateGeometries() {
    QListView::updateGeometries();
    QScrollBar* barra = verticalScrollBar();
    if (model() != nullptr && model()->rowCount() > 0) {
        // The last row's cell already ends with one gap.
        const int debajo = std::max(0, _m.margenInferior - _m.separacion);
        // The base class has just set the range, and this can raise its maximum but not lower it.
        // With 1000 of content, a view of 600, margenInferior 88 and a gap of 16, the maximum
        // becomes 1000 + 72 - 600 = 472.
        barra->setRange(0, std::max(barra->maximum(), contentsSize().height() + debajo - viewport()->height()));
    }
}

} // namespace korvel::ui
