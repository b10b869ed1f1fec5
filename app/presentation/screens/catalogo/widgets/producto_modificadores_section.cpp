/*
 * Lets the user assign modifier groups to a product, order them by dragging, search the catalogue,
 * create new groups and open the condition dialog. The form provider owns the assignment and its
 * order, the modifiers provider owns the catalogue, and this section joins the two by group id.
 * User actions change the form or the catalogue; their changed signals lead to refrescar(), which
 * updates the assigned rows and then the searchable list. Assigned rows are real widgets cached by
 * id, while the list below gets plain row data. Group pointers taken from the catalogue are for
 * immediate use, because its list is replaced when it changes.
 */
#include "app/presentation/screens/catalogo/widgets/producto_modificadores_section.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/accent_folding.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador.h"
#include "app/presentation/screens/catalogo/widgets/condicion_modificador_dialog.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/lista_grupos_disponibles.h"
#include "app/presentation/screens/catalogo/widgets/section_label.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSet>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

namespace modificadores_section {

// Used on the search text and on the searched names alike; matching is a plain substring test, so
// both sides must be folded the same way. "  Extra QUESO " becomes "extra queso".
QString normalizar(const QString& texto) {
    QString r = texto.trimmed().toLower();
    for (QChar& c : r) {
        c = core::foldAccent(c, core::AccentSet::AcuteVowelsAndUmlautU);
    }
    return r;
}

// Position 0 is the group's name and option i sits at i + 1. The result therefore has at least one
// entry, which lets coincidencia() take an empty list to mean "not worked out yet".
QStringList normalizados(const domain::GrupoPersonalizacion& grupo) {
    QStringList r;
    r.reserve(static_cast<qsizetype>(grupo.opciones.size()) + 1);
    r << normalizar(grupo.nombre);
    for (const auto& o : grupo.opciones) {
        r << normalizar(o.nombre);
    }
    return r;
}

// Decides whether a group is listed and which options explain the match. With the key "que", a
// group "Extras" with "Queso", "Quesillo" and "Tocino" is listed, and incluye holds the first two.
// A match on the group's name alone lists it with incluye empty. An empty key lists everything,
// without looking at textos, so callers may pass that list unfilled.
Coincidencia coincide(const domain::GrupoPersonalizacion& grupo, const QStringList& textos, const QString& clave) {
    Coincidencia c;
    if (clave.isEmpty()) {
        c.listado = true;
        return c;
    }
    c.listado = !textos.isEmpty() && textos[0].contains(clave);
    // The second bound keeps the loop inside textos if it holds fewer entries than the group has
    // options.
    for (std::size_t i = 0; i < grupo.opciones.size() && static_cast<qsizetype>(i) + 1 < textos.size(); ++i) {
        if (textos[static_cast<qsizetype>(i) + 1].contains(clave)) {
            c.listado = true;
            // At most three options are named, in their original spelling rather than the folded
            // one.
            if (c.incluye.size() < 3) {
                c.incluye << grupo.opciones[i].nombre;
            }
        }
    }
    return c;
}

// Folds the texts on every call, which suits a single check; the section itself goes through
// coincidencia(), which keeps them.
Coincidencia coincide(const domain::GrupoPersonalizacion& grupo, const QString& clave) {
    return coincide(grupo, normalizados(grupo), clave);
}

} // namespace modificadores_section

namespace {

QLabel* hintVacio(const QString& nombre) {
    auto* l = new QLabel;
    l->setObjectName(nombre);
    l->setAlignment(Qt::AlignCenter);
    l->setWordWrap(true);
    l->setStyleSheet(theme::hoja("color: @textoSecundario; padding: 18px 8px;"));
    return l;
}

void mostrarVacio(QLabel* l, const QString& texto) {
    l->setText(texto);
}

} // namespace

