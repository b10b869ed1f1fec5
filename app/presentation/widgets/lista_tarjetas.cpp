#include "app/presentation/widgets/lista_tarjetas.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QRegion>

namespace korvel::ui {

ListaTarjetas::ListaTarjetas(theme::Rol fondo, QWidget* parent) : QListView(parent), _fondo(fondo) {
    sinFondoPropio();
}

void ListaTarjetas::sinFondoPropio() {
    viewport()->setAutoFillBackground(false);
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent, true);
}

void ListaTarjetas::changeEvent(QEvent* event) {
    QListView::changeEvent(event);
    // A style sheet set later polishes the viewport again.
    if (event->type() == QEvent::StyleChange) {
        sinFondoPropio();
    }
}

void ListaTarjetas::paintEvent(QPaintEvent* event) {
    QRegion resto = event->region();
    if (model() != nullptr) {
        const int alto = viewport()->height();
        for (QModelIndex fila = indexAt(QPoint(0, 0)); fila.isValid();
             fila = model()->index(fila.row() + 1, fila.column(), rootIndex())) {
            const QRect celda = visualRect(fila);
            if (celda.top() >= alto) {
                break;
            }
            resto -= celda;
        }
    }
    if (!resto.isEmpty()) {
        QPainter p(viewport());
        for (const QRect& zona : resto) {
            p.fillRect(zona, fondo());
        }
    }
    QListView::paintEvent(event);
}

} // namespace korvel::ui
