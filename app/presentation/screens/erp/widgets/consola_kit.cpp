/*
 * Supplies the shared look and the small building blocks of the console's dialogs and lists: style
 * sheets, labels, fields, buttons, headers and the empty page. Most builders return a widget or
 * layout without a parent, which the caller must place in its own. They set object names and
 * dynamic properties instead of colours, and the sheet from aplicarHojaConsola() or
 * hojaListaConsola() on an ancestor turns these into the look. Properties that change after a
 * widget was styled need a restyle, which ponerPropiedadHoja() and marcarCelda() do.
 */
#include "app/presentation/screens/erp/widgets/consola_kit.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/dialogs/kit_dialogo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

// Returned by value, so a dialog can change single options before it shows itself.
BottomSheet::Options opcionesDialogoConsola(int anchoMaximo) {
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = anchoMaximo;
    opciones.centreRadius = 20;
    opciones.dark = true;
    opciones.darkPanel = true;
    return opciones;
}

using theme::Rol;

// Replaces any sheet `raiz` already had, so a widget's own rules must be appended afterwards.
// Among the cell rules "seleccionado" comes after "actual" with equal weight, so a cell that is
// both looks selected. The rule for labels inside a selected button outweighs the dimmed one, so
// their text turns to the full colour.
void aplicarHojaConsola(QWidget* raiz) {
    raiz->setStyleSheet(theme::hoja(
        "QLabel { color: @textoInverso; background: transparent; }"
        "QLabel[consola=\"tenue\"] { color: @textoTenue; }"
        "QLabel:disabled, QLabel[consola=\"tenue\"]:disabled { color: @textoApagado; }"
        "QPushButton[seleccionado=\"true\"] QLabel { color: @textoInverso; }"
        "QToolButton { background: transparent; border: none; border-radius: 20px; }"
        "QToolButton:hover { background: @textoInverso(20); }"
        "QPushButton[consola=\"celda\"] { background: @textoFuerte(150); color: @textoInverso; border: 1px solid "
        "transparent; border-radius: 12px; padding: 10px 12px; text-align: center; }"
        "QPushButton[consola=\"celda\"]:hover { background: @textoFuerte; }"
        "QPushButton[consola=\"celda\"]:disabled { background: @textoFuerte(50); color: @textoApagado; }"
        "QPushButton[consola=\"celda\"][actual=\"true\"] { border: 1px solid @primarioClaro(150); "
        "background: @primarioClaro(40); }"
        "QPushButton[consola=\"celda\"][seleccionado=\"true\"] { background: @primarioClaro; border: 1px solid "
        "@primarioClaro; }"
        "QPushButton[consola=\"principal\"] { background: @primarioClaro; color: @textoInverso; border: none; "
        "border-radius: 12px; min-height: 46px; }"
        "QPushButton[consola=\"principal\"]:disabled { background: @primarioClaro(120); }"
        "QPushButton[consola=\"enlace\"] { background: transparent; color: @primarioClaro; border: none; "
        "padding: 8px; }"
        "QLineEdit { background: @textoFuerte(150); color: @textoInverso; border: 1px solid @textoFuerte; "
        "border-radius: 12px; padding: 10px 12px; }"
        "QLineEdit:focus { border: 1px solid @primarioClaro; }"));
}

// Sets only the font; the colour comes from the sheet of the widget it is placed in.
QLabel* tituloConsola(const QString& texto, int tamano) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(tamano, core::FontWeight::bold));
    return l;
}

QLabel* textoConsola(const QString& texto, int tamano, bool tenue) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(tamano, core::FontWeight::regular));
    l->setWordWrap(true);
    // The dimmed colour depends on this property and on an ancestor that carries the console
    // sheet; elsewhere the label keeps its default colour.
    if (tenue) {
        l->setProperty("consola", QStringLiteral("tenue"));
    }
    return l;
}

// textoConsola() turns wrapping on for its labels; a caption is kept on one line by turning it off
// again.
QLabel* rotuloConsola(const QString& texto) {
    auto* l = textoConsola(texto, 13);
    l->setWordWrap(false);
    return l;
}

// `texto` is the starting value, while `ejemplo` shows only as long as the field is empty.
QLineEdit* campoNombreConsola(const QString& texto, const QString& nombre, const QString& ejemplo) {
    auto* campo = new QLineEdit(texto);
    campo->setObjectName(nombre);
    campo->setFont(core::AppFonts::font(15));
    campo->setPlaceholderText(ejemplo);
    return campo;
}

