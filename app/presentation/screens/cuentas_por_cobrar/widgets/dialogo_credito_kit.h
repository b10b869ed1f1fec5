#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"

#include <QString>

class QComboBox;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace korvel::ui {

class CampoMonto;

// The pieces the credit dialogs share: header, labels, notes, buttons and the amount field.
namespace dialogo_credito {

QLabel* etiqueta(const QString& texto, int puntos, bool negrita, theme::Rol color);
// An icon, the title and "Cliente: <name>" cut with an ellipsis, and the close button (named `nombreCerrar`).
QWidget* cabecera(core::MaterialIcon icono, const QString& titulo, const QString& cliente, const QString& nombreCerrar,
                  QToolButton** cerrar);
// A rounded note in the role's colours; hidden until given text.
QLabel* nota(const QString& nombre);
void ponerNota(QLabel* nota, const QString& texto, theme::Rol fondo, theme::Rol texto_);
inline QPushButton* botonSecundario(const QString& texto, const QString& nombre) {
    return botonSecundarioDialogo(texto, nombre);
}
inline QPushButton* botonPrincipal(const QString& texto, const QString& nombre, theme::Rol color) {
    return botonPrincipalDialogo(texto, nombre, color);
}
// "$ " before the digits; digits, one point and two decimals, the first character a digit.
CampoMonto* campoMonto(const QString& nombre);
// The field's amount: trimmed and read as a number; unreadable counts as 0.
double montoDe(const CampoMonto* campo);
QComboBox* selectorGrupos(const QString& nombre);

} // namespace dialogo_credito

} // namespace korvel::ui
