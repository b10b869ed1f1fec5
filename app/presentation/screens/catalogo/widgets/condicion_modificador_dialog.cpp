/*
 * Lets the owner decide when a modifier group appears on a product: always, with one price
 * variant, or with one option of another group. The mode and both ids are a draft, read from the
 * form in the constructor; clicks change only the draft. elegirModo() rebuilds the choices under
 * the cards, pintar() marks what is selected, and aplicar() is the one step that writes to the
 * form. Closing is requested with the signal cerrarPedido, which show() connects to the
 * surrounding sheet.
 */
#include "app/presentation/screens/catalogo/widgets/condicion_modificador_dialog.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/kit_formulario.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace {

// The labels lie on top of a button and would otherwise take part in its mouse handling; with this
// attribute, clicks and hovering reach the button below. Returns the same label, so it can wrap
// its creation.
QLabel* pasivo(QLabel* l) {
    l->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return l;
}

// A button sized by the layout it holds (titles and descriptions wrap).
class BotonConContenido : public QPushButton {
public:
    // QPushButton works out its size from its own text and icon, which are empty here, so the four
    // overrides ask the layout instead. They use layout() unchecked: a layout must be installed
    // before the button is measured, as elegible() does right after creating it.
    QSize sizeHint() const override { return layout()->sizeHint(); }
    QSize minimumSizeHint() const override { return layout()->minimumSize(); }
    bool hasHeightForWidth() const override { return layout()->hasHeightForWidth(); }
    // Wrapped titles need more height when the button gets narrower; this lets the surrounding
    // layout ask how much for a given width.
    int heightForWidth(int ancho) const override { return layout()->totalHeightForWidth(ancho); }
};

// A selectable card or tile: a radio mark, an optional icon, the title, an optional grey description and an
// optional trailing pill. Painted selected or not with pintarElegible.
QPushButton* elegible(const QString& nombre, const std::optional<core::MaterialIcon>& icono, const QString& titulo,
                      const QString& descripcion, const QString& pildora) {
    auto* b = new BotonConContenido;
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    // The visible title is a separate label and the button has no text of its own, so a screen
    // reader needs the name set here.
    b->setAccessibleName(titulo);
    auto* h = new QHBoxLayout(b);
    h->setContentsMargins(12, 10, 12, 10);
    h->setSpacing(10);
    auto* radio = pasivo(new QLabel);
    // pintarElegible() finds this label and the one called "titulo" by these names, so both places
    // must change together. The mark has no picture yet: a new button looks unfinished until it
    // has been painted once.
    radio->setObjectName(QStringLiteral("radio"));
    h->addWidget(radio, 0, Qt::AlignTop);
    if (icono) {
        auto* i = pasivo(new QLabel);
        i->setObjectName(QStringLiteral("iconoModo"));
        i->setPixmap(icono->pixmap(20, theme::color(Rol::primario)));
        h->addWidget(i, 0, Qt::AlignTop);
    }
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    auto* t = pasivo(new QLabel(titulo));
    t->setObjectName(QStringLiteral("titulo"));
    t->setWordWrap(true);
    textos->addWidget(t);
    if (!descripcion.isEmpty()) {
        auto* d = pasivo(etiquetaFormulario(descripcion, 12, core::FontWeight::regular, Rol::textoSecundario));
        textos->addWidget(d);
    }
    // The texts take all the spare width, which keeps the mark at the left edge and the pill at
    // the right.
    h->addLayout(textos, 1);
    if (!pildora.isEmpty()) {
        auto* p = pasivo(new QLabel(pildora));
        p->setObjectName(QStringLiteral("pildora"));
        p->setStyleSheet(theme::hoja("background: @superficieApagada; color: @textoPrincipal; border-radius: 9px; "
                                     "padding: 2px 8px; font-size: 12px; font-weight: 600;"));
        h->addWidget(p, 0, Qt::AlignVCenter);
    }
    return b;
}