// Applies everything that depends on whether the row has a condition. The frame's rule is tied to
// the row's object name, so border and background stay on the row and do not spread to the labels
// and buttons inside it. That name must therefore be set before this is called.
void ProductoModificadoresSection::pintarAsignada(FilaAsignada& f, bool con) {
    f.condicion->setStyleSheet((con ? theme::hoja("color: @primario; font-weight: 600; font-size: 12px;")
                                    : theme::hoja("color: @textoSecundario; font-size: 12px;")));
    f.nombre->setStyleSheet((con ? theme::hoja("color: @primarioProfundo;") : theme::hoja("color: @textoPrincipal;")));
    f.icono->setPixmap((con ? core::MaterialIcon("bolt") : core::MaterialIcon("visibility"))
                           .pixmap(14, theme::color(con ? Rol::primario : Rol::textoTenue)));
    f.configurar->setIcon(core::MaterialIcon("bolt").icon(20, theme::color(con ? Rol::primario : Rol::textoMedio)));
    f.fila->setProperty("condicionado", con);
    f.fila->setStyleSheet(
        (con ? theme::hoja("#%1 { background: @primarioFondo; border: 1px solid @primario; border-radius: 12px; }")
             : theme::hoja("#%1 { background: @superficie; border: 1px solid @borde; border-radius: 12px; }"))
            .arg(f.fila->objectName()));
}

// The form is a plain pointer that must be valid for the section's whole life, whereas the
// modifiers provider is shared and may be null, in which case both lists stay empty. The
// connections come after the widgets they refresh, and the first refrescar() comes last.
ProductoModificadoresSection::ProductoModificadoresSection(ProductoFormProvider* form,
                                                           std::shared_ptr<ModificadoresProvider> modificadores,
                                                           std::function<QString()> negocio, QWidget* parent)
    : QWidget(parent), _form(form), _modificadores(std::move(modificadores)), _negocio(std::move(negocio)) {
    setObjectName(QStringLiteral("ProductoModificadoresSection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    v->addWidget(new SectionLabel(QStringLiteral("GRUPOS ASIGNADOS")));
    v->addWidget(etiquetaFormulario(
        QStringLiteral(
            "1) Marca las casillas abajo para asignar grupos a este producto.\n2) Arrastra el ícono izquierdo "
            "(⋮⋮) para definir el orden en que los verá el cliente."),
        12, core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("ayudaAsignados")));
    _cajaAsignados = new QWidget;
    _cajaAsignados->setObjectName(QStringLiteral("listaAsignados"));
    _listaAsignados = new QVBoxLayout(_cajaAsignados);
    _listaAsignados->setContentsMargins(0, 0, 0, 0);
    _listaAsignados->setSpacing(8);
    v->addWidget(_cajaAsignados);
    // A child of the box but not part of its layout, so eventFilter() can place it freely between
    // rows without pushing them apart.
    _marcaSoltar = new QWidget(_cajaAsignados);
    _marcaSoltar->setObjectName(QStringLiteral("marcaSoltar"));
    _marcaSoltar->setAttribute(Qt::WA_StyledBackground, true);
    _marcaSoltar->setStyleSheet(theme::hoja("#marcaSoltar { background: @primario; border-radius: 1px; }"));
    _marcaSoltar->hide();
    _vacioAsignados = hintVacio(QStringLiteral("sinAsignados"));
    mostrarVacio(_vacioAsignados, QStringLiteral("Ningún grupo asignado todavía"));
    v->addWidget(_vacioAsignados);

    v->addSpacing(6);
    v->addWidget(new SectionLabel(QStringLiteral("TODOS LOS GRUPOS DISPONIBLES")));
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarGrupo"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar grupo o modificador..."));
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoSecundario)),
                         QLineEdit::LeadingPosition);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    _limpiar = botonIconoCatalogo(QStringLiteral("limpiarBusqueda"), "close", Rol::textoSecundario,
                                  QStringLiteral("Limpiar búsqueda"));
    auto* filaBusqueda = new QHBoxLayout;
    filaBusqueda->setSpacing(4);
    filaBusqueda->addWidget(_busqueda, 1);
    filaBusqueda->addWidget(_limpiar);
    v->addLayout(filaBusqueda);
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) {
        // Only the key is folded and trimmed; the clear button follows the raw text. Typing just
        // spaces shows the button while the list stays unfiltered.
        _clave = modificadores_section::normalizar(t);
        _limpiar->setVisible(!t.isEmpty());
        refrescarLista();
    });
    // Clearing the field fires textChanged, and that handler resets the key, hides the button and
    // refreshes the list.
    connect(_limpiar, &QToolButton::clicked, this, [this] { _busqueda->clear(); });
    _limpiar->hide();

    _nuevo = new GhostAddCard(
        QStringLiteral("Crear nuevo grupo de modificadores..."), [this] { crearGrupo(); },
        theme::color(Rol::superficieApagada));
    _nuevo->setObjectName(QStringLiteral("crearGrupoDesdeProducto"));
    v->addWidget(_nuevo);
    _lista = new ListaGruposDisponibles;
    _lista->setObjectName(QStringLiteral("listaTodos"));
    v->addWidget(_lista);
    connect(_lista, &ListaGruposDisponibles::marcar, this, [this](const QString& id) {
        // The form gets a copy of the whole group along with the id, or no group at all if the
        // catalogue no longer has it.
        const auto* g = grupoDe(id);
        _form->toggleGrupo(id, g != nullptr ? std::optional(*g) : std::nullopt);
    });
    connect(_lista, &ListaGruposDisponibles::disparar, this, [this](const QString& id) {
        if (const auto* g = grupoDe(id)) {
            abrirCondicion(*g);
        }
    });
    _vacioLista = hintVacio(QStringLiteral("sinGrupos"));
    v->addWidget(_vacioLista);
    v->addStretch(1);

    // The handlers that toggle or move groups do not refresh anything themselves; the new state
    // comes back through this signal.
    connect(_form, &ProductoFormProvider::changed, this, &ProductoModificadoresSection::refrescar);
    if (_modificadores) {
        connect(_modificadores.get(), &ModificadoresProvider::changed, this, [this] {
            _catalogoCambiado = true;
            // The folded texts must be dropped before the refresh. The size check in
            // refrescarLista() would not notice a renamed group, since the number of groups stays
            // the same.
            _normalizados.clear();
            refrescar();
        });
    }
    refrescar();
}

