/*
 * Keeps the whole text apart from the cut text that QLabel holds, and cuts it afresh whenever the
 * text, width, font or style changes. The size hints never depend on the cut text, so cutting does
 * not alter the width the label asks for.
 */
#include "app/presentation/widgets/etiqueta_elidida.h"

#include <QEvent>
#include <QFontMetrics>
#include <QResizeEvent>

namespace korvel::ui {

EtiquetaElidida::EtiquetaElidida(const QString& texto, QWidget* parent) : QLabel(parent), _completo(texto) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Markup characters show literally, as elidedText measures them.
    setTextFormat(Qt::PlainText);
    recortar();
}

void EtiquetaElidida::setTextoCompleto(const QString& texto) {
    if (texto == _completo) {
        return;
    }
    _completo = texto;
    updateGeometry();
    recortar();
}

QSize EtiquetaElidida::sizeHint() const {
    const QMargins m = contentsMargins();
    // Measured from _completo: QLabel's own hint would follow the cut text, and the label would
    // not ask for its width back.
    return {fontMetrics().horizontalAdvance(_completo) + m.left() + m.right() + 2,
            fontMetrics().height() + m.top() + m.bottom()};
}

QSize EtiquetaElidida::minimumSizeHint() const {
    const QMargins m = contentsMargins();
    // Three ellipsis widths are the floor a layout may shrink it to, however long the text.
    return {fontMetrics().horizontalAdvance(u'…') * 3 + m.left() + m.right(),
            fontMetrics().height() + m.top() + m.bottom()};
}

void EtiquetaElidida::resizeEvent(QResizeEvent* event) {
    QLabel::resizeEvent(event);
    recortar();
}

void EtiquetaElidida::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A font set later or by a style sheet measures the text again.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        updateGeometry();
        recortar();
    }
}

void EtiquetaElidida::recortar() {
    const QString visible = fontMetrics().elidedText(_completo, Qt::ElideRight, contentsRect().width());
    setText(visible);
    // An empty tooltip clears the one left from a narrower width.
    setToolTip(visible == _completo ? QString() : _completo);
}

} // namespace korvel::ui
