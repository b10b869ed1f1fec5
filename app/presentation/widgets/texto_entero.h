#pragma once

#include "app/core/theme/app_fonts.h"

#include <QString>

class QLabel;

namespace korvel::ui {

// Puts the whole of `texto` in `etiqueta` within `ancho`: at `puntos`, else at `menos`, else wrapped on two lines
// ("Taquería La Esquina", "Admin · Taquería La Esquina"), never cut off.
void textoEntero(QLabel* etiqueta, const QString& texto, double puntos, double menos, core::FontWeight peso, int ancho);

} // namespace korvel::ui