QLineEdit* campoBusquedaConsola(const QString& nombre, const QString& pista, int lado) {
    auto* campo = new QLineEdit;
    campo->setObjectName(nombre);
    campo->setPlaceholderText(pista);
    // The icon is rendered in this colour once, so a style sheet cannot recolour it later.
    campo->addAction(core::MaterialIcon("search").icon(lado, theme::color(Rol::textoTenue)),
                     QLineEdit::LeadingPosition);
    return campo;
}

// `lado` is the side of the clickable square; the glyph stays at 22 px whatever its value.
QToolButton* botonIconoConsola(core::MaterialIcon icono, const QString& nombre, const QString& ayuda, int lado) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    QIcon glifo = icono.icon(22, theme::color(Rol::textoInverso));
    // A style sheet's text colour does not reach a pixmap, so the disabled glyph is supplied here.
    // Without it Qt would derive a greyed one from the normal pixmap.
    glifo.addPixmap(icono.pixmap(22, theme::color(Rol::textoApagado)), QIcon::Disabled);
    b->setIcon(glifo);
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(lado, lado);
    b->setCursor(Qt::PointingHandCursor);
    if (!ayuda.isEmpty()) {
        b->setToolTip(ayuda);
    }
    return b;
}

// `cerrar` must not be null, as it is written without a check. The button comes back unconnected,
// so the caller decides what closing does.
QHBoxLayout* cabeceraConsola(const QString& titulo, QToolButton** cerrar) {
    auto* fila = new QHBoxLayout;
    auto* t = tituloConsola(titulo);
    t->setObjectName(QStringLiteral("tituloModal"));
    fila->addWidget(t, 1);
    *cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    fila->addWidget(*cerrar);
    return fila;
}

QHBoxLayout* cabeceraIconoConsola(QWidget* dialogo, core::MaterialIcon icono, Rol color, const QString& titulo) {
    auto* fila = new QHBoxLayout;
    fila->setSpacing(10);
    auto* imagen = new QLabel;
    imagen->setPixmap(icono.pixmap(22, theme::color(color)));
    fila->addWidget(imagen);
    auto* t = tituloConsola(titulo, 17);
    t->setObjectName(QStringLiteral("tituloModal"));
    fila->addWidget(t, 1);
    auto* cerrar = botonIconoConsola("close", QStringLiteral("cerrar"), QStringLiteral("Cerrar"));
    // Unlike cabeceraConsola(), this header wires its own close button, which is why it needs the
    // dialog.
    cerrarHojaAlPulsar(cerrar, dialogo);
    fila->addWidget(cerrar);
    return fila;
}

QPushButton* botonPrincipalConsola(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    // Selects the filled look in the sheet of aplicarHojaConsola(); the button has no colours of
    // its own.
    b->setProperty("consola", QStringLiteral("principal"));
    b->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(46);
    return b;
}

// The button must have a parent. It sits outside any layout, so this has to be called again
// whenever the parent's size or the button's text changes.
void colocarBotonFlotante(QWidget* boton) {
    const QWidget* pantalla = boton->parentWidget();
    // Sized first, because the position is derived from the size. In a parent of 400 x 700 a
    // button of 160 x 52 lands at (216, 624), 24 px from the right and bottom edges.
    boton->adjustSize();
    boton->move(pantalla->width() - boton->width() - 24, pantalla->height() - boton->height() - 24);
    // Keeps the button above siblings that were added after it.
    boton->raise();
}

// Qt does not re-evaluate property selectors when a dynamic property changes, so the widget is
// unpolished and polished again. An unchanged value returns early, which spares that cost when a
// whole row of chips is updated in a loop.
void ponerPropiedadHoja(QWidget* w, const char* nombre, const QVariant& valor) {
    if (w->property(nombre) == valor) {
        return;
    }
    w->setProperty(nombre, valor);
    w->style()->unpolish(w);
    w->style()->polish(w);
}

// Sets the three properties first and restyles once, where ponerPropiedadHoja() could restyle for
// each of them. It can be called again on the same cell to change its state.
void marcarCelda(QPushButton* celda, bool seleccionado, bool actual) {
    celda->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    celda->setProperty("consola", QStringLiteral("celda"));
    celda->setProperty("seleccionado", seleccionado);
    celda->setProperty("actual", actual);
    celda->style()->unpolish(celda);
    celda->style()->polish(celda);
}