// Points into the provider's current list, so the result must be used or copied at once and not
// kept. Null means there is no provider or the id is not in the catalogue.
const domain::GrupoPersonalizacion* ProductoModificadoresSection::grupoDe(const QString& idGrupo) const {
    if (!_modificadores) {
        return nullptr;
    }
    for (const auto& g : _modificadores->gruposActuales()) {
        if (g.id == idGrupo) {
            return &g;
        }
    }
    return nullptr;
}

// Follows the form's order and skips ids the catalogue does not have: form ids b, x, a with
// catalogue groups a, b, c give b, a. The hash holds pointers only during the call, and the caller
// receives copies.
std::vector<domain::GrupoPersonalizacion> ProductoModificadoresSection::asignados() const {
    std::vector<domain::GrupoPersonalizacion> r;
    if (!_modificadores) {
        return r;
    }
    QHash<QString, const domain::GrupoPersonalizacion*> porId;
    for (const auto& g : _modificadores->gruposActuales()) {
        porId.insert(g.id, &g);
    }
    for (const QString& id : _form->estado().idGruposAsignados()) {
        if (const auto* g = porId.value(id, nullptr)) {
            r.push_back(*g);
        }
    }
    return r;
}

// The visible order as of the last refresh; it can be shorter than the form's own list, because
// ids missing from the catalogue have no row.
QStringList ProductoModificadoresSection::asignadosVisibles() const {
    return _ordenAsignados;
}

QStringList ProductoModificadoresSection::listados() const {
    return _ordenLista;
}

