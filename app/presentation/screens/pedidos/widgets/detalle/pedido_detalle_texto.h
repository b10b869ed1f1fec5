#pragma once

#include "app/core/theme/app_fonts.h"

#include <QColor>
#include <QLabel>
#include <QString>

namespace korvel::ui::pedido_detalle {

// A label of the detail's cards: its font and colour set directly (the colour through its palette), not by a
// style sheet of its own, which would be parsed again for every label of every rebuild.
QLabel* texto(const QString& t, double px, core::FontWeight peso, const QColor& color, bool ajustar = false);

} // namespace korvel::ui::pedido_detalle