// Returns only the text of the sheet; the caller applies it. `pantalla`, `barra` and `flotante`
// are object names without the "#", and they must match the widgets exactly or the rules have no
// effect.
QString hojaListaConsola(const QString& pantalla, const QString& barra, const QString& flotante, Rol tono,
                         Rol tonoEncima) {
    QColor menu = theme::color(tono);
    // An alpha of 60 out of 255 tints the highlighted menu entry at about 24 %, so its text stays
    // readable.
    menu.setAlpha(60);
    // Pieces with names or colours known only at run time go through arg(), and those with fixed
    // roles through theme::hoja(). The multi-argument arg() replaces in one pass, so a "%" inside
    // an inserted text is not taken for a placeholder.
    return QStringLiteral("#%1 { background: %2; } #%3 { background: %4; }")
               .arg(pantalla, theme::hoja("@fondoCajon"), barra, theme::hoja("@panelOscuro")) +
           theme::hoja("QPushButton[erp=\"chip\"] { background: @panelOscuro; color: @textoTenue; border: 1px solid "
                       "@textoFuerte; border-radius: 16px; padding: 6px 14px; }"
                       "QPushButton[erp=\"chip\"][seleccionado=\"true\"] { background: @primarioClaro; "
                       "color: @textoInverso; border: 1px solid @primarioClaro; }"
                       "QListView { background: transparent; border: none; }") +
           QStringLiteral("QPushButton#%1 { background: %2; color: %3; border: none; border-radius: 26px; "
                          "padding: 0 20px; min-height: 52px; font-weight: bold; }"
                          "QPushButton#%1:hover { background: %4; }")
               .arg(flotante, core::cssColor(theme::color(tono)), theme::hoja("@textoInverso"),
                    core::cssColor(theme::color(tonoEncima))) +
           theme::hoja("QMenu { background: @panelOscuro; color: @textoInverso; border: 1px solid @textoFuerte; } "
                       "QMenu::item { padding: 10px 18px; }") +
           QStringLiteral("QMenu::item:selected { background: %1; }").arg(core::cssColor(menu)) +
           theme::hoja("QMenu::separator { height: 1px; background: @textoFuerte; margin: 4px 8px; }") +
           theme::hojaBarrasDesplazamiento(theme::hoja("@textoInverso(50)"), theme::hoja("@textoInverso(90)"));
}

QWidget* paginaVaciaConsola(const VacioConsola& vacio, QLabel** texto) {
    auto* pagina = new QWidget;
    pagina->setObjectName(vacio.nombre);
    auto* col = new QVBoxLayout(pagina);
    // Margins and spacing are optional; when unset, the layout keeps the style's defaults.
    if (vacio.margenes) {
        col->setContentsMargins(*vacio.margenes);
    }
    if (vacio.espacio) {
        col->setSpacing(*vacio.espacio);
    }
    // One part of stretch above and two below place the content over the middle: 300 px of free
    // height split into 100 above and 200 below.
    col->addStretch(1);
    auto* icono = new QLabel;
    icono->setPixmap(vacio.icono.pixmap(vacio.ladoIcono, theme::color(vacio.colorIcono)));
    icono->setAlignment(Qt::AlignCenter);
    col->addWidget(icono);
    // An empty title or hint adds no label, so it leaves no blank line or extra spacing.
    if (!vacio.titulo.isEmpty()) {
        auto* titulo = tituloConsola(vacio.titulo, vacio.tamanoTitulo);
        titulo->setAlignment(Qt::AlignCenter);
        col->addWidget(titulo);
    }
    auto* linea = textoConsola(vacio.texto, vacio.tamanoTexto, vacio.textoTenue);
    linea->setObjectName(vacio.nombreTexto);
    linea->setAlignment(Qt::AlignCenter);
    col->addWidget(linea);
    if (!vacio.pista.isEmpty()) {
        auto* pista = textoConsola(vacio.pista, 12);
        pista->setAlignment(Qt::AlignCenter);
        col->addWidget(pista);
    }
    col->addStretch(2);
    // Gives the caller the message label so that its text can change later; null when that is not
    // needed.
    if (texto != nullptr) {
        *texto = linea;
    }
    return pagina;
}

QLabel* discoIconoConsola(core::MaterialIcon icono, const QColor& color, int lado) {
    auto* l = new QLabel;
    l->setObjectName(QStringLiteral("discoGrupo"));
    l->setFixedSize(lado, lado);
    l->setAlignment(Qt::AlignCenter);
    // The icon takes a little over half the disc: a side of 40 gives 22 px.
    l->setPixmap(icono.pixmap(lado / 2 + 2, color));
    QColor tinte = color;
    tinte.setAlpha(50);
    // A radius of half the side makes the square label round. The label's own sheet wins over an
    // ancestor's transparent background for labels, and HexArgb keeps the tint's alpha in the
    // colour. The rule is tied to the object name, so renaming the label removes the disc.
    l->setStyleSheet(QStringLiteral("QLabel#discoGrupo { background: %1; border-radius: %2px; }")
                         .arg(tinte.name(QColor::HexArgb))
                         .arg(lado / 2));
    // Lets clicks through to the row or button the disc is placed on.
    l->setAttribute(Qt::WA_TransparentForMouseEvents);
    return l;
}

} // namespace korvel::ui::erp