// This and the next four accessors check the visible order first, so an id without a row gives
// null instead of a field of a default entry.
QWidget* ProductoModificadoresSection::filaAsignada(const QString& id) const {
    return _ordenAsignados.contains(id) ? _filasAsignadas.value(id).fila : nullptr;
}
QWidget* ProductoModificadoresSection::asa(const QString& id) const {
    return _ordenAsignados.contains(id) ? _filasAsignadas.value(id).asa : nullptr;
}
QLabel* ProductoModificadoresSection::condicionAsignada(const QString& id) const {
    return _ordenAsignados.contains(id) ? _filasAsignadas.value(id).condicion : nullptr;
}
QToolButton* ProductoModificadoresSection::configurar(const QString& id) const {
    return _ordenAsignados.contains(id) ? _filasAsignadas.value(id).configurar : nullptr;
}
QToolButton* ProductoModificadoresSection::quitar(const QString& id) const {
    return _ordenAsignados.contains(id) ? _filasAsignadas.value(id).quitar : nullptr;
}
const GrupoDisponible* ProductoModificadoresSection::filaLista(const QString& id) const {
    // A group that the current search filters out has no row in the model, so the answer is null
    // even though the group exists.
    const int fila = _lista->modelo()->filaDe(id);
    return fila < 0 ? nullptr : &_lista->modelo()->fila(fila);
}

void ProductoModificadoresSection::refrescar() {
    // The form's copies of the groups follow the catalogue's list; the list is swapped, never changed in place, so
    // they are handed over again only after it changed.
    if (_modificadores && _catalogoCambiado) {
        // Lowered before the hand-over: if that call makes the form emit changed, refrescar() is
        // entered again, and a flag still raised would start the hand-over once more.
        _catalogoCambiado = false;
        _form->sincronizarGruposCatalogo(_modificadores->gruposActuales());
    }
    refrescarAsignados();
    refrescarLista();
}

// Returns the cached row for a group or builds it. A new row has no parent and no texts yet;
// refrescarAsignados() places it and fills it in. The reference should be used before another row
// is added or removed.
ProductoModificadoresSection::FilaAsignada&
ProductoModificadoresSection::filaAsignadaDe(const domain::GrupoPersonalizacion& grupo) {
    auto it = _filasAsignadas.find(grupo.id);
    if (it != _filasAsignadas.end()) {
        return *it;
    }
    FilaAsignada f{};
    f.fila = new QWidget;
    f.fila->setObjectName(QStringLiteral("asignado_") + grupo.id);
    f.fila->setAttribute(Qt::WA_StyledBackground, true);
    auto* h = new QHBoxLayout(f.fila);
    h->setContentsMargins(4, 6, 6, 6);
    h->setSpacing(6);
    auto* asa = new QLabel;
    asa->setObjectName(QStringLiteral("asa"));
    asa->setFixedSize(32, 44);
    asa->setAlignment(Qt::AlignCenter);
    asa->setPixmap(core::MaterialIcon("drag_indicator").pixmap(22, theme::color(Rol::textoTenue)));
    asa->setCursor(Qt::OpenHandCursor);
    // eventFilter() recognises a drag handle by this property and reads from it which group is
    // being dragged.
    asa->setProperty("idGrupo", grupo.id);
    asa->installEventFilter(this);
    f.asa = asa;
    h->addWidget(asa);
    auto* area = new QPushButton;
    // The whole text area is one button, so a click on the name or the condition opens the dialog.
    // Its labels are made transparent to the mouse, otherwise they would sit on top of the button
    // and catch the clicks.
    area->setObjectName(QStringLiteral("areaCondicion"));
    area->setCursor(Qt::PointingHandCursor);
    area->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; text-align: left; }"));
    auto* textos = new QVBoxLayout(area);
    textos->setContentsMargins(4, 0, 4, 0);
    textos->setSpacing(2);
    f.nombre = new QLabel;
    f.nombre->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    f.nombre->setFont(core::AppFonts::font(14, core::FontWeight::semiBold));
    textos->addWidget(f.nombre);
    auto* lineaCondicion = new QHBoxLayout;
    lineaCondicion->setSpacing(4);
    f.icono = new QLabel;
    f.icono->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    lineaCondicion->addWidget(f.icono);
    f.condicion = new QLabel;
    f.condicion->setObjectName(QStringLiteral("condicion"));
    f.condicion->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    f.condicion->setWordWrap(true);
    lineaCondicion->addWidget(f.condicion, 1);
    textos->addLayout(lineaCondicion);
    // Matches the 44-pixel height of the drag handle beside it.
    area->setMinimumHeight(44);
    h->addWidget(area, 1);
    f.configurar = botonIconoCatalogo(QStringLiteral("configurarDisparador"), "bolt", Rol::textoMedio,
                                      QStringLiteral("Configurar disparador"));
    h->addWidget(f.configurar);
    f.quitar = botonIconoCatalogo(QStringLiteral("quitarDelProducto"), "delete_outline", Rol::peligro,
                                  QStringLiteral("Quitar del producto"));
    h->addWidget(f.quitar);
    // The handlers keep a copy of the id, not the group: they outlive the reference passed in, and
    // looking the group up at click time gives its current data.
    const QString id = grupo.id;
    const auto abrir = [this, id] {
        if (const auto* g = grupoDe(id)) {
            abrirCondicion(*g);
        }
    };
    connect(area, &QPushButton::clicked, this, abrir);
    connect(f.configurar, &QToolButton::clicked, this, abrir);
    // The call is a toggle, and it removes here because a row exists only for a group that is
    // assigned.
    connect(f.quitar, &QToolButton::clicked, this, [this, id] {
        const auto* g = grupoDe(id);
        _form->toggleGrupo(id, g != nullptr ? std::optional(*g) : std::nullopt);
    });
    return *_filasAsignadas.insert(grupo.id, f);
}

