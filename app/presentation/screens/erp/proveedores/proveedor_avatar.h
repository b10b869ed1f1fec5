#pragma once

#include <QPixmap>
#include <QString>

namespace korvel::ui::erp {

// A supplier's round avatar: its icon key drawn in its colour on that colour at 25 % opacity.
QPixmap avatarProveedor(const QString& color, const QString& icono, int lado);
// Thin light scroll bars for the supplier pages' dark ground.
QString hojaBarrasConsola();

} // namespace korvel::ui::erp
