#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>

#include <functional>
#include <optional>

class QDialog;
class QWidget;

namespace korvel::ui {

// A question or a notice of the cash screens, in the look of the close confirmation: a title (beside an icon when
// one is named), a text and one or two buttons.
struct AvisoCaja {
    QString nombre; // the dialog's object name
    QString titulo;
    QString texto;
    std::optional<core::MaterialIcon> icono; // in the confirming button's colour
    std::optional<QString> textoNo;          // none: a notice with the single confirming button
    QString textoSi;
    QColor colorSi;
};

// Opens the box window-modal over `padre` (never exec()); `alConfirmar` runs when the confirming button is
// pressed, never when the box is closed any other way. The buttons are named "avisoNo" and "avisoSi".
QDialog* mostrarAvisoCaja(QWidget* padre, const AvisoCaja& aviso, std::function<void()> alConfirmar = {});

} // namespace korvel::ui
