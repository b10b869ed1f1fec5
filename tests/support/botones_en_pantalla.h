#pragma once

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRect>
#include <QScrollArea>
#include <QStringList>
#include <QTextEdit>

namespace korvel::test {

// The buttons and inputs of `raiz` (a dialog, or a sheet's panel) that a person cannot reach: outside `area`
// (global coordinates) or cut off by a box they sit in, unless they sit in a scroll area whose viewport lies
// inside `area` (they scroll into view). "el diálogo" when `raiz` itself is outside.
inline QStringList controlesFuera(const QWidget& raiz, const QRect& area) {
    QStringList fuera;
    const auto global = [](const QWidget* w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); };
    if (!area.contains(global(&raiz))) {
        fuera << QStringLiteral("el diálogo");
    }
    const auto esControl = [](const QWidget* w) {
        return qobject_cast<const QAbstractButton*>(w) != nullptr || qobject_cast<const QComboBox*>(w) != nullptr ||
               qobject_cast<const QAbstractSpinBox*>(w) != nullptr ||
               qobject_cast<const QPlainTextEdit*>(w) != nullptr || qobject_cast<const QTextEdit*>(w) != nullptr ||
               (qobject_cast<const QLineEdit*>(w) != nullptr &&
                qobject_cast<const QAbstractSpinBox*>(w->parentWidget()) == nullptr &&
                qobject_cast<const QComboBox*>(w->parentWidget()) == nullptr);
    };
    for (const QWidget* w : raiz.findChildren<QWidget*>()) {
        if (!esControl(w) || !w->isVisibleTo(&raiz) || w->width() <= 0 || w->height() <= 0) {
            continue;
        }
        // Clipped by each box up to the first scroll area: a control inside one is reached by scrolling it.
        QRect visible = global(w);
        const QWidget* limite = &raiz;
        for (const QWidget* p = w->parentWidget(); p != nullptr && p != &raiz; p = p->parentWidget()) {
            const auto* desplazable = qobject_cast<const QAbstractScrollArea*>(p->parentWidget());
            if (desplazable != nullptr && desplazable->viewport() == p) {
                limite = p;
                break;
            }
            if (!global(p).adjusted(-1, -1, 1, 1).contains(visible)) {
                limite = nullptr;
                break;
            }
        }
        const bool alcanzable = limite != nullptr && area.contains(limite == &raiz ? visible : global(limite));
        if (!alcanzable) {
            const QString nombre =
                w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            const auto* b = qobject_cast<const QAbstractButton*>(w);
            fuera << (b != nullptr && !b->text().isEmpty() ? nombre + QStringLiteral(" \"") + b->text() + u'"'
                                                           : nombre);
        }
    }
    return fuera;
}

} // namespace korvel::test
