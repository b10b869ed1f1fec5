/*
 * Forwards text to and from Qt's clipboard; without one, setText does nothing and text gives an
 * empty string.
 */
#include "app/platform/qt_clipboard.h"

#include <QClipboard>
#include <QGuiApplication>

namespace korvel::platform {

void QtClipboard::setText(const QString& text) {
    if (QClipboard* clipboard = QGuiApplication::clipboard()) {
        clipboard->setText(text);
    }
}

QString QtClipboard::text() const {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? clipboard->text() : QString();
}

} // namespace korvel::platform