// Can be called any number of times on the same button, as it replaces the whole look and adds no
// widgets. It expects a button from elegible(); a label it does not find is skipped.
void pintarElegible(QPushButton* b, bool elegido) {
    b->setProperty("elegido", elegido);
    // The rules name QPushButton, so the border and background do not spread to the labels inside.
    // The button's style holds no text colour or weight for the title, which is why those are set
    // on the label below.
    b->setStyleSheet(elegido ? theme::hoja("QPushButton { background: @primarioFondo; border: 2px solid @primario; "
                                           "border-radius: 12px; text-align: left; }")
                             : theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde; "
                                           "border-radius: 12px; text-align: left; }"
                                           " QPushButton:hover { border-color: @primarioBorde; }"));
    if (auto* radio = b->findChild<QLabel*>(QStringLiteral("radio"))) {
        radio->setPixmap(
            (elegido ? core::MaterialIcon("radio_button_checked") : core::MaterialIcon("radio_button_unchecked"))
                .pixmap(20, theme::color(elegido ? Rol::primario : Rol::textoTenue)));
    }
    if (auto* t = b->findChild<QLabel*>(QStringLiteral("titulo"))) {
        t->setFont(core::AppFonts::font(14, elegido ? core::FontWeight::bold : core::FontWeight::semiBold));
        t->setStyleSheet((elegido ? theme::hoja("color: @primarioProfundo;") : theme::hoja("color: @textoPrincipal;")));
    }
}

QLabel* avisoInfo(const QString& texto) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("avisoDisparador"));
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja("QLabel { background: @avisoFondo; color: @avisoTexto; border: 1px solid @avisoBorde; "
                                 "border-radius: 10px; padding: 10px 12px; }"));
    return l;
}

// Returns the box and hands back its layout through `cuerpo`, to which the caller adds the tiles.
// The layout belongs to the box, and the caller has to place the box in a layout of its own.
QWidget* cajaEleccion(const QString& nombre, const QString& encabezado, QVBoxLayout*& cuerpo) {
    auto* caja = new QWidget;
    caja->setObjectName(nombre);
    caja->setAttribute(Qt::WA_StyledBackground, true);
    // The selector is the object name, so the background applies to this box and not to the tiles
    // in it. The name is filled in after the theme has processed the sheet, which makes `nombre`
    // part of the style: it must be valid as a selector.
    caja->setStyleSheet(theme::hoja("#%1 { background: @superficieTenue; border-radius: 12px; }").arg(nombre));
    cuerpo = new QVBoxLayout(caja);
    cuerpo->setContentsMargins(12, 12, 12, 12);
    cuerpo->setSpacing(8);
    if (!encabezado.isEmpty()) {
        cuerpo->addWidget(etiquetaFormulario(encabezado, 13, core::FontWeight::semiBold, Rol::textoMedio));
    }
    return caja;
}

struct TextoModo {
    CondicionModificadorDialog::Modo modo;
    core::MaterialIcon icono;
    QString titulo;
    QString descripcion;
};

// The order of the list is the order of the cards on screen. The constructor also uses the mode of
// each entry to put the matching choices right under its card.
std::vector<TextoModo> textosModo() {
    using M = CondicionModificadorDialog::Modo;
    return {
        {M::siempre, "all_inclusive", QStringLiteral("Mostrar siempre"),
         QStringLiteral("Aparece para cualquier variante de precio u opción.")},
        {M::variante, "sell", QStringLiteral("Al seleccionar una variante de precio"),
         QStringLiteral("Solo aparece cuando se escoge una variante de precio específica.")},
        {M::opcion, "account_tree", QStringLiteral("Al seleccionar una opción de otro modificador"),
         QStringLiteral("Se activa cuando se elige una opción específica de otro modificador ya asignado a este "
                        "producto.")},
    };
}

} // namespace

