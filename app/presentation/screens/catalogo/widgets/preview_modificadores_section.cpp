/*
 * Builds the product preview's modifier section, with editable group blocks in edit mode and
 * read-only customer blocks otherwise. Widgets hold no data of their own: blocks and rows look up
 * the draft by group id in the shared ProductoPreviewModel, write each edit into it, mark it dirty
 * and ask the owner for a refresh through a callback. The section's actualizar then carries state
 * the other way, reading the form's assigned group ids and the model, reconciling the blocks by id
 * and pushing current values into them. Order and assignment of groups belong to the form, while
 * names, limits and options belong to the drafts.
 */
#include "app/presentation/screens/catalogo/widgets/preview_modificadores_section.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador_dialog.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/preview_cliente.h"
#include "app/presentation/screens/catalogo/widgets/preview_piezas.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_model.h"
#include "app/presentation/widgets/dashed_border_box.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/ghost_add_card.h"

#include <QFuture>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

namespace korvel::ui {

using preview::ponerTexto;
using preview::propiedad;

namespace {

// The selectors depend on the object names given to the widgets below and on the dynamic
// properties vacio and requerido, which BloqueGrupoEditable::actualizar sets. Renaming either side
// alone silently drops the styling. The @ names are theme colours, so the text has to go through
// theme::hoja before Qt can read it.
constexpr char kHojaBloque[] =
    "QLineEdit#tituloGrupo, QLineEdit#descripcionGrupo, QLineEdit#nombreOpcion { background: transparent;"
    " border: 1px solid transparent; border-radius: 8px; padding: 4px 6px; }"
    " QLineEdit#tituloGrupo[vacio=\"true\"], QLineEdit#descripcionGrupo[vacio=\"true\"] { background: @superficie;"
    " border: 1px solid @borde; }"
    " QLineEdit#precioOpcion { background: transparent; border: none; }"
    " #filaOpcionEditable { background: @superficie; border: 1px solid @borde; border-radius: 12px; }"
    " QToolButton#miniHerramienta { background: @superficie; border: 1px solid @borde; border-radius: 8px; }"
    " QToolButton#miniHerramienta:hover { background: @superficieApagada; }"
    " QToolButton#eliminarOpcion { border: none; background: transparent; border-radius: 8px; }"
    " QToolButton#eliminarOpcion:hover { background: @peligroFondo; }"
    " QPushButton#pildoraRequerido { border: none; border-radius: 10px; padding: 2px 10px; background:"
    " @superficieApagada; color: @textoSecundario; font-weight: 600; }"
    " QPushButton#pildoraRequerido[requerido=\"true\"] { background: @rosa(0.12); color: @rosa; }"
    " #avisoCompartido { background: @avisoFondo; border: 1px solid @avisoBorde; border-radius: 10px; }"
    " #avisoCompartido QLabel { color: @avisoProfundo; }"
    " QPushButton#duplicarAqui { border: none; background: transparent; color: @avisoProfundo;"
    " text-decoration: underline; font-weight: 700; }";

// Returns the button without a parent, so the caller has to add it to a layout that ends up
// installed on a widget, which then owns it. All tools share one object name, and herramienta()
// tells them apart by tooltip.
QToolButton* miniHerramienta(const QString& tooltip, core::MaterialIcon icono, theme::Rol color) {
    auto* b = new QToolButton;
    b->setObjectName(QStringLiteral("miniHerramienta"));
    b->setToolTip(tooltip);
    b->setFixedSize(28, 28);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(icono.icon(14, theme::color(color)));
    b->setIconSize(QSize(14, 14));
    return b;
}

// Decides between the round and the square mark. A group with minimum 1, maximum 1, no repetition
// and no link to the quantity is a single choice; with minimum 0 and the same maximum it is not,
// because the customer may leave it empty.
bool esUnica(const InlineGroupDraft& d) {
    return !d.permitirRepeticion && !d.vincularCantidad && d.maxSeleccion == 1 && d.minSeleccion > 0;
}

} // namespace

// The row knows nothing of the draft: it reports edits through cambiado and deletion through
// eliminar, and the block that creates it binds both to an option id.
FilaOpcionEditable::FilaOpcionEditable(std::function<void(const QString&, const QString&)> cambiado,
                                       std::function<void()> eliminar, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("filaOpcionEditable"));
    // A plain QWidget subclass does not paint a style sheet background or border without this
    // attribute, so the row's frame would vanish.
    setAttribute(Qt::WA_StyledBackground, true);
    setMinimumHeight(44);
    auto* fila = new QHBoxLayout(this);
    fila->setContentsMargins(12, 4, 6, 4);
    fila->setSpacing(8);
    _marca = new MarcaPreview;
    fila->addWidget(_marca);
    _nombre = new QLineEdit;
    _nombre->setObjectName(QStringLiteral("nombreOpcion"));
    _nombre->setPlaceholderText(QStringLiteral("Escribe la opción (ej. Sin cebolla)..."));
    fila->addWidget(_nombre, 1);
    fila->addWidget(preview::texto(QStringLiteral("+$"), 13, core::FontWeight::semiBold, theme::Rol::textoSecundario));
    _precio = preview::campoPrecio();
    _precio->setObjectName(QStringLiteral("precioOpcion"));
    _precio->setPlaceholderText(QStringLiteral("0"));
    _precio->setFixedWidth(68);
    _precio->setAlignment(Qt::AlignRight);
    fila->addWidget(_precio);
    _eliminar = new QToolButton;
    _eliminar->setObjectName(QStringLiteral("eliminarOpcion"));
    _eliminar->setToolTip(QStringLiteral("Eliminar opción"));
    _eliminar->setFixedSize(32, 32);
    _eliminar->setIcon(core::MaterialIcon("close").icon(16, theme::color(theme::Rol::textoTenue)));
    fila->addWidget(_eliminar);
    // Either field reports both texts, so the receiver can overwrite name and price together
    // without knowing which one changed.
    const auto avisar = [this, cambiado] { cambiado(_nombre->text(), _precio->text()); };
    // textEdited fires for typing but not for setText, so filling the fields from actualizar does
    // not come back as an edit and start another refresh.
    connect(_nombre, &QLineEdit::textEdited, this, avisar);
    connect(_precio, &QLineEdit::textEdited, this, avisar);
    connect(_eliminar, &QToolButton::clicked, this, std::move(eliminar));
}

