/*
 * Measures the text on one line at the larger size, drops to the smaller if it is too wide, and
 * wraps only if that is too wide as well.
 */
#include "app/presentation/widgets/texto_entero.h"

#include <QFontMetrics>
#include <QLabel>

namespace korvel::ui {

void textoEntero(QLabel* etiqueta, const QString& texto, double puntos, double menos, core::FontWeight peso,
                 int ancho) {
    QFont fuente = core::AppFonts::font(puntos, peso);
    if (QFontMetrics(fuente).horizontalAdvance(texto) > ancho) {
        fuente = core::AppFonts::font(menos, peso);
    }
    etiqueta->setFont(fuente);
    etiqueta->setWordWrap(QFontMetrics(fuente).horizontalAdvance(texto) > ancho);
    etiqueta->setText(texto);
}

} // namespace korvel::ui
