#pragma once

#include <QApplication>
#include <QWidget>

namespace korvel::test {

// The first visible widget of type `T` (and name, when given) in any top-level window: dialogs and sheets open
// in windows of their own or over the page, so tests look everywhere.
template <typename T = QWidget>
T* widgetVisible(const QString& nombre = {}) {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        for (T* hijo : w->findChildren<T*>(nombre)) {
            if (hijo->isVisible()) {
                return hijo;
            }
        }
    }
    return nullptr;
}

} // namespace korvel::test