// Brings the row widgets in line with the assigned groups in three steps: drop the rows no longer
// needed, take the rest out of the layout if the order changed, then add them back in the new
// order while updating their contents. Going from a, b, c to c, a drops b, detaches a and c, and
// appends c and then a. With an unchanged order the layout is left alone.
void ProductoModificadoresSection::refrescarAsignados() {
    static const std::vector<domain::GrupoPersonalizacion> kNinguno;
    const auto grupos = asignados();
    const auto& todos = _modificadores ? _modificadores->gruposActuales() : kNinguno;
    QStringList orden;
    for (const auto& g : grupos) {
        orden << g.id;
    }
    for (auto it = _filasAsignadas.begin(); it != _filasAsignadas.end();) {
        if (!orden.contains(it.key())) {
            it->fila->hide();
            // Deletion is put off because this can run inside the click of the row's own remove
            // button, which must still exist when its handler returns. Hiding the row first makes
            // it vanish at once.
            it->fila->deleteLater();
            it = _filasAsignadas.erase(it);
        } else {
            ++it;
        }
    }
    if (orden != _ordenAsignados) {
        for (const QString& id : _ordenAsignados) {
            // Rows erased just above are still in the old order but no longer in the cache, so
            // they are passed over.
            if (_filasAsignadas.contains(id)) {
                _listaAsignados->removeWidget(_filasAsignadas.value(id).fila);
            }
        }
    }
    // Compared before _ordenAsignados is overwritten below. A group that was not assigned before
    // makes the order differ, so its new row is sure to be added to the layout.
    const bool reordenar = orden != _ordenAsignados;
    for (const auto& g : grupos) {
        FilaAsignada& f = filaAsignadaDe(g);
        if (reordenar) {
            _listaAsignados->addWidget(f.fila);
        }
        // The whole catalogue is passed, not only the assigned groups, together with the form's
        // state. No value means the group has no condition.
        const auto condicion = describirCondicion(_form->estado(), g.id, todos);
        const bool con = condicion.has_value();
        f.nombre->setText(g.nombre);
        f.condicion->setText(con ? *condicion : QStringLiteral("Se muestra siempre"));
        // Styles only when the look changes: setting a sheet costs a restyle of the row.
        if (f.condicionado != static_cast<int>(con)) {
            f.condicionado = static_cast<int>(con);
            pintarAsignada(f, con);
        }
        f.fila->show();
    }
    _ordenAsignados = orden;
    _cajaAsignados->setVisible(!grupos.empty());
    _vacioAsignados->setVisible(grupos.empty());
}