// The mark is set unchecked whatever the option, since an editable row shows only the shape of the
// choice: round when unica is true, square when it is false.
void FilaOpcionEditable::actualizar(const QString& nombre, const QString& precio, bool unica) {
    ponerTexto(_nombre, nombre);
    ponerTexto(_precio, precio);
    _marca->set(unica, false);
}

// Builds the fixed parts once and leaves them without group data; actualizar has to run before the
// block shows its group. The model is kept by reference and must outlive the block. The id is the
// block's only link to its group, so each handler fetches the draft again and does nothing to it
// if it is gone.
BloqueGrupoEditable::BloqueGrupoEditable(ProductoPreviewModel& modelo, QString idGrupo, Herramientas herramientas,
                                         QWidget* parent)
    : QWidget(parent), _modelo(modelo), _id(std::move(idGrupo)), _h(std::move(herramientas)) {
    setObjectName(QStringLiteral("BloqueGrupoEditable"));
    setStyleSheet(theme::hoja(kHojaBloque));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);

    // The sharing notice sits above the header, and actualizar shows it when other products use
    // the same group.
    _aviso = new QWidget;
    _aviso->setObjectName(QStringLiteral("avisoCompartido"));
    _aviso->setAttribute(Qt::WA_StyledBackground, true);
    auto* fa = new QHBoxLayout(_aviso);
    fa->setContentsMargins(10, 6, 10, 6);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("warning_amber").pixmap(16, theme::color(theme::Rol::avisoFuerte)));
    fa->addWidget(icono);
    _textoAviso = preview::texto({}, 12, core::FontWeight::semiBold, theme::Rol::avisoProfundo);
    fa->addWidget(_textoAviso, 1);
    _duplicar = new QPushButton(QStringLiteral("Duplicar aquí"));
    _duplicar->setObjectName(QStringLiteral("duplicarAqui"));
    _duplicar->setCursor(Qt::PointingHandCursor);
    connect(_duplicar, &QPushButton::clicked, this, [this] { _h.duplicar(); });
    fa->addWidget(_duplicar);
    v->addWidget(_aviso);

    auto* cabeza = new QHBoxLayout;
    cabeza->setSpacing(8);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _titulo = new QLineEdit;
    _titulo->setObjectName(QStringLiteral("tituloGrupo"));
    _titulo->setPlaceholderText(QStringLiteral("ESCRIBE EL TÍTULO (EJ. EXCEPCIONES / EXTRAS)"));
    // This is a hint for input methods such as on-screen keyboards. The text is not converted, and
    // the draft stores it as it arrives.
    _titulo->setInputMethodHints(Qt::ImhUppercaseOnly);
    _titulo->setFont(core::AppFonts::font(15, core::FontWeight::bold));
    _descripcion = new QLineEdit;
    _descripcion->setObjectName(QStringLiteral("descripcionGrupo"));
    _descripcion->setPlaceholderText(QStringLiteral("Descripción breve (ej. Selecciona si deseas omitir algo)"));
    _descripcion->setFont(core::AppFonts::font(12));
    textos->addWidget(_titulo);
    textos->addWidget(_descripcion);
    cabeza->addLayout(textos, 1);
    auto* derecha = new QVBoxLayout;
    derecha->setSpacing(6);
    auto* herramientasFila = new QHBoxLayout;
    herramientasFila->setSpacing(4);
    _condicion = miniHerramienta(QStringLiteral("Configurar disparador"), "bolt", theme::Rol::textoFuerte);
    auto* avanzado =
        miniHerramienta(QStringLiteral("Configuración avanzada (mín/máx)"), "tune", theme::Rol::textoFuerte);
    _subir = miniHerramienta(QStringLiteral("Subir orden"), "arrow_upward", theme::Rol::textoFuerte);
    _bajar = miniHerramienta(QStringLiteral("Bajar orden"), "arrow_downward", theme::Rol::textoFuerte);
    auto* quitar = miniHerramienta(QStringLiteral("Quitar del producto"), "close", theme::Rol::peligro);
    connect(_condicion, &QToolButton::clicked, this, [this] { _h.condicion(); });
    connect(avanzado, &QToolButton::clicked, this, [this] { _h.avanzado(); });
    connect(_subir, &QToolButton::clicked, this, [this] { _h.subir(); });
    connect(_bajar, &QToolButton::clicked, this, [this] { _h.bajar(); });
    connect(quitar, &QToolButton::clicked, this, [this] { _h.quitar(); });
    for (QToolButton* b : {_condicion, avanzado, _subir, _bajar, quitar}) {
        herramientasFila->addWidget(b);
    }
    derecha->addLayout(herramientasFila);
    _requerido = new QPushButton;
    _requerido->setObjectName(QStringLiteral("pildoraRequerido"));
    _requerido->setCursor(Qt::PointingHandCursor);
    _requerido->setFont(core::AppFonts::font(11, core::FontWeight::semiBold));
    // Toggles required through the minimum alone. Limits of 2 to 5 become 0 to 5 on the first
    // click and 1 to 5 on the second, so the earlier minimum is not restored. A maximum of 0 is
    // raised to 1 when the group becomes required, which keeps the maximum from falling below the
    // minimum.
    connect(_requerido, &QPushButton::clicked, this, [this] {
        InlineGroupDraft* d = draft();
        if (d == nullptr) {
            return;
        }
        if (d->minSeleccion > 0) {
            d->minSeleccion = 0;
        } else {
            d->minSeleccion = 1;
            if (d->maxSeleccion == 0) {
                d->maxSeleccion = 1;
            }
        }
        marcar();
    });
    derecha->addWidget(_requerido, 0, Qt::AlignRight);
    cabeza->addLayout(derecha);
    v->addLayout(cabeza);

    // The name goes into the draft untrimmed, so the spaces typed between words survive the
    // refresh that follows each keystroke. Trimming is used only when actualizar decides whether
    // the field counts as empty.
    connect(_titulo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (InlineGroupDraft* d = draft()) {
            d->nombre = t;
            marcar();
        }
    });
    connect(_descripcion, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (InlineGroupDraft* d = draft()) {
            d->descripcion = t;
            marcar();
        }
    });

    _filasLayout = new QVBoxLayout;
    _filasLayout->setSpacing(6);
    v->addLayout(_filasLayout);
    QColor fondo = theme::color(theme::Rol::superficieApagada);
    _agregarOpcion = new GhostAddCard(
        QStringLiteral("Agregar opción..."),
        [this] {
            InlineGroupDraft* d = draft();
            if (d == nullptr) {
                return;
            }
            d->opciones.push_back(InlineGroupDraft::nuevaOpcion());
            // The id is copied out before marcar, because the refresh it requests runs outside
            // code and a reference into the options vector might not survive that. The same id
            // then finds the new row to focus.
            const QString id = d->opciones.back().idOpcion;
            marcar();
            enfocarOpcion(id);
        },
        fondo);
    _agregarOpcion->setObjectName(QStringLiteral("agregarOpcion"));
    v->addWidget(_agregarOpcion);
}

