/*
 * Style helpers that turn tones into theme colours, derive paler shades and give labels and
 * widgets their style sheets. They keep no state.
 */
#include "app/presentation/widgets/pos/cobro_estilo.h"

#include "app/core/theme/app_theme.h"

#include <QLabel>

namespace korvel::ui::cobro {

// The neutral tone leaves the switch and shares the final return with any value outside the enum.
QColor colorTono(Tono tono) {
    switch (tono) {
    case Tono::verde:
        return core::brand::success;
    case Tono::ambar:
        return core::brand::warning;
    case Tono::rojo:
        return core::brand::danger;
    case Tono::azul:
        return core::brand::info;
    case Tono::indigo:
        return core::brand::indigo;
    case Tono::morado:
        return core::brand::purple;
    case Tono::neutro:
        break;
    }
    return core::brand::textSecondary;
}

QString css(const QColor& color) {
    return core::cssColor(color);
}

QColor suave(const QColor& color, int alpha) {
    QColor c = color;
    c.setAlpha(alpha);
    return c;
}

// Mixes with white and returns an opaque colour, unlike suave(). With parte at 0.25 a channel of
// 100 becomes 191.25 + 25, cut to 216. Keep parte between 0 and 1.
QColor tinteClaro(const QColor& color, double parte) {
    const auto mezcla = [parte](int c) { return static_cast<int>(255 * (1 - parte) + c * parte); };
    return QColor(mezcla(color.red()), mezcla(color.green()), mezcla(color.blue()));
}

void fijarEstilo(QWidget* widget, const QString& hoja) {
    // Setting a style sheet makes Qt restyle the widget, so an unchanged one is skipped.
    if (widget->styleSheet() != hoja) {
        widget->setStyleSheet(hoja);
    }
}

// Despite its name, puntos is applied as pixels.
QLabel* etiqueta(const QString& texto, int puntos, bool negrita, const QColor& color, QWidget* parent) {
    auto* l = new QLabel(texto, parent);
    l->setWordWrap(true);
    l->setStyleSheet(QStringLiteral("font-size: %1px; %2 color: %3; background: transparent;")
                         .arg(puntos)
                         .arg(negrita ? QStringLiteral("font-weight: bold;") : QString())
                         .arg(css(color)));
    return l;
}

} // namespace korvel::ui::cobro