// The groups are taken by value and kept, while `form` is a plain pointer that is read during each
// rebuild and written in aplicar(), so it must outlive the dialog.
CondicionModificadorDialog::CondicionModificadorDialog(domain::GrupoPersonalizacion grupo,
                                                       std::vector<domain::GrupoPersonalizacion> otros,
                                                       ProductoFormProvider* form, QWidget* parent)
    : QWidget(parent), _grupo(std::move(grupo)), _otros(std::move(otros)), _form(form) {
    setObjectName(QStringLiteral("CondicionModificadorDialog"));
    setMaximumHeight(680);
    // A missing condition becomes an empty string, which stands for "nothing chosen" throughout
    // the dialog. The id is read from _grupo, as the parameter has already been moved from.
    _variante = _form->estado().getVarianteCondicion(_grupo.id).value_or(QString());
    _opcion = _form->estado().getOpcionCondicion(_grupo.id).value_or(QString());
    // If both ids are set, the variant wins, in line with describirCondicion(): a variant and an
    // option together open the dialog in Modo::variante, with the option still kept in the draft.
    _modo = !_variante.isEmpty() ? Modo::variante : !_opcion.isEmpty() ? Modo::opcion : Modo::siempre;

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* cabeza = new QHBoxLayout;
    cabeza->setContentsMargins(20, 16, 12, 12);
    cabeza->setSpacing(12);
    auto* icono = new QLabel;
    icono->setFixedSize(40, 40);
    icono->setAlignment(Qt::AlignCenter);
    icono->setPixmap(core::MaterialIcon("bolt").pixmap(22, theme::color(Rol::primario)));
    icono->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 10px;"));
    cabeza->addWidget(icono);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(2);
    titulos->addWidget(
        etiquetaFormulario(QStringLiteral("Configurar disparador"), 17, core::FontWeight::bold, Rol::textoPrincipal));
    titulos->addWidget(etiquetaFormulario(_grupo.nombre, 12, core::FontWeight::regular, Rol::textoSecundario,
                                          QStringLiteral("nombreGrupoDisparador")));
    cabeza->addLayout(titulos, 1);
    _cerrar =
        botonIconoCatalogo(QStringLiteral("cerrarDisparador"), "close", Rol::textoSecundario, QStringLiteral("Cerrar"));
    // Closing and cancelling both emit the same signal and write nothing, so the draft is simply
    // lost with the dialog.
    connect(_cerrar, &QToolButton::clicked, this, &CondicionModificadorDialog::cerrarPedido);
    cabeza->addWidget(_cerrar, 0, Qt::AlignTop);
    v->addLayout(cabeza);
    auto* linea = new QFrame;
    linea->setFrameShape(QFrame::HLine);
    linea->setStyleSheet(theme::hoja("color: @lineaFina;"));
    v->addWidget(linea);

    auto* cuerpo = new QWidget;
    cuerpo->setObjectName(QStringLiteral("cuerpoDisparador"));
    auto* c = new QVBoxLayout(cuerpo);
    c->setSizeConstraint(QLayout::SetMinimumSize); // never squeezed below its content: it scrolls
    c->setContentsMargins(20, 16, 20, 16);
    c->setSpacing(10);
    c->addWidget(
        etiquetaFormulario(QStringLiteral("Elige cuándo debe aparecer este modificador al vender el producto:"), 14,
                           core::FontWeight::medium, Rol::textoPrincipal));
    // Both containers are created before the loop because the loop inserts each one directly after
    // its card. They stay empty until reconstruirElecciones() fills the one in use.
    _eleccionVariante = new QWidget;
    _eleccionOpcion = new QWidget;
    for (const auto& t : textosModo()) {
        auto* tarjeta = elegible(QStringLiteral("modo_%1").arg(static_cast<int>(t.modo)), t.icono, t.titulo,
                                 t.descripcion, QString());
        // The mode is copied into the handler, because `t` refers to a temporary list that is gone
        // when the loop ends.
        connect(tarjeta, &QPushButton::clicked, this, [this, m = t.modo] { elegirModo(m); });
        _tarjetas.emplace_back(t.modo, tarjeta);
        c->addWidget(tarjeta);
        if (t.modo == Modo::variante) {
            c->addWidget(_eleccionVariante);
        } else if (t.modo == Modo::opcion) {
            c->addWidget(_eleccionOpcion);
        }
    }
    // The containers get their layouts here, before the first rebuild, which adds to them
    // unchecked. The left margin of 24 sets the choices in from the cards they belong to.
    for (QWidget* w : {_eleccionVariante, _eleccionOpcion}) {
        auto* l = new QVBoxLayout(w);
        l->setContentsMargins(24, 0, 0, 0);
    }
    c->addStretch(1);
    // Only the middle part scrolls and takes the spare height; the header and the buttons below
    // stay in view however many options there are.
    v->addWidget(areaDesplazable(cuerpo, QStringLiteral("desplazableDisparador")), 1);

    auto* linea2 = new QFrame;
    linea2->setFrameShape(QFrame::HLine);
    linea2->setStyleSheet(theme::hoja("color: @lineaFina;"));
    v->addWidget(linea2);
    auto* pie = new QHBoxLayout;
    pie->setContentsMargins(20, 12, 20, 16);
    pie->addStretch(1);
    _cancelar = new QPushButton(QStringLiteral("Cancelar"));
    _cancelar->setObjectName(QStringLiteral("cancelarDisparador"));
    _cancelar->setMinimumHeight(44);
    _cancelar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_cancelar, theme::Estilo::botonSecundario);
    connect(_cancelar, &QPushButton::clicked, this, &CondicionModificadorDialog::cerrarPedido);
    pie->addWidget(_cancelar);
    _aplicar = new QPushButton(QStringLiteral("Aplicar disparador"));
    _aplicar->setObjectName(QStringLiteral("aplicarDisparador"));
    _aplicar->setMinimumHeight(44);
    _aplicar->setCursor(Qt::PointingHandCursor);
    _aplicar->setIcon(core::MaterialIcon("check").icon(18, theme::color(Rol::textoInverso)));
    theme::aplicarEstilo(_aplicar, theme::Estilo::botonPrimario);
    connect(_aplicar, &QPushButton::clicked, this, &CondicionModificadorDialog::aplicar);
    pie->addWidget(_aplicar);
    v->addLayout(pie);

    // Must come last: it needs the cards and the containers with their layouts, and it gives the
    // cards their first painting.
    reconstruirElecciones();
}

