#pragma once

#include <QAbstractButton>
#include <QDialog>
#include <QRect>
#include <QScrollArea>
#include <QStringList>

namespace korvel::test {

// The buttons of `dialogo` that a person cannot reach: outside `area` (global coordinates) unless they sit in a
// scroll area that itself lies inside it (they scroll into view). "el diálogo" when the dialog itself is outside.
inline QStringList botonesFuera(const QDialog& dialogo, const QRect& area) {
    QStringList fuera;
    const auto enPantalla = [&](const QWidget* w) {
        return area.contains(QRect(w->mapToGlobal(QPoint(0, 0)), w->size()));
    };
    if (!enPantalla(&dialogo)) {
        fuera << QStringLiteral("el diálogo");
    }
    for (const QAbstractButton* b : dialogo.findChildren<QAbstractButton*>()) {
        if (!b->isVisibleTo(&dialogo)) {
            continue;
        }
        const QScrollArea* desplazable = nullptr;
        for (const QWidget* p = b->parentWidget(); p != nullptr && p != &dialogo; p = p->parentWidget()) {
            if (const auto* s = qobject_cast<const QScrollArea*>(p)) {
                desplazable = s;
            }
        }
        if (desplazable != nullptr ? !enPantalla(desplazable->viewport()) : !enPantalla(b)) {
            fuera << (b->objectName().isEmpty() ? b->text() : b->objectName());
        }
    }
    return fuera;
}

} // namespace korvel::test
