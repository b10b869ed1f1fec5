#pragma once

#include <QColor>
#include <QString>

#include <functional>

class QWidget;

namespace korvel::ui {

// A yes/no question before an action that cannot be undone: a window-modal box over `padre` with a white
// secondary button and a filled button in `colorSi`. The object names let tests and callers find them.
struct ConfirmacionAccion {
    QString nombre;   // the dialog's object name
    QString nombreNo; // the secondary button's
    QString nombreSi; // the confirming button's
    QString titulo;
    QString texto;
    QString textoNo = QStringLiteral("Cancelar");
    QString textoSi;
    QColor colorSi;
};

// Opens the box (never `exec()`); `alConfirmar` runs when the confirming button is pressed, never otherwise.
void confirmarAccion(QWidget* padre, const ConfirmacionAccion& c, std::function<void()> alConfirmar);

} // namespace korvel::ui
