/*
 * Shared building blocks for the ERP settings sections: the style sheet, the card frame, the
 * switch row and the handling of a finished save. The looks are tied together by dynamic
 * properties: the code here and in the sections sets values such as ajustes or consola on a
 * widget, and the sheet applied to the screen's root matches them. The builders return the layout
 * or switch they made, so a section goes on filling the card and connects the switch itself.
 */
#include "app/presentation/screens/erp/ajustes/kit_ajustes_erp.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

// Call it on the root widget: a Qt style sheet also reaches the descendants, so sections need no
// sheet of their own. Qt does not restyle a widget when a property used in a selector changes
// later; code that changes tono or suma on a visible widget has to polish it again.
void aplicarHojaAjustes(QWidget* raiz) {
    aplicarHojaConsola(raiz);
    // The console sheet is applied first and read back here, so these rules come last and win over
    // earlier ones of equal specificity.
    raiz->setStyleSheet(
        raiz->styleSheet() +
        theme::hoja("QFrame[ajustes=\"tarjeta\"] { background: @panelOscuro; border: 1px solid @textoFuerte; "
                    "border-radius: 16px; }"
                    "QFrame[ajustes=\"panel\"] { background: @fondoCajon; border: 1px solid @textoFuerte; "
                    "border-radius: 12px; }"
                    "QFrame[ajustes=\"panel\"][tono=\"exito\"] { border: 1px solid @exito; }"
                    "QFrame[ajustes=\"panel\"][tono=\"aviso\"] { border: 1px solid @aviso; }"
                    "QComboBox { background: @textoFuerte(150); color: @textoInverso; border: 1px solid "
                    "@textoFuerte; border-radius: 12px; padding: 10px 12px; min-height: 24px; }"
                    "QComboBox:focus { border: 1px solid @primarioClaro; }"
                    "QComboBox::drop-down { border: none; width: 28px; }"
                    "QComboBox QAbstractItemView { background: @panelOscuro; color: @textoInverso; "
                    "selection-background-color: @primarioClaro; border: 1px solid @textoFuerte; outline: none; }"
                    "QSlider::groove:horizontal { height: 6px; background: @textoFuerte; border-radius: 3px; }"
                    "QSlider::sub-page:horizontal { background: @primarioClaro; border-radius: 3px; }"
                    "QSlider::handle:horizontal { background: @textoInverso; width: 20px; height: 20px; "
                    "margin: -7px 0; border-radius: 10px; }"
                    "QPushButton[consola=\"secundario\"] { background: transparent; color: @primarioClaro; "
                    "border: 1px solid @primarioClaro; border-radius: 12px; padding: 8px 14px; min-height: 28px; }"
                    "QPushButton[consola=\"secundario\"]:disabled { color: @textoApagado; border: 1px solid "
                    "@textoApagado; }"
                    "QLabel[ajustes=\"chip\"] { background: @primarioClaro(50); color: @textoInverso; "
                    "border-radius: 12px; padding: 4px 10px; }"
                    "QLabel[suma=\"valida\"] { color: @exito; }"
                    "QLabel[suma=\"cero\"] { color: @textoTenue; }"
                    "QLabel[suma=\"invalida\"] { color: @peligro; }"
                    "QScrollArea { background: transparent; border: none; }"));
}

// Installs the card's main layout, so the frame must not have one yet. The caller appends its rows
// to the returned layout, and they land below the header in the order added.
QVBoxLayout* tarjetaSeccionAjustes(QFrame* tarjeta, core::MaterialIcon icono, const QString& titulo,
                                   const QString& subtitulo) {
    // Matches the sheet's QFrame[ajustes="tarjeta"] rule, which draws the card's background and
    // border.
    tarjeta->setProperty("ajustes", QStringLiteral("tarjeta"));
    auto* v = new QVBoxLayout(tarjeta);
    v->setContentsMargins(18, 16, 18, 18);
    v->setSpacing(12);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(12);
    auto* glifo = new QLabel;
    glifo->setPixmap(icono.pixmap(24, theme::color(Rol::primarioClaro)));
    cabecera->addWidget(glifo, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = tituloConsola(titulo, 16);
    t->setObjectName(QStringLiteral("tituloSeccion"));
    textos->addWidget(t);
    textos->addWidget(textoConsola(subtitulo, 12));
    // The stretch gives the texts all the width the icon leaves.
    cabecera->addLayout(textos, 1);
    v->addLayout(cabecera);
    return v;
}

// The row's widgets are created without a parent and get one through the layouts, so destino
// should already be installed on a widget. The switch comes back with no state set and nothing
// connected: the caller does both.
ToggleSwitch* filaInterruptor(QVBoxLayout* destino, const QString& nombre, const QString& titulo,
                              const QString& subtitulo) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = textoConsola(titulo, 14, false);
    t->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    textos->addWidget(t);
    textos->addWidget(textoConsola(subtitulo, 12));
    fila->addLayout(textos, 1);
    auto* interruptor = new ToggleSwitch;
    // nombre is only the object name; assistive tools get the visible title through the accessible
    // name.
    interruptor->setObjectName(nombre);
    interruptor->setAccessibleName(titulo);
    interruptor->setAccent(theme::color(Rol::primarioClaro));
    fila->addWidget(interruptor, 0, Qt::AlignVCenter);
    destino->addLayout(fila);
    return interruptor;
}

// The callback is moved into the closure because the parameter is gone once this function returns.
// Callers see only a text and never handle the future themselves.
void alGuardar(QObject* contexto, QFuture<void> guardado, std::function<void(const QString& error)> alTerminar) {
    alTerminarVigia(contexto, std::move(guardado),
                    [alTerminar = std::move(alTerminar)](QFuture<void> hecho) { alTerminar(textoDeFallo(hecho)); });
}

} // namespace korvel::ui::erp
