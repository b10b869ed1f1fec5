/*
 * Generates the application's style sheet and ties widgets to it through the dynamic property
 * "estilo". The enum and the name table expand from the same macro list, so an enum value doubles
 * as its table index. The sheets spell those names by hand inside their selectors, so a renamed or
 * added style needs its selector edited here too. Role marks become colours when a sheet function
 * runs and the result is plain text, so after the roles change colour hojaAplicacion has to run
 * again and its new text be set.
 */
#include "app/core/theme/theme_styles.h"

#include "app/core/theme/theme_sheet.h"

#include <QStyle>
#include <QWidget>

#include <array>

namespace korvel::theme {

namespace {

// The macro turns each entry into its own text, in enum order: Estilo::chip is 1 and
// kNombresEstilos[1] is "chip". The array's size is deduced, so a style added to the list needs no
// edit here.
constexpr std::array kNombresEstilos{
#define KORVEL_THEME_ESTILO_NOMBRE(nombre) std::string_view(#nombre),
    KORVEL_THEME_ESTILOS(KORVEL_THEME_ESTILO_NOMBRE)
#undef KORVEL_THEME_ESTILO_NOMBRE
};

QString hojaCampos() {
    // Class selectors restyle these fields without any property; "campo" gives the same box to
    // widgets of other classes. Between rules of equal weight the later one wins, so QSpinBox's
    // own padding-right has to come after the shared padding: its 26px leave room for the 22px
    // buttons and their 4px margin.
    return hoja("QLineEdit, QPlainTextEdit, QTextEdit, QSpinBox, QComboBox { background: @superficie; padding: 8px; "
                "border: 1px solid @lineaFina; border-radius: 16px; color: @textoPrincipal; }"
                "QLineEdit:focus, QPlainTextEdit:focus, QTextEdit:focus, QSpinBox:focus, QComboBox:focus "
                "{ border: 2px solid @primario; }"
                "*[estilo=\"campo\"] { background: @superficie; padding: 8px; border: 1px solid @lineaFina; "
                "border-radius: 16px; color: @textoPrincipal; }"
                "*[estilo=\"campo\"]:focus { border: 2px solid @primario; }"
                // The boxes' own parts in the kit's look, not the platform's grey buttons and frames.
                "QComboBox::drop-down { border: none; width: 28px; background: transparent; }"
                "QComboBox::down-arrow { image: url(:/images/flecha_abajo.svg); width: 16px; height: 16px; }"
                "QComboBox QAbstractItemView { background: @superficie; border: 1px solid @borde; outline: none; "
                "selection-background-color: @primarioFondo; selection-color: @primario; }"
                "QSpinBox { padding-right: 26px; }"
                "QSpinBox::up-button, QSpinBox::down-button { border: none; background: transparent; width: 22px; }"
                "QSpinBox::up-button { subcontrol-position: top right; margin: 4px 4px 0 0; }"
                "QSpinBox::down-button { subcontrol-position: bottom right; margin: 0 4px 4px 0; }"
                "QSpinBox::up-arrow { image: url(:/images/flecha_arriba.svg); width: 14px; height: 14px; }"
                "QSpinBox::down-arrow { image: url(:/images/flecha_abajo.svg); width: 14px; height: 14px; }"
                "QTabWidget::pane { border: none; }"
                "QTabBar::tab { background: transparent; color: @textoSecundario; border: none; "
                "border-bottom: 2px solid transparent; padding: 10px 18px; font-weight: 600; }"
                "QTabBar::tab:selected { color: @primario; border-bottom: 2px solid @primario; }"
                "QTabBar::tab:hover:!selected { color: @textoPrincipal; }");
}

// The secondary button pads 15px inside a 1px border and the primary pads 16px with no border, so
// both take 16px above and below the text and keep the same height side by side. A change to one
// needs the matching change in the other.
QString hojaBotones() {
    // "primario" and "tarjeta" as plain properties are the older spelling of the same two styles.
    return hoja("QPushButton[primario=\"true\"], QPushButton[estilo=\"botonPrimario\"] { background: @primario; "
                "color: @textoInverso; border: none; border-radius: 16px; padding: 16px 22px; font-size: 15px; "
                "font-weight: bold; }"
                "QPushButton[estilo=\"botonSecundario\"] { background: @superficie; color: @primario; "
                "border: 1px solid @borde; border-radius: 16px; padding: 15px 22px; font-size: 15px; "
                "font-weight: 600; }"
                "QPushButton[estilo=\"botonSecundario\"]:disabled { color: @textoTenue; }"
                "QPushButton[estilo=\"botonPeligro\"] { background: @peligro; color: @textoInverso; border: none; "
                "border-radius: 16px; padding: 16px 22px; font-size: 15px; font-weight: bold; }"
                "QPushButton[estilo=\"botonDiscreto\"], QToolButton[estilo=\"botonDiscreto\"] { background: "
                "transparent; color: @textoSecundario; border: none; padding: 8px 12px; font-weight: 600; }"
                "QPushButton[estilo=\"botonDiscreto\"]:hover, QToolButton[estilo=\"botonDiscreto\"]:hover "
                "{ background: @superficieApagada; border-radius: 12px; }"
                // Focus shows in the kit's colours, never as the platform's dotted rectangle.
                "QPushButton[estilo], QToolButton[estilo] { outline: none; }"
                "QPushButton[estilo=\"botonSecundario\"]:focus { border: 1px solid @primario; }");
}

QString hojaSuperficies() {
    // The two chip styles share border width, padding and font weight, so switching a chip between
    // them changes its colours without moving its neighbours. The tarjeta="true" selector also
    // matches a boolean property, because the value is compared as text.
    return hoja("QFrame[tarjeta=\"true\"], *[estilo=\"tarjeta\"] { background: @superficie; "
                "border: 1px solid @lineaFina; border-radius: 16px; }"
                "*[estilo=\"chip\"] { background: @superficieApagada; color: @textoMedio; border: 1px solid @borde; "
                "border-radius: 16px; padding: 6px 12px; font-weight: 600; }"
                "*[estilo=\"chipSeleccionado\"] { background: @primarioFondo; color: @primario; "
                "border: 1px solid @primario; border-radius: 16px; padding: 6px 12px; font-weight: 600; }"
                "*[estilo=\"barraCabecera\"] { background: @superficie; border: none; "
                "border-bottom: 1px solid @borde; }"
                "*[estilo=\"avisoInfo\"] { background: @primarioFondo; color: @primarioProfundo; "
                "border: 1px solid @primarioBorde; border-radius: 12px; padding: 10px 12px; }"
                "*[estilo=\"avisoAdvertencia\"] { background: @avisoFondo; color: @avisoProfundo; "
                "border: 1px solid @avisoBorde; border-radius: 12px; padding: 10px 12px; }"
                "*[estilo=\"avisoError\"] { background: @peligroFondo; color: @peligroProfundo; "
                "border: 1px solid @peligroBorde; border-radius: 12px; padding: 10px 12px; }"
                "*[estilo=\"filaLista\"] { background: @superficie; border: none; border-bottom: 1px solid @borde; }"
                "*[estilo=\"insignia\"] { background: @peligro; color: @textoInverso; border-radius: 9px; "
                "padding: 0 6px; font-size: 11px; font-weight: bold; }");
}

} // namespace

std::string_view nombreDe(Estilo estilo) {
    // The value indexes the table directly, so it must be a declared enumerator. The returned view
    // points at a string literal and stays valid for the whole run.
    return kNombresEstilos[static_cast<std::size_t>(estilo)];
}

void aplicarEstilo(QWidget* widget, Estilo estilo) {
    const std::string_view nombre = nombreDe(estilo);
    // The length goes along because a string_view does not promise a terminating zero. The text
    // must equal the selector's exactly: Estilo::avisoError sets "avisoError", which
    // *[estilo="avisoError"] matches.
    widget->setProperty("estilo", QString::fromLatin1(nombre.data(), static_cast<qsizetype>(nombre.size())));
    // Property selectors are matched when a widget is polished, so setting the property alone
    // would leave a widget already shown with its old look. Unpolishing first drops what the
    // previous style had set up.
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

QString hojaBarrasDesplazamiento(const QString& asa, const QString& asaEncima) {
    // This text does not go through hoja(), so role marks would stay unreplaced here and the
    // callers pass finished colours. The hover rule must follow the two handle rules: it has the
    // same weight, and placed earlier it would lose to them. Zero-sized add-line and sub-line
    // parts remove the arrow buttons, and the 32px minimum keeps the handle easy to grab in long
    // content.
    return QStringLiteral(
               "QScrollBar:vertical { background: transparent; width: 8px; margin: 2px 1px; border: none; }"
               "QScrollBar:horizontal { background: transparent; height: 8px; margin: 1px 2px; border: none; }"
               "QScrollBar::handle:vertical { background: %1; border-radius: 3px; min-height: 32px; }"
               "QScrollBar::handle:horizontal { background: %1; border-radius: 3px; min-width: 32px; }"
               "QScrollBar::handle:hover { background: %2; }"
               "QScrollBar::add-line, QScrollBar::sub-line { width: 0; height: 0; border: none; background: none; }"
               "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }")
        .arg(asa, asaEncima);
}

QString hojaAplicacion() {
    // A sheet made of a single mark yields just a colour text, which fits the scroll bar
    // placeholders. The alphas are out of 255: 60 is about 24% and 110 about 43%, so the handle
    // darkens or strengthens under the pointer.
    return hojaCampos() + hojaBotones() + hojaSuperficies() +
           hojaBarrasDesplazamiento(hoja("@tinta(60)"), hoja("@tinta(110)"));
}

} // namespace korvel::theme
