/*
 * Gives the chart cards one shared look through style sheet rules keyed on dynamic properties.
 * Cards and labels only carry a "graficos" or "tono" property, and the sheet that
 * aplicarHojaGraficos adds to an ancestor or to the card itself turns it into colours. The tone's
 * value is the role's name, so setTono has a visible effect only for the names that have a rule in
 * that sheet.
 */
#include "app/presentation/screens/erp/graficos/estilo_graficos.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"

#include <QFrame>
#include <QLabel>

namespace korvel::ui::erp {

void aplicarHojaGraficos(QWidget* raiz) {
    aplicarHojaConsola(raiz);
    // The sheet is extended, not replaced, so the console rules stay in force under the cards'
    // own.
    raiz->setStyleSheet(raiz->styleSheet() +
                        theme::hoja("QFrame[graficos=\"tarjeta\"] { background: @panelOscuro; border-radius: 16px; }"
                                    "QLabel[tono=\"exito\"] { color: @exito; }"
                                    "QLabel[tono=\"peligro\"] { color: @peligro; }"
                                    "QLabel[tono=\"primarioClaro\"] { color: @primarioClaro; }"
                                    "QLabel[tono=\"naranja\"] { color: @naranja; }"
                                    "QLabel[tono=\"violetaClaro\"] { color: @violetaClaro; }"));
}

QFrame* tarjetaGraficos(const QString& nombre) {
    auto* f = new QFrame;
    f->setObjectName(nombre);
    f->setProperty("graficos", QStringLiteral("tarjeta"));
    f->setAttribute(Qt::WA_StyledBackground, true);
    return f;
}

QLabel* encabezadoGraficos(const QString& texto, const QString& nombre) {
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setFont(core::AppFonts::font(12, core::FontWeight::bold));
    l->setProperty("consola", QStringLiteral("tenue"));
    return l;
}

void setTono(QLabel* etiqueta, theme::Rol rol) {
    ponerPropiedadHoja(etiqueta, "tono", nombreRol(rol));
}

void mostrarTarjeta(QWidget* tarjeta, bool visible) {
    // Showing a widget without a parent would open it as a window. Skipping the call loses nothing
    // for a card not hidden before, as it appears together with the parent that adopts it.
    if (visible && tarjeta->parentWidget() == nullptr) {
        return;
    }
    tarjeta->setVisible(visible);
}

QString nombreRol(theme::Rol rol) {
    // The length is passed along, so the name need not end in a null character.
    const auto nombre = theme::nombreDe(rol);
    return QString::fromLatin1(nombre.data(), static_cast<qsizetype>(nombre.size()));
}

QString nombreIcono(core::MaterialIcon icono) {
    return QString::fromLatin1(icono.name().data(), static_cast<qsizetype>(icono.name().size()));
}

QString tonoDe(const QLabel* etiqueta) {
    return etiqueta->property("tono").toString();
}

} // namespace korvel::ui::erp
