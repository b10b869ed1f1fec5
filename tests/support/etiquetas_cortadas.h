#pragma once

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

namespace korvel::test {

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

} // namespace korvel::test