QPushButton* CondicionModificadorDialog::tarjetaModo(Modo modo) const {
    for (const auto& [m, b] : _tarjetas) {
        if (m == modo) {
            return b;
        }
    }
    return nullptr;
}

// `indice` is the position of the price row, from 0. Returns nullptr when it is out of range, and
// also whenever the variant tiles are not on screen, since the list is emptied at each rebuild.
QPushButton* CondicionModificadorDialog::tileVariante(int indice) const {
    return indice >= 0 && indice < static_cast<int>(_tilesVariante.size())
               ? _tilesVariante[static_cast<std::size_t>(indice)].second
               : nullptr;
}

// Finds something only in Modo::opcion; in the other modes the list is empty and the result is
// nullptr.
QPushButton* CondicionModificadorDialog::tileOpcion(const QString& idOpcion) const {
    for (const auto& [id, b] : _tilesOpcion) {
        if (id == idOpcion) {
            return b;
        }
    }
    return nullptr;
}

// Pressing the current card changes nothing and avoids a rebuild. The ids of both kinds are left
// alone, so going from a variant to "Mostrar siempre" and back finds the variant still selected.
void CondicionModificadorDialog::elegirModo(Modo modo) {
    if (modo == _modo) {
        return;
    }
    _modo = modo;
    reconstruirElecciones();
}

