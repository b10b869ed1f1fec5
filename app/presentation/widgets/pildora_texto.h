#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QString>

class QLabel;
class QToolButton;
class QWidget;

namespace korvel::ui {

// A short text in bold on a tint of its colour, with rounded corners and one line: a state badge or chip.
QLabel* pildoraTexto(const QString& texto, theme::Rol color, const QString& nombre = {}, int puntos = 11);

// A page header's action: a flat 44 × 44 button with its icon in `color` and its tooltip.
QToolButton* accionCabecera(const QString& nombre, const QString& pista, const core::MaterialIcon& icono,
                            theme::Rol color, QWidget* parent);

} // namespace korvel::ui
