#pragma once

#include "app/core/theme/material_icon.h"

#include <QColor>
#include <QString>

class QLabel;
class QLayout;

namespace korvel::ui::erp {

// The colour with an alpha, as a style sheet writes it ("#80RRGGBB").
QString colorConAlfa(QColor color, int alfa);

// A group's or a category's icon in its colour on a circle of that colour at `alfa` (0..255), `lado` across.
// Clicks pass through it to the tile or row under it.
QLabel* discoIconoErp(core::MaterialIcon icono, const QColor& color, int lado, int alfa = 51);

// Empties `layout` of its items; their widgets are hidden at once and deleted once the event loop is back, since
// one of them may be the sender of the click that asked for the rebuild.
void vaciarDiferido(QLayout* layout);

} // namespace korvel::ui::erp
