#pragma once

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"

#include <QColor>
#include <QString>

class QFrame;
class QLabel;
class QPushButton;

namespace korvel::ui::caja {

// The small pieces the cash screens and dialogs are built of.
QLabel* texto(const QString& contenido, double size, core::FontWeight weight, const QColor& color);
// A rounded card (radius 18) with a hairline border.
QFrame* tarjeta(const QString& nombre, const QString& fondo = theme::css(theme::Rol::superficie),
                const QString& borde = theme::css(theme::Rol::borde));
// A 52-high text button with the given background and text colours.
QPushButton* botonTexto(const QString& nombre, const QString& etiqueta, const QString& fondo, const QString& color);
// The drop-down of the cash screens (the cashier choosers).
QString estiloSelector();
// A small rounded badge in the colour of `rol` on its tint.
QLabel* insignia(const QString& nombre, const QString& contenido, const QColor& color);

} // namespace korvel::ui::caja