// Rebuilds the choices for the current mode from the form and the other groups. It runs from the
// constructor and on a change of mode; picking a tile only needs pintar().
void CondicionModificadorDialog::reconstruirElecciones() {
    // The lists and _aviso are emptied first because they point to widgets about to be deleted;
    // otherwise pintar() at the end would go through stale buttons.
    _tilesVariante.clear();
    _tilesOpcion.clear();
    _aviso = nullptr;
    for (QWidget* w : {_eleccionVariante, _eleccionOpcion}) {
        // Direct children are enough, as each takes its own contents with it. deleteLater() waits
        // for the event loop, so the old widgets are hidden right away to keep them from showing,
        // or taking up room, beside the new ones.
        for (QWidget* hijo : w->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            hijo->hide();
            hijo->deleteLater();
        }
    }
    _eleccionVariante->setVisible(_modo == Modo::variante);
    _eleccionOpcion->setVisible(_modo == Modo::opcion);
    if (_modo == Modo::variante) {
        const auto& filas = _form->estado().varianteDrafts();
        // With a single price there is nothing to choose between, so a note explains what to do
        // instead. Two rows are the least that give tiles.
        if (filas.size() > 1) {
            QVBoxLayout* cuerpo = nullptr;
            auto* caja =
                cajaEleccion(QStringLiteral("eleccionVariante"),
                             QStringLiteral("Selecciona la variante de precio que activa este modificador:"), cuerpo);
            for (std::size_t i = 0; i < filas.size(); ++i) {
                // The tile shows the row's name and its price: an unnamed first row appears as
                // "Precio base" with its amount in the pill.
                auto* tile = elegible(QStringLiteral("variante_%1").arg(i), std::nullopt, etiquetaFilaPrecio(filas, i),
                                      QString(), core::formatPlainMoney(precioFilaPrecio(filas[i])));
                // The handler keeps a copy of the row's id, not its position or a reference into
                // the form, and changes just the draft.
                connect(tile, &QPushButton::clicked, this, [this, id = filas[i].id] {
                    _variante = id;
                    pintar();
                });
                // Tiles are added in row order, which is what makes the index of tileVariante()
                // match the row.
                _tilesVariante.emplace_back(filas[i].id, tile);
                cuerpo->addWidget(tile);
            }
            _eleccionVariante->layout()->addWidget(caja);
        } else {
            _aviso = avisoInfo(QStringLiteral("Este producto solo tiene 1 precio configurado. Agrega más variantes de "
                                              "precio en la pestaña \"Básico\" para usar este disparador."));
            _eleccionVariante->layout()->addWidget(_aviso);
        }
    } else if (_modo == Modo::opcion) {
        if (!_otros.empty()) {
            QVBoxLayout* cuerpo = nullptr;
            auto* caja = cajaEleccion(
                QStringLiteral("eleccionOpcion"),
                QStringLiteral("Selecciona la opción de otro modificador que activará este grupo:"), cuerpo);
            for (const auto& g : _otros) {
                // The group's name is a heading above its options, since options of different
                // groups may share a name. A group without options still shows its heading.
                cuerpo->addWidget(
                    etiquetaFormulario(g.nombre.toUpper(), 11, core::FontWeight::bold, Rol::textoSecundario));
                for (const auto& o : g.opciones) {
                    // Only a positive extra price gets a pill, with a plus sign; at 0 the text is
                    // empty and elegible() leaves the pill out.
                    const QString precio = o.precioAdicional > 0
                                               ? QStringLiteral("+") + core::formatPlainMoney(o.precioAdicional)
                                               : QString();
                    auto* tile = elegible(QStringLiteral("opcion_") + o.id, std::nullopt, o.nombre, QString(), precio);
                    connect(tile, &QPushButton::clicked, this, [this, id = o.id] {
                        _opcion = id;
                        pintar();
                    });
                    _tilesOpcion.emplace_back(o.id, tile);
                    cuerpo->addWidget(tile);
                }
            }
            _eleccionOpcion->layout()->addWidget(caja);
        } else {
            _aviso = avisoInfo(QStringLiteral("Primero palomea al menos otro grupo de modificadores en este producto "
                                              "para poder elegir una de sus opciones como disparador."));
            _eleccionOpcion->layout()->addWidget(_aviso);
        }
    }
    // Painting comes after the tiles exist, as they are created without a mark. It also runs for
    // "Mostrar siempre", where only the cards change.
    pintar();
    BottomSheet* hoja = BottomSheet::of(this);
    // The height needed differs between modes, so the sheet is asked to fit again. When show()
    // creates the dialog, the constructor runs before there is a sheet, and this step is skipped.
    if (hoja != nullptr) {
        hoja->fitContent();
    }
}

