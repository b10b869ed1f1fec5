#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QPushButton>
#include <QRect>
#include <QScrollArea>
#include <QScrollBar>
#include <QScroller>
#include <QString>
#include <QStringList>
#include <QStyle>
#include <QWidget>

namespace korvel::test {

// The part of `w` that shows something: a one-line plain label's text where its alignment puts it, else the whole
// widget.
inline QRect parteConContenido(const QWidget* w) {
    const auto* l = qobject_cast<const QLabel*>(w);
    if (l == nullptr || l->wordWrap() || !l->pixmap().isNull() || Qt::mightBeRichText(l->text()) ||
        l->text().contains(u'\n')) {
        return w->rect();
    }
    const QRect dentro = l->contentsRect();
    const QSize texto(std::min(l->fontMetrics().horizontalAdvance(l->text()), dentro.width()), dentro.height());
    return QStyle::alignedRect(l->layoutDirection(), l->alignment(), texto, dentro);
}

// Whether `vista`, the viewport of a scroll area, can be scrolled to show what lies past its edge in that direction.
inline bool desplazable(const QWidget* vista, Qt::Orientation sentido) {
    const auto* area = qobject_cast<const QAbstractScrollArea*>(vista->parentWidget());
    if (area == nullptr || area->viewport() != vista) {
        return false;
    }
    const QScrollBar* barra = sentido == Qt::Horizontal ? area->horizontalScrollBar() : area->verticalScrollBar();
    const Qt::ScrollBarPolicy politica =
        sentido == Qt::Horizontal ? area->horizontalScrollBarPolicy() : area->verticalScrollBarPolicy();
    // Rows below the fold are reached by the wheel or a drag; a strip wider than its view needs a bar, a drag or a
    // wheel that scrolls it sideways.
    return barra->maximum() > barra->minimum() &&
           (sentido == Qt::Vertical || politica != Qt::ScrollBarAlwaysOff ||
            QScroller::hasScroller(const_cast<QWidget*>(vista)) || area->property("desplazaConRueda").toBool());
}

// Why part of what `w` shows is hidden by an ancestor's edge that does not scroll (a row wider than its list, a
// total past a sheet's edge), or empty. A widget parked wholly outside its parent on purpose (a closed drawer, the
// next slide) and one scrolled out of view are not hidden.
inline QString tapadoPorUnBorde(const QWidget* w) {
    QRect parte = parteConContenido(w);
    for (const QWidget* n = w; !n->isWindow() && n->parentWidget() != nullptr; n = n->parentWidget()) {
        const QWidget* padre = n->parentWidget();
        if (!n->geometry().intersects(padre->rect())) {
            return {};
        }
        parte.translate(n->pos());
        const QRect borde = padre->rect();
        const bool horizontal = parte.left() < borde.left() - 1 || parte.right() > borde.right() + 1;
        const bool vertical = parte.top() < borde.top() - 1 || parte.bottom() > borde.bottom() + 1;
        if ((horizontal && !desplazable(padre, Qt::Horizontal)) || (vertical && !desplazable(padre, Qt::Vertical))) {
            return QStringLiteral("past the edge of %1 (%2,%3 %4×%5 in %6×%7)")
                .arg(padre->objectName().isEmpty() ? QString::fromLatin1(padre->metaObject()->className())
                                                   : padre->objectName())
                .arg(parte.x())
                .arg(parte.y())
                .arg(parte.width())
                .arg(parte.height())
                .arg(borde.width())
                .arg(borde.height());
        }
        parte = parte.intersected(borde);
        if (parte.isEmpty()) {
            return {};
        }
    }
    return {};
}

// The height `l` needs for its lines at its width, when it has less: a wrapped or many-line text cut at its top
// and bottom. Zero when it fits.
inline int altoQueLeFalta(const QLabel* l) {
    if (!l->pixmap().isNull() || l->text().isEmpty()) {
        return 0;
    }
    const bool variasLineas = l->wordWrap() || l->text().contains(u'\n') || l->text().contains(QStringLiteral("<br"));
    if (!variasLineas) {
        return 0;
    }
    const int necesita = l->wordWrap() ? l->heightForWidth(l->width()) : l->sizeHint().height();
    return necesita > l->height() + 1 ? necesita : 0;
}

// The visible one-line plain labels and buttons of `raiz` narrower than their text, as "text (shown width <
// needed)".
inline QStringList etiquetasCortadas(QWidget* raiz) {
    QStringList cortadas;
    for (const QLabel* l : raiz->findChildren<QLabel*>()) {
        if (!l->isVisible() || l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull() ||
            Qt::mightBeRichText(l->text()) || l->text().contains(u'\n')) {
            continue;
        }
        const int necesita = l->fontMetrics().horizontalAdvance(l->text());
        const int tiene = l->contentsRect().width() - l->indent() - 2 * l->margin();
        // A label ending in "…" that carries the whole text as its tooltip was cut by its code.
        const bool recortadaEnCodigo = l->text().endsWith(u'…') && !l->toolTip().isEmpty() &&
                                       l->toolTip() != l->text() && !l->toolTip().endsWith(u'…');
        if (necesita > tiene + 1 || recortadaEnCodigo) {
            cortadas
                << QStringLiteral("\"%1\" (%2 < %3, %4)").arg(l->text()).arg(tiene).arg(necesita).arg(l->objectName());
        }
    }
    // A button narrower than its own text and icon (its padding aside) cuts its text as well.
    for (const QPushButton* b : raiz->findChildren<QPushButton*>()) {
        if (!b->isVisible() || b->text().isEmpty() || b->text().contains(u'\n')) {
            continue;
        }
        const int necesita =
            b->fontMetrics().horizontalAdvance(b->text()) + (b->icon().isNull() ? 0 : b->iconSize().width() + 4);
        if (b->width() < necesita) {
            cortadas << QStringLiteral("button \"%1\" (%2 < %3, %4)")
                            .arg(b->text())
                            .arg(b->width())
                            .arg(necesita)
                            .arg(b->objectName());
        }
    }
    return cortadas;
}

// What an edge or a short height hides in `raiz`: labels and buttons partly past an edge that does not scroll
// (a row wider than its list, a total past a sheet's edge), labels shorter than their lines, and scrolling bodies
// wider than their view (they run under its edge and its bar).
inline QStringList textosTapados(QWidget* raiz) {
    QStringList tapados;
    for (const QLabel* l : raiz->findChildren<QLabel*>()) {
        if (!l->isVisible() || (l->text().isEmpty() && l->pixmap().isNull())) {
            continue;
        }
        if (const QString tapado = tapadoPorUnBorde(l); !tapado.isEmpty()) {
            tapados << QStringLiteral("\"%1\" %2, %3").arg(l->text().left(60), tapado, l->objectName());
        }
        if (const int alto = altoQueLeFalta(l); alto > 0) {
            tapados << QStringLiteral("\"%1\" (height %2 < %3, %4)")
                           .arg(l->text().left(60))
                           .arg(l->height())
                           .arg(alto)
                           .arg(l->objectName());
        }
    }
    for (const QAbstractButton* b : raiz->findChildren<QAbstractButton*>()) {
        if (!b->isVisible() || (b->text().isEmpty() && b->icon().isNull())) {
            continue;
        }
        if (const QString tapado = tapadoPorUnBorde(b); !tapado.isEmpty()) {
            tapados << QStringLiteral("button \"%1\" %2, %3").arg(b->text(), tapado, b->objectName());
        }
    }
    for (const QAbstractScrollArea* area : raiz->findChildren<QAbstractScrollArea*>()) {
        const auto* conCuerpo = qobject_cast<const QScrollArea*>(area);
        const QWidget* cuerpo = conCuerpo != nullptr ? conCuerpo->widget() : nullptr;
        if (!area->isVisible() || cuerpo == nullptr || !conCuerpo->widgetResizable() ||
            desplazable(area->viewport(), Qt::Horizontal)) {
            continue;
        }
        if (cuerpo->width() > area->viewport()->width() + 1) {
            tapados << QStringLiteral("body of %1 wider than its view (%2 > %3)")
                           .arg(area->objectName())
                           .arg(cuerpo->width())
                           .arg(area->viewport()->width());
        }
    }
    return tapados;
}

} // namespace korvel::test
