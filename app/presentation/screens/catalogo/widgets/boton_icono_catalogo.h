#pragma once

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"

#include <QString>

class QToolButton;

namespace korvel::ui {

// A quiet 40 × 40 icon button of the catalogue's cards and sheets.
QToolButton* botonIconoCatalogo(const QString& nombre, const core::MaterialIcon& icono, theme::Rol color,
                                const QString& ayuda);

} // namespace korvel::ui