// Looks the draft up on each call instead of caching the pointer, so the block does not hold on to
// a draft that the model has since dropped. Callers must handle null.
InlineGroupDraft* BloqueGrupoEditable::draft() const {
    return _modelo.draft(_id);
}

// Every edit made inside the block ends here. The dirty flag is set before the callback so that
// whoever refreshes already sees the draft as changed. The callback runs even when the draft no
// longer exists.
void BloqueGrupoEditable::marcar() {
    if (InlineGroupDraft* d = draft()) {
        d->dirty = true;
    }
    _h.cambiado();
}

// Waits for the next turn of the event loop, because the row for a new option is created by
// actualizar and need not exist while the click is still being handled. The row is looked up by id
// at that later moment, and if it is missing the focus stays where it was.
void BloqueGrupoEditable::enfocarOpcion(const QString& idOpcion) {
    QPointer<BloqueGrupoEditable> yo(this);
    QTimer::singleShot(0, this, [yo, idOpcion] {
        if (yo) {
            if (auto* f = yo->fila(idOpcion)) {
                f->nombre()->setFocus(Qt::OtherFocusReason);
            }
        }
    });
}

// Matches the tooltip exactly as it is now. The trigger button changes its tooltip with its state,
// so it is found under "Editar disparador activo" while a condition exists and under "Configurar
// disparador" otherwise. Returns null when nothing matches.
QToolButton* BloqueGrupoEditable::herramienta(const QString& tooltip) const {
    for (auto* b : findChildren<QToolButton*>(QStringLiteral("miniHerramienta"))) {
        if (b->toolTip() == tooltip) {
            return b;
        }
    }
    return nullptr;
}

