#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"

#include <QString>

class QLabel;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QWidget;

namespace korvel::ui::dialogo_asistencias {

// The pieces the attendance dialogs share: labels, the header and the footer buttons.

QLabel* etiqueta(const QString& texto, double tam, core::FontWeight peso, theme::Rol color, QStringView nombre = {});
// A tinted icon, the title, a grey line under it and the close button (named `nombreCerrar`, always enabled).
QWidget* cabecera(core::MaterialIcon icono, const QString& titulo, const QString& subtitulo,
                  const QString& nombreCerrar, QToolButton** cerrar, theme::Rol tinte = theme::Rol::primario);
inline QPushButton* botonSecundario(const QString& texto, const QString& nombre) {
    return botonSecundarioDialogo(texto, nombre);
}
inline QPushButton* botonPrincipal(const QString& texto, const QString& nombre, theme::Rol color) {
    return botonPrincipalDialogo(texto, nombre, color);
}
// Puts the button's text on page 0 of a stack inside it and a spinner on page 1 (shown while it works).
QStackedWidget* contenidoConRueda(QPushButton* boton);

} // namespace korvel::ui::dialogo_asistencias
