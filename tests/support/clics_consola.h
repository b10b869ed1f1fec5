#pragma once

// Real input on the console's screens offscreen: a click, the wait a freshly opened dialog ignores input for, and
// the shown widget of a kind.

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace korvel::test {

// A dialog opened by a click ignores input for the double-click interval.
inline void esperarGuardiaDialogo() {
    QTest::qWait(QApplication::doubleClickInterval() + 50);
}

// A left click at `donde` (the centre when not given).
inline void clicEn(QWidget* w, QPoint donde = {}) {
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, donde.isNull() ? w->rect().center() : donde);
}

// The first widget of kind T inside `dentro` that is on screen (named `nombre` when given); closed sheets are
// deleted first.
template <typename T>
T* visibleEn(QWidget* dentro, const QString& nombre = {}) {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (T* w : dentro->findChildren<T*>()) {
        if (w->isVisible() && (nombre.isEmpty() || w->objectName() == nombre)) {
            return w;
        }
    }
    return nullptr;
}

} // namespace korvel::test