// Rebuilds the data of the searchable list from the catalogue, the search key and the form. It
// runs on each keystroke as well as on form and catalogue changes, so the assigned ids go into a
// set and the folded names are kept between calls.
void ProductoModificadoresSection::refrescarLista() {
    static const std::vector<domain::GrupoPersonalizacion> kNinguno;
    const auto& todos = _modificadores ? _modificadores->gruposActuales() : kNinguno;
    const auto& asignadosIds = _form->estado().idGruposAsignados();
    const QSet<QString> asignadosSet(asignadosIds.begin(), asignadosIds.end());
    if (_normalizados.size() != todos.size()) {
        _normalizados.assign(todos.size(), {});
    }
    // Rows are painted: a keystroke builds the listed groups' texts, never a widget.
    std::vector<GrupoDisponible> filas;
    QStringList orden;
    for (std::size_t i = 0; i < todos.size(); ++i) {
        const auto& g = todos[i];
        const auto c = coincidencia(i, g);
        if (!c.listado) {
            continue;
        }
        orden << g.id;
        GrupoDisponible f;
        f.id = g.id;
        f.nombre = g.nombre;
        f.opciones = static_cast<qsizetype>(g.opciones.size());
        // Empty when the group matched by name alone or when there is no search, so the row then
        // carries no "Incluye:" text.
        f.incluye = c.incluye.isEmpty() ? QString() : QStringLiteral("Incluye: ") + c.incluye.join(u", ");
        f.asignado = asignadosSet.contains(g.id);
        // Worked out only for assigned groups; the others carry no condition text.
        f.condicion = f.asignado ? describirCondicion(_form->estado(), g.id, todos) : std::nullopt;
        filas.push_back(std::move(f));
    }
    _lista->setFilas(std::move(filas));
    _lista->setVisible(!orden.isEmpty());
    _ordenLista = orden;
    const QString buscado = _busqueda->text().trimmed();
    _vacioLista->setVisible(orden.isEmpty());
    // The choice depends on the folded key, while the message quotes the trimmed text as typed. A
    // field holding only spaces has an empty key and so counts as no search.
    mostrarVacio(_vacioLista, !_clave.isEmpty() ? QStringLiteral("Sin coincidencias para \"%1\"").arg(buscado)
                                                : QStringLiteral("No hay grupos de modificadores creados"));
}

modificadores_section::Coincidencia ProductoModificadoresSection::coincidencia(std::size_t posicion,
                                                                               const domain::GrupoPersonalizacion& g) {
    // The normalised texts are worked out once per version of the catalogue's list.
    QStringList& textos = _normalizados[posicion];
    // Filled in at the first real search and not when the section opens, since an empty key does
    // not read the texts. posicion must index the same list _normalizados was sized for in
    // refrescarLista().
    if (!_clave.isEmpty() && textos.isEmpty()) {
        textos = modificadores_section::normalizados(g);
    }
    return modificadores_section::coincide(g, textos, _clave);
}

// The dialog gets the other assigned groups, without the one being configured. Moving them out is
// harmless to the catalogue, because asignados() returns copies.
void ProductoModificadoresSection::abrirCondicion(const domain::GrupoPersonalizacion& grupo) {
    std::vector<domain::GrupoPersonalizacion> otros;
    for (auto& g : asignados()) {
        if (g.id != grupo.id) {
            otros.push_back(std::move(g));
        }
    }
    CondicionModificadorDialog::show(this, grupo, std::move(otros), _form);
}

void ProductoModificadoresSection::crearGrupo() {
    // The business id is asked for at the moment of the click, so a later change of business is
    // respected. Without an id or a provider the click has no effect.
    const QString negocio = _negocio ? _negocio() : QString();
    if (negocio.isEmpty() || !_modificadores) {
        return;
    }
    // The save callback holds its own share of the provider, which keeps it alive while the sheet
    // is open, whereas the section is only watched and may go away earlier.
    auto modificadores = _modificadores;
    QPointer<ProductoModificadoresSection> yo(this);
    // The sheet stores the group before it closes; a refused write stays in the sheet with what was typed and
    // "Error al guardar: …", and nothing is assigned.
    GrupoModificadorSheet::show(
        this, negocio, std::nullopt,
        [modificadores](const domain::GrupoPersonalizacion& g) { return modificadores->agregarGrupo(g); },
        [yo](const std::optional<domain::GrupoPersonalizacion>& guardado) {
            if (yo && guardado) {
                // Uses the group handed back by the sheet, so assigning it does not depend on the
                // catalogue already listing it.
                yo->_form->toggleGrupo(guardado->id, *guardado);
            }
        });
}

