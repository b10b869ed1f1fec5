#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>

class QLabel;

namespace korvel::ui::erp {

// The colour with an alpha, as a style sheet writes it ("#80RRGGBB").
QString colorConAlfa(QColor color, int alfa);

// A group's or a category's icon in its colour on a circle of that colour at `alfa` (0..255), `lado` across.
// Clicks pass through it to the tile or row under it.
QLabel* discoIconoErp(core::MaterialIcon icono, const QColor& color, int lado, int alfa = 51);

} // namespace korvel::ui::erp
