#pragma once

#include "app/presentation/providers/cobro/cobro_controles_logica.h"

#include <QColor>
#include <QString>

class QLabel;
class QWidget;

namespace korvel::ui::cobro {

QColor colorTono(Tono tono);
// "#rrggbb" or "rgba(...)" for a style sheet.
QString css(const QColor& color);
// The colour with the given alpha (0-255), for light fills behind a tone.
QColor suave(const QColor& color, int alpha = 28);
// An opaque light tint of `color` (a share of it over white), for panels that sit on dark backgrounds.
QColor tinteClaro(const QColor& color, double parte = 0.12);
// Sets the style sheet only when it differs: a new sheet re-polishes the widget and its children, which a
// keystroke must not pay for when nothing changed.
void fijarEstilo(QWidget* widget, const QString& hoja);
QLabel* etiqueta(const QString& texto, int puntos, bool negrita, const QColor& color, QWidget* parent = nullptr);

} // namespace korvel::ui::cobro