// Counts the other rows whose middle lies above the pointer, which gives the insertion index in
// the list without the dragged row. With A, B, C centred at 30, 90 and 150, dragging A to 100
// counts only B and returns 1, so the order becomes B, A, C. Heights are compared in global
// coordinates because the mouse position is global.
int ProductoModificadoresSection::posicionDeSoltar(const QString& idArrastrado, int yGlobal) const {
    int destino = 0;
    for (const QString& id : _ordenAsignados) {
        if (id == idArrastrado) {
            continue;
        }
        const QWidget* fila = _filasAsignadas.value(id).fila;
        const int centro = fila->mapToGlobal(QPoint(0, fila->height() / 2)).y();
        if (centro < yGlobal) {
            ++destino;
        }
    }
    return destino;
}

// Runs the drag as press, move and release on a row's handle, with _arrastrando holding the
// dragged id in between. Rows stay where they are during the drag; only the mark moves, and the
// form is told once, on release. Events of objects without the idGrupo property go to the base
// class.
bool ProductoModificadoresSection::eventFilter(QObject* watched, QEvent* event) {
    auto* asa = qobject_cast<QWidget*>(watched);
    if (asa == nullptr || !asa->property("idGrupo").isValid()) {
        return QWidget::eventFilter(watched, event);
    }
    const QString id = asa->property("idGrupo").toString();
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        // Only the left button on a row that is currently visible starts a drag; other presses
        // leave _arrastrando unset, so the moves and the release that follow are ignored.
        if (e->button() == Qt::LeftButton && _ordenAsignados.contains(id)) {
            _arrastrando = id;
            asa->setCursor(Qt::ClosedHandCursor);
            return true;
        }
        break;
    }
    case QEvent::MouseMove: {
        if (_arrastrando != id) {
            break;
        }
        const int y = static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y();
        const int destino = posicionDeSoltar(id, y);
        // The mark sits above the row that will follow the dropped one (or under the last).
        QStringList resto = _ordenAsignados;
        // posicionDeSoltar() counts without the dragged row, so its result has to be looked up in
        // a list without that row too.
        resto.removeAll(id);
        int yMarca = 0;
        if (destino < resto.size()) {
            // Places the 3-pixel mark inside the 8-pixel gap between rows: for a row starting at
            // 60 the gap covers 52 to 59 and the mark 55 to 57.
            yMarca = _filasAsignadas.value(resto[destino]).fila->geometry().top() - 5;
        } else if (!resto.isEmpty()) {
            yMarca = _filasAsignadas.value(resto.back()).fila->geometry().bottom() + 3;
        }
        // Above the first row the position would be 0 - 5 = -5, outside the box, so it is clamped
        // to 0.
        _marcaSoltar->setGeometry(0, std::max(0, yMarca), _cajaAsignados->width(), 3);
        _marcaSoltar->show();
        _marcaSoltar->raise();
        return true;
    }
    case QEvent::MouseButtonRelease: {
        if (_arrastrando != id) {
            break;
        }
        // The drag is ended before the form is told, because moving the group can trigger a
        // refresh, which should find no drag under way and no mark on screen.
        _arrastrando.clear();
        _marcaSoltar->hide();
        asa->setCursor(Qt::OpenHandCursor);
        // desde counts within the full list and hasta within the list without the dragged row, yet
        // they compare directly: putting the row back at its old index changes nothing, so equal
        // values mean no move. desde is -1 if the group lost its row during the drag.
        const int desde = static_cast<int>(_ordenAsignados.indexOf(id));
        const int hasta = posicionDeSoltar(id, static_cast<QMouseEvent*>(event)->globalPosition().toPoint().y());
        if (desde >= 0 && hasta != desde) {
            // The form receives the visible ids along with the two positions because its own list
            // may also hold ids without a row, which would shift the indices. The copy also stays
            // intact if a refresh replaces _ordenAsignados during the call.
            const std::vector<QString> visibles(_ordenAsignados.begin(), _ordenAsignados.end());
            _form->moverGrupoVisible(visibles, desde, hasta);
        }
        return true;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::ui