// Marks come from comparing ids with the draft, so at most one card is selected, and no tile at
// all while the matching id is empty or not among those shown.
void CondicionModificadorDialog::pintar() {
    for (const auto& [m, b] : _tarjetas) {
        pintarElegible(b, m == _modo);
    }
    for (const auto& [id, b] : _tilesVariante) {
        pintarElegible(b, id == _variante);
    }
    for (const auto& [id, b] : _tilesOpcion) {
        pintarElegible(b, id == _opcion);
    }
}

// Writes the draft to the form and asks to close. The option is the second argument of
// setCondicionGrupo() and the variant the third; each case passes none for the other kind, so an
// id left over in the draft from another mode is not written.
void CondicionModificadorDialog::aplicar() {
    switch (_modo) {
    case Modo::siempre:
        // None for both removes whatever condition the group had.
        _form->setCondicionGrupo(_grupo.id, std::nullopt, std::nullopt);
        break;
    case Modo::variante:
        // Returning here skips the signal at the end, so the dialog stays open with the form
        // unchanged and the owner can still pick a row.
        if (_variante.isEmpty()) {
            SnackBar::show(this, QStringLiteral("Selecciona una variante de precio como disparador"),
                           SnackBar::Kind::error, 4000);
            return;
        }
        _form->setCondicionGrupo(_grupo.id, std::nullopt, _variante);
        break;
    case Modo::opcion:
        if (_opcion.isEmpty()) {
            SnackBar::show(this, QStringLiteral("Selecciona una opción de otro modificador como disparador"),
                           SnackBar::Kind::error, 4000);
            return;
        }
        _form->setCondicionGrupo(_grupo.id, _opcion, std::nullopt);
        break;
    }
    // Reached only after the form has been updated, so whoever reacts to the closing already reads
    // the new condition.
    emit cerrarPedido();
}

// Opens the dialog centred and returns it at once. `cerrado` may be empty and receives no result.
CondicionModificadorDialog* CondicionModificadorDialog::show(QWidget* contexto,
                                                             const domain::GrupoPersonalizacion& grupo,
                                                             std::vector<domain::GrupoPersonalizacion> otros,
                                                             ProductoFormProvider* form,
                                                             std::function<void()> cerrado) {
    auto* dialogo = new CondicionModificadorDialog(grupo, std::move(otros), form);
    BottomSheet::Options opciones;
    opciones.placement = BottomSheet::Placement::centre;
    opciones.maxWidth = 560;
    opciones.maxHeightFactor = 0.9;
    opciones.centreRadius = 20;
    // Runs after applying and after cancelling alike; a caller that needs to know the outcome has
    // to read the form.
    auto* hoja = BottomSheet::show(contexto, dialogo, opciones, [cerrado](const QVariant&) {
        if (cerrado) {
            cerrado();
        }
    });
    // The connection can only be made now, as it needs the sheet that show() returned. The guarded
    // pointer covers a request that comes when the sheet is already gone.
    QPointer<BottomSheet> sheet(hoja);
    connect(dialogo, &CondicionModificadorDialog::cerrarPedido, dialogo, [sheet] {
        if (sheet) {
            sheet->finish();
        }
    });
    return dialogo;
}

} // namespace korvel::ui
