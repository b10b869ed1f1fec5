#pragma once

#include <QString>

class QScrollArea;
class QWidget;

namespace korvel::ui {

// A borderless vertical scroll of `contenido` (named `nombre`) through which the sheet's or dialog's own ground
// shows.
QScrollArea* areaTransparente(QWidget* contenido, const QString& nombre, QWidget* padre);

} // namespace korvel::ui