FilaOpcionEditable* BloqueGrupoEditable::fila(const QString& idOpcion) const {
    const auto it = _filas.find(idOpcion);
    return it == _filas.end() ? nullptr : it->second;
}

// The index counts options in the draft, not widgets in the layout. The result is null for an
// index out of range, and also for an option that was added to the draft but has no row yet.
FilaOpcionEditable* BloqueGrupoEditable::filaEn(int indice) const {
    const InlineGroupDraft* d = draft();
    if (d == nullptr || indice < 0 || indice >= static_cast<int>(d->opciones.size())) {
        return nullptr;
    }
    return fila(d->opciones[static_cast<std::size_t>(indice)].idOpcion);
}

// Pushes the draft into the widgets. posicion and total refer to the form's whole list of assigned
// groups, and usos is the number of uses in other products. Without a draft the block keeps what
// it last showed.
void BloqueGrupoEditable::actualizar(int posicion, int total, bool conCondicion, int usos) {
    const InlineGroupDraft* d = draft();
    if (d == nullptr) {
        return;
    }
    _aviso->setVisible(usos > 0);
    if (usos > 0) {
        ponerTexto(_textoAviso, QStringLiteral("Compartido en %1 producto(s) más").arg(usos));
    }
    preview::ponerTexto(_titulo, d->nombre);
    preview::ponerTexto(_descripcion, d->descripcion);
    propiedad(_titulo, "vacio", d->nombre.trimmed().isEmpty());
    propiedad(_descripcion, "vacio", d->descripcion.trimmed().isEmpty());
    const QString tipCondicion =
        conCondicion ? QStringLiteral("Editar disparador activo") : QStringLiteral("Configurar disparador");
    // The tooltip doubles as the record of the button's last state, so the icon is redrawn only
    // when the condition appears or disappears. This relies on the constructor creating the button
    // with the same "Configurar disparador" text and the colour that goes with it.
    if (_condicion->toolTip() != tipCondicion) {
        _condicion->setToolTip(tipCondicion);
        _condicion->setIcon(core::MaterialIcon("bolt").icon(
            14, theme::color(conCondicion ? theme::Rol::primario : theme::Rol::textoFuerte)));
    }
    // The arrows disappear at the ends of the list. With three groups, position 0 shows only the
    // down arrow, position 1 both, and position 2 only the up arrow.
    _subir->setVisible(posicion > 0);
    _bajar->setVisible(posicion < total - 1);
    const bool requerido = d->minSeleccion > 0;
    _requerido->setText(requerido ? QStringLiteral("Obligatorio") : QStringLiteral("Opcional"));
    propiedad(_requerido, "requerido", requerido);

    // Rows are matched by option id rather than by position, so the ids must be in draft order and
    // each must end up with an entry in _filas; the loop after the reconciliation dereferences
    // those entries without a check.
    std::vector<QString> ids;
    ids.reserve(d->opciones.size());
    for (const auto& o : d->opciones) {
        ids.push_back(o.idOpcion);
    }
    preview::reconciliar<FilaOpcionEditable>(_filasLayout, 0, _filas, ids, [this](const QString& idOpcion) {
        // The callbacks capture the option id, not a pointer to the option, since adding or
        // erasing options moves the elements of the vector.
        return new FilaOpcionEditable(
            [this, idOpcion](const QString& nombre, const QString& precio) {
                InlineGroupDraft* g = draft();
                if (g == nullptr) {
                    return;
                }
                for (auto& o : g->opciones) {
                    if (o.idOpcion == idOpcion) {
                        o.nombre = nombre;
                        o.precio = precio;
                    }
                }
                marcar();
            },
            [this, idOpcion] {
                InlineGroupDraft* g = draft();
                if (g == nullptr) {
                    return;
                }
                // Only the draft loses the option here. The row itself goes when a later
                // actualizar reconciles against the shorter list of ids.
                std::erase_if(g->opciones, [&](const InlineOptionDraft& o) { return o.idOpcion == idOpcion; });
                marcar();
            });
    });
    // Runs over all rows, new and kept, because a change of the group's limits can turn every mark
    // from square to round even if no option changed.
    const bool unica = esUnica(*d);
    for (const auto& o : d->opciones) {
        _filas[o.idOpcion]->actualizar(o.nombre, o.precio, unica);
    }
}

