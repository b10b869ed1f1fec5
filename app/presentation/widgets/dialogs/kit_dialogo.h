#pragma once

#include "app/core/theme/theme_roles.h"

#include <QMargins>
#include <QVariant>

class QAbstractButton;
class QPushButton;
class QVBoxLayout;
class QWidget;

namespace korvel::ui {

// The pieces a dialog shown in a sheet (BottomSheet) is built from.

// A frameless, transparent scroll area filling `dialogo`, over a body column with `margenes` and `espacio`: a dialog
// taller than the window scrolls instead of being cut.
struct CuerpoDialogo {
    QWidget* cuerpo = nullptr;
    QVBoxLayout* columna = nullptr;
};
CuerpoDialogo cuerpoDesplazableDialogo(QWidget* dialogo, const QMargins& margenes, int espacio);

// A click on `boton` closes the sheet holding `dialogo` without a result.
void cerrarHojaAlPulsar(QAbstractButton* boton, QWidget* dialogo);
// Closes the sheet holding `dialogo` with `resultado`; nothing when it is not in one.
void terminarHoja(QWidget* dialogo, const QVariant& resultado = {});
// The footer's buttons, 46 px high, that Enter does not press unless they have the focus: the outlined one and the
// one filled with `color`.
QPushButton* botonSecundarioDialogo(const QString& texto, const QString& nombre);
QPushButton* botonPrincipalDialogo(const QString& texto, const QString& nombre, theme::Rol color);

// While a save runs the sheet is not dismissed by a tap outside or Escape.
void hojaDescartable(QWidget* dialogo, bool descartable);

} // namespace korvel::ui
