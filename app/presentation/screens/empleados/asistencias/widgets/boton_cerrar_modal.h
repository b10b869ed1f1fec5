#pragma once

#include <QString>

class QDialog;
class QToolButton;

namespace korvel::ui {

// The attendance dialogs' round 44 px close button in their header; a click rejects the dialog.
QToolButton* botonCerrarModal(QDialog* dialogo, const QString& nombre);

} // namespace korvel::ui