// Creates both containers up front, and actualizar shows one of them at a time. The model is held
// by reference and the form by raw pointer, so both must outlive the section, while the two
// providers are shared and may be null.
PreviewGhostModifierSection::PreviewGhostModifierSection(ProductoPreviewModel& modelo, ProductoFormProvider* form,
                                                         std::shared_ptr<ModificadoresProvider> modificadores,
                                                         std::shared_ptr<CatalogoProvider> catalogo,
                                                         AccionesModificadores acciones, QWidget* parent)
    : QWidget(parent), _modelo(modelo), _form(form), _modificadores(std::move(modificadores)),
      _catalogo(std::move(catalogo)), _acciones(std::move(acciones)) {
    setObjectName(QStringLiteral("PreviewGhostModifierSection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _edicion = new QWidget;
    _edicionLayout = new QVBoxLayout(_edicion);
    _edicionLayout->setContentsMargins(0, 0, 0, 0);
    _edicionLayout->setSpacing(20);
    v->addWidget(_edicion);
    _cliente = new QWidget;
    _clienteLayout = new QVBoxLayout(_cliente);
    _clienteLayout->setContentsMargins(0, 0, 0, 0);
    _clienteLayout->setSpacing(20);
    v->addWidget(_cliente);

    // The add block: reusable groups as chips, then the card that creates one here.
    auto* interior = new QWidget;
    auto* iv = new QVBoxLayout(interior);
    iv->setContentsMargins(0, 0, 0, 0);
    iv->setSpacing(8);
    iv->addWidget(preview::texto(QStringLiteral("+ AGREGAR MODIFICADORES A ESTE PRODUCTO"), 12,
                                 core::FontWeight::extraBold, theme::Rol::textoMedio));
    _guia = preview::texto({}, 12, core::FontWeight::medium, theme::Rol::textoSecundario);
    _guia->setWordWrap(true);
    iv->addWidget(_guia);
    _chips = new QWidget;
    _chips->setStyleSheet(theme::hoja("QPushButton { background: @superficie; border: 1px solid @borde;"
                                      " border-radius: 14px; padding: 6px 12px; color: @textoFuerte; }"
                                      " QPushButton:hover { background: @primarioFondo; }"));
    _flujo = new FlowLayout(_chips, 8, 8);
    iv->addWidget(_chips);
    _guiaCrear = preview::texto(QStringLiteral("2) O crea un grupo nuevo aquí mismo de forma visual:"), 12,
                                core::FontWeight::medium, theme::Rol::textoSecundario);
    iv->addWidget(_guiaCrear);
    _crear = new GhostAddCard(
        QStringLiteral("Crear nuevo grupo (ej. Excepciones, Extras, Término)..."), [this] { _acciones.crear(); },
        theme::color(theme::Rol::superficie));
    _crear->setObjectName(QStringLiteral("crearGrupoPreview"));
    iv->addWidget(_crear);
    auto* caja = new DashedBorderBox(interior, theme::color(theme::Rol::superficieTenue), 14,
                                     theme::color(theme::Rol::bordeFuerte), 16);
    _edicionLayout->addWidget(caja);

    if (_catalogo) {
        // A catalogue change only marks the counts as stale. The recount waits until a block next
        // asks for its uses, so several changes in a row cost one pass over the products.
        connect(_catalogo.get(), &CatalogoProvider::changed, this, [this] { _usosVigentes = false; });
    }
}

BloqueGrupoEditable* PreviewGhostModifierSection::bloqueEditable(const QString& idGrupo) const {
    const auto it = _bloques.find(idGrupo);
    return it == _bloques.end() ? nullptr : it->second;
}

PreviewClientGroupBlock* PreviewGhostModifierSection::bloqueCliente(const QString& idGrupo) const {
    const auto it = _bloquesCliente.find(idGrupo);
    return it == _bloquesCliente.end() ? nullptr : it->second;
}

QPushButton* PreviewGhostModifierSection::chipReutilizar(const QString& idGrupo) const {
    const auto it = _chipsPorId.find(idGrupo);
    return it == _chipsPorId.end() ? nullptr : it->second;
}

// Returns how many times the group is assigned in the other catalogue products. If it is used by
// three saved products and one of them is being edited, the result is 2. A product that has no id
// yet excludes nothing, an unknown group gives 0, and so does a section without a catalogue.
int PreviewGhostModifierSection::usosEnOtrosProductos(const QString& idGrupo) {
    if (!_catalogo) {
        return 0;
    }
    if (!_usosVigentes) {
        // Counted once per catalogue change, not per keystroke.
        _usos.clear();
        const QString propio = _form->estado().idProducto.value_or(QString());
        for (const auto& p : _catalogo->productos()) {
            if (!propio.isEmpty() && p.id == propio) {
                continue;
            }
            for (const auto& g : p.gruposPersonalizacion) {
                ++_usos[g.id];
            }
        }
        _usosVigentes = true;
    }
    return _usos.value(idGrupo);
}

// Binds the block's tools to one group id. The callbacks look up the draft or the position at the
// time of the click, because reordering, removing or editing groups may have changed both since
// the block was built.
BloqueGrupoEditable* PreviewGhostModifierSection::nuevoBloque(const QString& id) {
    BloqueGrupoEditable::Herramientas h;
    h.cambiado = _acciones.refrescar;
    h.duplicar = [this, id] { _acciones.duplicar(id); };
    h.condicion = [this, id] {
        const InlineGroupDraft* d = _modelo.draft(id);
        if (d == nullptr) {
            return;
        }
        // Passes the other assigned groups as entities built from their drafts, so the condition
        // can refer to options as currently edited in the preview. The group itself is left out,
        // which keeps it from being offered as its own trigger.
        std::vector<domain::GrupoPersonalizacion> otros;
        for (const QString& otro : _form->estado().idGruposAsignados()) {
            if (const InlineGroupDraft* x = _modelo.draft(otro); x != nullptr && otro != id) {
                otros.push_back(x->toEntity());
            }
        }
        CondicionModificadorDialog::show(this, d->toEntity(), std::move(otros), _form);
    };
    h.avanzado = [this, id] {
        const InlineGroupDraft* d = _modelo.draft(id);
        if (d == nullptr) {
            return;
        }
        // The sheet only builds the group here: the preview stores it with the product's other groups.
        QPointer<PreviewGhostModifierSection> yo(this);
        GrupoModificadorSheet::show(
            this, d->idNegocio, d->toEntity(),
            [](const domain::GrupoPersonalizacion&) { return QtFuture::makeReadyFuture(); },
            [yo, id](const std::optional<domain::GrupoPersonalizacion>& g) {
                // The sheet can finish after the section has been destroyed or without giving back
                // a group; in both cases there is nothing to update. The callback uses the guarded
                // pointer and never this.
                if (!yo || !g) {
                    return;
                }
                InlineGroupDraft* x = yo->_modelo.draft(id);
                if (x == nullptr) {
                    return;
                }
                // Copies the edited fields one by one instead of replacing the draft, so its
                // identity and its isNew flag stay as they were. The options are replaced as a
                // whole, and their ids decide which rows the next refresh keeps.
                const InlineGroupDraft hecho = InlineGroupDraft::fromEntity(*g);
                x->nombre = hecho.nombre;
                x->descripcion = hecho.descripcion;
                x->minSeleccion = hecho.minSeleccion;
                x->maxSeleccion = hecho.maxSeleccion;
                x->permitirRepeticion = hecho.permitirRepeticion;
                x->vincularCantidad = hecho.vincularCantidad;
                x->opciones = hecho.opciones;
                x->dirty = true;
                yo->_acciones.refrescar();
            });
    };
    // The index is taken from the form's full list, the same list whose positions decide whether
    // the arrow is visible. A group at index 2 moves to 1; the arrow is hidden at index 0, where
    // there is nothing above.
    h.subir = [this, id] {
        const auto& a = _form->estado().idGruposAsignados();
        const auto i = static_cast<int>(std::find(a.begin(), a.end(), id) - a.begin());
        _form->moverGrupo(i, i - 1);
        _acciones.refrescar();
    };
    h.bajar = [this, id] {
        const auto& a = _form->estado().idGruposAsignados();
        const auto i = static_cast<int>(std::find(a.begin(), a.end(), id) - a.begin());
        _form->moverGrupo(i, i + 1);
        _acciones.refrescar();
    };
    h.quitar = [this, id] {
        _form->toggleGrupo(id);
        _acciones.refrescar();
    };
    return new BloqueGrupoEditable(_modelo, id, std::move(h));
}

// Offers the groups that exist but are not assigned to this product. The guide texts and
// visibility are updated on each call, while the chips are rebuilt only if their signature
// changed. Without a groups provider the list is empty and the guide explains how to create one.
void PreviewGhostModifierSection::actualizarReutilizables(const std::vector<QString>& asignados) {
    std::vector<const domain::GrupoPersonalizacion*> reutilizables;
    QString firma;
    if (_modificadores) {
        for (const auto& g : _modificadores->gruposActuales()) {
            if (std::find(asignados.begin(), asignados.end(), g.id) == asignados.end()) {
                reutilizables.push_back(&g);
                // Collects the id and what a chip displays. A group g1 named Extras with four
                // options adds "g1/Extras/4|", so a rename or a new option leads to a rebuild, and
                // typing in an unrelated field does not.
                firma += g.id + QLatin1Char('/') + g.nombre + QLatin1Char('/') + QString::number(g.opciones.size()) +
                         QLatin1Char('|');
            }
        }
    }
    const bool hay = !reutilizables.empty();
    ponerTexto(_guia, hay ? QStringLiteral("1) Reutiliza un grupo que ya tienes (evita duplicados):")
                          : QStringLiteral("Crea un grupo visual con borde punteado y agrega sus opciones con +:"));
    _chips->setVisible(hay);
    _guiaCrear->setVisible(hay);
    if (firma == _firmaChips) {
        return;
    }
    _firmaChips = firma;
    for (auto& [id, b] : _chipsPorId) {
        b->hide();
        // Deletion is deferred because the refresh may have been started by a click on one of
        // these very chips, and destroying a button while it is still emitting its signal would
        // crash. Hiding it first takes it off the screen at once.
        b->deleteLater();
    }
    _chipsPorId.clear();
    // Empties the layout of its items. Deleting an item does not delete its widget, which is why
    // the buttons are disposed of separately above.
    while (QLayoutItem* item = _flujo->takeAt(0)) {
        delete item;
    }
    for (const auto* g : reutilizables) {
        auto* b =
            new QPushButton(g->nombre + QStringLiteral(" (") + QString::number(g->opciones.size()) + QLatin1Char(')'));
        b->setObjectName(QStringLiteral("chipReutilizar"));
        b->setIcon(core::MaterialIcon("add").icon(14, theme::color(theme::Rol::primario)));
        b->setCursor(Qt::PointingHandCursor);
        // The click handler keeps its own copy of the group, so it does not depend on the pointer,
        // which is meant for this call only. The form receives the whole entity along with the id.
        const domain::GrupoPersonalizacion grupo = *g;
        connect(b, &QPushButton::clicked, this, [this, grupo] {
            _form->toggleGrupo(grupo.id, grupo);
            _acciones.refrescar();
        });
        _flujo->addWidget(b);
        _chipsPorId[grupo.id] = b;
    }
}

// Brings the section in line with the form and the model, and has to be called after either
// changes. Only the container for the current mode is refreshed; the hidden one keeps its old
// blocks until its mode returns and this runs again.
void PreviewGhostModifierSection::actualizar() {
    const auto& asignados = _form->estado().idGruposAsignados();
    std::vector<QString> conDraft;
    for (const QString& id : asignados) {
        if (_modelo.draft(id) != nullptr) {
            conDraft.push_back(id);
        }
    }
    const bool edicion = _modelo.editMode();
    _edicion->setVisible(edicion);
    _cliente->setVisible(!edicion);
    if (edicion) {
        preview::reconciliar<BloqueGrupoEditable>(_edicionLayout, 0, _bloques, conDraft,
                                                  [this](const QString& id) { return nuevoBloque(id); });
        const int n = static_cast<int>(asignados.size());
        // Positions come from the full assigned list, including ids without a draft, because
        // moverGrupo works with those same indexes. Numbering only the visible blocks would move
        // the wrong group.
        for (int i = 0; i < n; ++i) {
            const QString& id = asignados[static_cast<std::size_t>(i)];
            if (BloqueGrupoEditable* b = bloqueEditable(id)) {
                const InlineGroupDraft* d = _modelo.draft(id);
                const bool condicion =
                    _form->estado().getVarianteCondicion(id).has_value() || _form->estado().getOpcionCondicion(id);
                // A group created in this preview counts as unused elsewhere, so it skips the
                // catalogue count and shows no sharing notice.
                b->actualizar(i, n, condicion, d->isNew ? 0 : usosEnOtrosProductos(id));
            }
        }
        actualizarReutilizables(asignados);
        return;
    }
    std::vector<QString> visibles;
    for (const QString& id : conDraft) {
        // The customer sees a group only if its condition is met by the model and at least one
        // option has a name, so a half-written group stays out of this view. The draft is known to
        // exist, since conDraft holds only ids that have one.
        if (_modelo.isGrupoVisibleCliente(id) && _modelo.draft(id)->tieneOpcionesConNombre()) {
            visibles.push_back(id);
        }
    }
    preview::reconciliar<PreviewClientGroupBlock>(
        _clienteLayout, 0, _bloquesCliente, visibles, [this](const QString& id) {
            // Customer blocks get callbacks that add the group id to the option id. They write
            // nothing to the drafts: the owner handles the choice, and the result returns through
            // seleccionDe on the next refresh.
            return new PreviewClientGroupBlock(
                [this, id](const QString& opcion, bool unica) { _acciones.alternar(id, opcion, unica); },
                [this, id](const QString& opcion, int paso) { _acciones.paso(id, opcion, paso); });
        });
    for (const QString& id : visibles) {
        // The quantity is passed along with the selection because a group's effective limits can
        // depend on it, so a change of quantity needs a refresh even when the selection is the
        // same.
        _bloquesCliente[id]->actualizar(*_modelo.draft(id), _modelo.seleccionDe(id), _modelo.cantidad());
    }
}

} // namespace korvel::ui
