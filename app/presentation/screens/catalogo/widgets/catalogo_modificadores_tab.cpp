/*
 * Lists the modifier groups with a search box and filter chips, and edits them in a side pane when
 * the window is at least 750 px wide or in a modal sheet below that. Changes of query, filter,
 * selection or layout, and the provider's changed signal, lead to reconstruir, which recounts the
 * chips, settles the selection, and rebuilds first the cards and then the pane. Cards are thrown
 * away on each pass, but the pane's editor lives on while its key stays the same, so a reload does
 * not lose what is being typed. Saving and deleting go through the shared provider.
 */
#include "app/presentation/screens/catalogo/widgets/catalogo_modificadores_tab.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/responsive_utils.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/domain/services/search_utils.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/screens/catalogo/widgets/boton_icono_catalogo.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/modificador_detalle_editor.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/dialogs/confirmacion_accion.h"
#include "app/presentation/widgets/etiqueta_elidida.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

using theme::Rol;

namespace modificadores_tab {

// The chips' counts, the list and the extra-cost badge share this test, so they agree on what a
// filter means. kTodos and unknown filters accept each group.
bool coincideFiltro(const domain::GrupoPersonalizacion& grupo, const QString& filtro) {
    const auto& o = grupo.opciones;
    if (filtro == kConCosto) {
        // One option with a price is enough: options at 0 and 15 put the group under "Con costo"
        // and keep it out of "Sin costo".
        return std::any_of(o.begin(), o.end(), [](const auto& x) { return x.precioAdicional > 0; });
    }
    if (filtro == kSinCosto) {
        // Also true for a group with no options, so that such a group counts as having no cost.
        return std::all_of(o.begin(), o.end(), [](const auto& x) { return x.precioAdicional <= 0; });
    }
    if (filtro == kObligatorios) {
        return grupo.minSelecciones >= 1;
    }
    if (filtro == kConAgotados) {
        return std::any_of(o.begin(), o.end(), [](const auto& x) { return !x.disponible; });
    }
    return true;
}

// Both sides are normalized before comparing. A match in an option's name keeps its whole group in
// the list, so a search for an ingredient finds the groups that offer it.
bool coincideBusqueda(const domain::GrupoPersonalizacion& grupo, const QString& busqueda) {
    const QString q = domain::SearchUtils::normalize(busqueda);
    // A query that normalizes to nothing filters nothing.
    if (q.isEmpty()) {
        return true;
    }
    if (domain::SearchUtils::normalize(grupo.nombre).contains(q)) {
        return true;
    }
    if (grupo.etiquetaDistintiva && domain::SearchUtils::normalize(*grupo.etiquetaDistintiva).contains(q)) {
        return true;
    }
    return std::any_of(grupo.opciones.begin(), grupo.opciones.end(),
                       [&](const auto& o) { return domain::SearchUtils::normalize(o.nombre).contains(q); });
}

Conteos contar(const std::vector<domain::GrupoPersonalizacion>& grupos) {
    Conteos c;
    c.todos = static_cast<int>(grupos.size());
    for (const auto& g : grupos) {
        c.conCosto += coincideFiltro(g, kConCosto) ? 1 : 0;
        c.sinCosto += coincideFiltro(g, kSinCosto) ? 1 : 0;
        c.obligatorios += coincideFiltro(g, kObligatorios) ? 1 : 0;
        c.conAgotados += coincideFiltro(g, kConAgotados) ? 1 : 0;
    }
    return c;
}

QString textoEliminar(const domain::GrupoPersonalizacion& grupo) {
    return QStringLiteral("Estás a punto de eliminar el modificador \"%1\" (%2 opción(es)).\n\nDejará de estar "
                          "disponible en el catálogo y en los productos donde esté asignado.")
        .arg(grupo.nombre)
        .arg(grupo.opciones.size());
}

QString lineaTarjeta(const domain::GrupoPersonalizacion& grupo) {
    // A maximum of 0 means no limit here: a minimum of 1, a maximum of 0 and 4 options read "Min 1
    // · Max ∞ · 4 opc."
    const QString max = grupo.maxSelecciones == 0 ? QStringLiteral("∞") : QString::number(grupo.maxSelecciones);
    return QStringLiteral("Min %1 · Max %2 · %3 opc.").arg(grupo.minSelecciones).arg(max).arg(grupo.opciones.size());
}

QString lineaTile(const domain::GrupoPersonalizacion& grupo) {
    return QStringLiteral("Min: %1  ·  Max: %2  ·  %3 opción(es)")
        .arg(grupo.minSelecciones)
        .arg(grupo.maxSelecciones)
        .arg(grupo.opciones.size());
}

// The price is added only above zero and the sold-out mark comes last, so a free, available option
// shows just its name.
QString textoChipOpcion(const domain::OpcionPersonalizacion& opcion) {
    QString t = opcion.nombre;
    if (opcion.precioAdicional > 0) {
        t += QStringLiteral("  +") + core::formatPlainMoney(opcion.precioAdicional);
    }
    if (!opcion.disponible) {
        t += QStringLiteral(" (Agotado)");
    }
    return t;
}

} // namespace modificadores_tab

namespace {

using namespace modificadores_tab;

// Stands for the unsaved group as the pane's key and as its editor's object name. It must not be
// empty, because an empty key means that no editor is open.
const QString kClaveNuevo = QStringLiteral("__new_mod_group__");

// A card that runs its action on a click outside its buttons.
class TarjetaPulsable : public QFrame {
public:
    explicit TarjetaPulsable(std::function<void()> alPulsar) : _alPulsar(std::move(alPulsar)) {
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_StyledBackground, true);
    }

protected:
    // The release must still be inside the card, so dragging off it cancels the click. The delete
    // button handles its own releases, so pressing it does not select the card as well.
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && _alPulsar) {
            _alPulsar();
            return;
        }
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> _alPulsar;
};

QLabel* insignia(const QString& texto, Rol color, Rol fondo) {
    auto* l = new QLabel(texto);
    l->setObjectName(QStringLiteral("insignia"));
    l->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    l->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                         .arg(theme::css(color), theme::css(fondo)));
    return l;
}

QLabel* icono(const core::MaterialIcon& glifo) {
    auto* l = new QLabel;
    l->setFixedSize(40, 40);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(glifo.pixmap(22, theme::color(Rol::primario)));
    l->setStyleSheet(theme::hoja("background: @primarioFondo; border-radius: 10px;"));
    return l;
}

// The card for the wide layout: a click anywhere selects the group for the pane, so it has no edit
// button. The connection below uses the card as its context and ends with it.
QWidget* tarjetaAncha(const domain::GrupoPersonalizacion& g, bool seleccionada, std::function<void()> alPulsar,
                      std::function<void()> alEliminar) {
    auto* t = new TarjetaPulsable(std::move(alPulsar));
    t->setObjectName(QStringLiteral("grupo_") + g.id);
    // The rule is tied to the card's object name so that its border and background don't cascade
    // to the labels inside.
    t->setStyleSheet(seleccionada ? QStringLiteral("#%1 { background: %2; border: 2px solid %3; border-radius: 14px; }")
                                        .arg(t->objectName(), theme::css(Rol::primarioFondo), theme::css(Rol::primario))
                                  : QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                                        .arg(t->objectName(), theme::css(Rol::superficie), theme::css(Rol::borde)));
    auto* h = new QHBoxLayout(t);
    h->setContentsMargins(12, 10, 6, 10);
    h->setSpacing(10);
    h->addWidget(icono("tune"));
    auto* textos = new QVBoxLayout;
    textos->setSpacing(3);
    // One line each, cut with "…" at the card's width: the card never grows past the list under the editor.
    auto* nombre = new EtiquetaElidida(g.nombre);
    nombre->setObjectName(QStringLiteral("nombreGrupo"));
    nombre->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    nombre->setStyleSheet(theme::hoja("color: @textoPrincipal; background: transparent; border: none;"));
    textos->addWidget(nombre);
    auto* linea = new EtiquetaElidida(lineaTarjeta(g));
    linea->setObjectName(QStringLiteral("lineaGrupo"));
    linea->setStyleSheet(theme::hoja("color: @textoSecundario; background: transparent; border: none;"));
    textos->addWidget(linea);
    // The badges wrap onto a second line before they widen the card.
    auto* filaInsignias = new QWidget;
    filaInsignias->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    auto* insignias = new FlowLayout(filaInsignias, 6, 6);
    insignias->setContentsMargins(0, 0, 0, 0);
    if (g.minSelecciones > 0) {
        insignias->addWidget(insignia(QStringLiteral("Obligatorio"), Rol::infoTexto, Rol::primarioSuave));
    }
    // Uses the same test as the "Con costo" filter, so the badge appears on just the groups that
    // filter lists.
    if (coincideFiltro(g, kConCosto)) {
        insignias->addWidget(insignia(QStringLiteral("+$ Extra"), Rol::exitoTexto, Rol::exitoSuave));
    }
    const auto agotados =
        std::count_if(g.opciones.begin(), g.opciones.end(), [](const auto& o) { return !o.disponible; });
    if (agotados > 0) {
        insignias->addWidget(
            insignia(QString::number(agotados) + QStringLiteral(" agotado(s)"), Rol::peligroTexto, Rol::peligroSuave));
    }
    textos->addWidget(filaInsignias);
    h->addLayout(textos, 1);
    auto* eliminar = botonIconoCatalogo(QStringLiteral("eliminarGrupo"), "delete_outline", Rol::peligro,
                                        QStringLiteral("Eliminar grupo"));
    QObject::connect(eliminar, &QToolButton::clicked, t, std::move(alEliminar));
    h->addWidget(eliminar);
    auto* chevron = new QLabel;
    chevron->setPixmap(core::MaterialIcon("chevron_right").pixmap(20, theme::color(Rol::textoTenue)));
    chevron->setStyleSheet(QStringLiteral("background: transparent; border: none;"));
    h->addWidget(chevron);
    return t;
}

// The tile for the narrow layout, where no pane shows the details: the options are listed as
// chips, and editing goes through its own button rather than a click on the tile.
QWidget* tileAngosto(const domain::GrupoPersonalizacion& g, std::function<void()> alEditar,
                     std::function<void()> alEliminar) {
    auto* t = new QFrame;
    t->setObjectName(QStringLiteral("grupo_") + g.id);
    t->setAttribute(Qt::WA_StyledBackground, true);
    t->setStyleSheet(QStringLiteral("#%1 { background: %2; border: 1px solid %3; border-radius: 14px; }")
                         .arg(t->objectName(), theme::css(Rol::superficie), theme::css(Rol::borde)));
    auto* v = new QVBoxLayout(t);
    v->setContentsMargins(12, 10, 8, 12);
    v->setSpacing(8);
    auto* h = new QHBoxLayout;
    h->setSpacing(10);
    h->addWidget(icono("tune"));
    auto* textos = new QVBoxLayout;
    auto* nombre = new QLabel(g.nombre);
    nombre->setObjectName(QStringLiteral("nombreGrupo"));
    nombre->setWordWrap(true);
    nombre->setFont(core::AppFonts::font(15, core::FontWeight::semiBold));
    nombre->setStyleSheet(theme::hoja("color: @textoPrincipal; border: none;"));
    textos->addWidget(nombre);
    auto* linea = new QLabel(lineaTile(g));
    linea->setObjectName(QStringLiteral("lineaGrupo"));
    linea->setStyleSheet(theme::hoja("color: @textoSecundario; border: none;"));
    textos->addWidget(linea);
    h->addLayout(textos, 1);
    auto* editar =
        botonIconoCatalogo(QStringLiteral("editarGrupo"), "edit", Rol::primario, QStringLiteral("Editar grupo"));
    QObject::connect(editar, &QToolButton::clicked, t, std::move(alEditar));
    h->addWidget(editar);
    auto* eliminar = botonIconoCatalogo(QStringLiteral("eliminarGrupo"), "delete_outline", Rol::peligro,
                                        QStringLiteral("Eliminar grupo"));
    QObject::connect(eliminar, &QToolButton::clicked, t, std::move(alEliminar));
    h->addWidget(eliminar);
    v->addLayout(h);
    // A group without options gets no chip row, which would otherwise add an empty widget and its
    // spacing.
    if (!g.opciones.empty()) {
        auto* chips = new QWidget;
        auto* flujo = new FlowLayout(chips, 6, 6);
        flujo->setContentsMargins(0, 0, 0, 0);
        for (const auto& o : g.opciones) {
            auto* chip = new QLabel(textoChipOpcion(o));
            chip->setObjectName(QStringLiteral("chipOpcion"));
            // Sold-out options stay listed but are struck through, heavier and red, so they stand
            // out from the ones on offer.
            QFont f = core::AppFonts::font(12, o.disponible ? core::FontWeight::regular : core::FontWeight::semiBold);
            f.setStrikeOut(!o.disponible);
            chip->setFont(f);
            chip->setStyleSheet(o.disponible ? theme::hoja("color: @textoFuerte; background: @superficieApagada; "
                                                           "border-radius: 8px; padding: 3px 8px; border: none;")
                                             : theme::hoja("color: @peligroTexto; background: @peligroFondo; "
                                                           "border-radius: 8px; padding: 3px 8px; border: none;"));
            flujo->addWidget(chip);
        }
        v->addWidget(chips);
    }
    return t;
}

// A rebuild often starts in a click on one of these cards, whose stored callback is still running;
// deleting the card directly would destroy that callback under it. Clearing the list at the end
// keeps tarjeta and visibles from returning widgets that are about to go.
void limpiar(QVBoxLayout* layout, std::vector<std::pair<QString, QWidget*>>& tarjetas) {
    for (auto& [id, w] : tarjetas) {
        layout->removeWidget(w);
        w->hide(); // gone at once, freed after the event that rebuilt the list
        w->deleteLater();
    }
    tarjetas.clear();
}

} // namespace

// The provider is shared and the business id is asked for through the function each time it is
// needed, so a change of business is picked up. The first reconstruir comes last because it
// touches the widgets built before it.
CatalogoModificadoresTab::CatalogoModificadoresTab(std::shared_ptr<ModificadoresProvider> modificadores,
                                                   std::function<QString()> negocio, QWidget* parent)
    : QWidget(parent), _modificadores(std::move(modificadores)), _negocio(std::move(negocio)) {
    setObjectName(QStringLiteral("CatalogoModificadoresTab"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    // The loading page and the content are siblings in the root layout; reconstruir shows one of
    // them at a time.
    _cargando = crearPaginaCargando();
    raiz->addWidget(_cargando);

    _contenido = new QWidget;
    auto* columna = new QVBoxLayout(_contenido);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraFiltrosModificadores"));
    auto* barraLayout = new QVBoxLayout(barra);
    barraLayout->setContentsMargins(16, 12, 16, 8);
    barraLayout->setSpacing(8);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarGrupo"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar grupo u opción…"));
    _busqueda->setMaximumWidth(480);
    _busqueda->setClearButtonEnabled(true);
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoTenue)),
                         QLineEdit::LeadingPosition);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    barraLayout->addWidget(_busqueda);
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) {
        _query = t;
        reconstruir();
    });
    _chips = new QWidget;
    auto* flujo = new FlowLayout(_chips, 8, 8);
    flujo->setContentsMargins(0, 0, 0, 0);
    // The chips start without text or style; reconstruir fills in both along with the counts. Each
    // handler keeps its own copy of the id, since the list in this loop is temporary.
    for (const auto& id : {kTodos, kConCosto, kSinCosto, kObligatorios, kConAgotados}) {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("chip_") + id);
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, id] { elegirFiltro(id); });
        flujo->addWidget(b);
        _botonesChip.emplace_back(id, b);
    }
    barraLayout->addWidget(_chips);
    columna->addWidget(barra);

    auto* cuerpo = new QHBoxLayout;
    cuerpo->setContentsMargins(0, 0, 0, 0);
    cuerpo->setSpacing(0);
    auto* desplazable = new QScrollArea;
    desplazable->setObjectName(QStringLiteral("listaGrupos"));
    desplazable->setWidgetResizable(true);
    desplazable->setFrameShape(QFrame::NoFrame);
    desplazable->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desplazable->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* interior = new QWidget;
    interior->setObjectName(QStringLiteral("listaGruposInterior"));
    interior->setStyleSheet(QStringLiteral("#listaGruposInterior { background: transparent; }"));
    _lista = new QVBoxLayout(interior);
    _lista->setContentsMargins(16, 4, 16, 16);
    _lista->setSpacing(10);
    // Makes the inner widget's minimum size follow its cards, so a long list scrolls instead of
    // squeezing them.
    _lista->setSizeConstraint(QLayout::SetMinimumSize);
    _nuevo = new GhostAddCard(
        QStringLiteral("Nuevo grupo de modificadores"),
        [this] {
            // Without a business there is nothing to attach a group to, so the card does nothing.
            if (_negocio().isEmpty()) {
                return;
            }
            if (_ancho) {
                // The flag both opens the empty editor and stops reconstruir from selecting the
                // first group in its place.
                _creandoNuevo = true;
                _idSeleccionado.reset();
                reconstruir();
            } else {
                abrirGrupoModal();
            }
        },
        theme::color(Rol::superficieTenue, 178));
    _lista->addWidget(_nuevo);
    _mensajeLista = new QLabel;
    _mensajeLista->setObjectName(QStringLiteral("mensajeLista"));
    _mensajeLista->setAlignment(Qt::AlignCenter);
    _mensajeLista->setWordWrap(true);
    _mensajeLista->setStyleSheet(theme::hoja("color: @textoSecundario; padding: 24px;"));
    _lista->addWidget(_mensajeLista);
    // The layout's order is the add card, the groups, the message and this stretch.
    // reconstruirLista inserts from index 1, so the add card must stay first.
    _lista->addStretch(1);
    desplazable->setWidget(interior);
    _columnaLista = desplazable;
    cuerpo->addWidget(_columnaLista);
    _divisor = new QFrame;
    _divisor->setFixedWidth(1);
    _divisor->setStyleSheet(theme::hoja("background: @borde;"));
    cuerpo->addWidget(_divisor);
    _panelEditor = new QWidget;
    _panelEditor->setObjectName(QStringLiteral("panelEditorGrupo"));
    _editorLayout = new QVBoxLayout(_panelEditor);
    _editorLayout->setContentsMargins(0, 0, 0, 0);
    _sinSeleccion = new QLabel(QStringLiteral("Selecciona un grupo o crea uno nuevo"));
    _sinSeleccion->setObjectName(QStringLiteral("sinSeleccion"));
    _sinSeleccion->setAlignment(Qt::AlignCenter);
    _sinSeleccion->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    _editorLayout->addWidget(_sinSeleccion);
    cuerpo->addWidget(_panelEditor, 1);
    columna->addLayout(cuerpo, 1);
    raiz->addWidget(_contenido, 1);

    // The tab is the receiver, so the connection ends with it even if the shared provider lives
    // longer.
    connect(_modificadores.get(), &ModificadoresProvider::changed, this, &CatalogoModificadoresTab::reconstruir);
    reconstruir();
}

QPushButton* CatalogoModificadoresTab::chip(const QString& filtro) const {
    for (const auto& [id, b] : _botonesChip) {
        if (id == filtro) {
            return b;
        }
    }
    return nullptr;
}

QStringList CatalogoModificadoresTab::visibles() const {
    QStringList ids;
    for (const auto& [id, w] : _tarjetas) {
        ids << id;
    }
    return ids;
}

QWidget* CatalogoModificadoresTab::tarjeta(const QString& idGrupo) const {
    for (const auto& [id, w] : _tarjetas) {
        if (id == idGrupo) {
            return w;
        }
    }
    return nullptr;
}

// Returns copies in the provider's order, keeping the groups that pass both the chosen filter and
// the search.
std::vector<domain::GrupoPersonalizacion> CatalogoModificadoresTab::gruposVisibles() const {
    std::vector<domain::GrupoPersonalizacion> salida;
    for (const auto& g : _modificadores->gruposActuales()) {
        if (coincideFiltro(g, _filtro) && coincideBusqueda(g, _query)) {
            salida.push_back(g);
        }
    }
    return salida;
}

void CatalogoModificadoresTab::elegirFiltro(const QString& filtro) {
    _filtro = filtro;
    // Picking a filter leaves creation mode: the editor for the new group is closed, along with
    // anything typed in it.
    _creandoNuevo = false;
    reconstruir();
}

void CatalogoModificadoresTab::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Measures the window, not the tab. Only crossing the limit rebuilds, such as going from 749
    // to 750 px, so ordinary resizing doesn't recreate the cards at each step.
    const bool ancho = window()->width() >= 750;
    if (ancho != _ancho) {
        reconstruir();
    }
}

// The single place where the screen is brought in line with the provider and the tab's own state.
// It can run at any time after construction; the selection has to be settled before the list and
// the pane, since both read it.
void CatalogoModificadoresTab::reconstruir() {
    // Read again here because most calls don't come from a resize.
    _ancho = window()->width() >= 750;
    // The loading page appears only when there is nothing to show yet; a reload over existing
    // groups keeps them, and the open editor, on screen.
    const bool cargando =
        _modificadores->status() == ModificadoresProvider::Status::loading && _modificadores->gruposActuales().empty();
    _cargando->setVisible(cargando);
    _contenido->setVisible(!cargando);

    // Counts the full list, not the search's result, so the numbers on the chips don't change
    // while typing.
    const auto c = contar(_modificadores->gruposActuales());
    const std::pair<QString, QString> textos[] = {
        {kTodos, QStringLiteral("Todos (%1)").arg(c.todos)},
        {kConCosto, QStringLiteral("Con costo (%1)").arg(c.conCosto)},
        {kSinCosto, QStringLiteral("Sin costo (%1)").arg(c.sinCosto)},
        {kObligatorios, QStringLiteral("Obligatorios (%1)").arg(c.obligatorios)},
        {kConAgotados, QStringLiteral("Con agotados (%1)").arg(c.conAgotados)},
    };
    for (const auto& [id, texto] : textos) {
        auto* b = chip(id);
        b->setText(texto);
        theme::aplicarEstilo(b, id == _filtro ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
        // The sold-out chip is shown only while some group has a sold-out option.
        b->setVisible(id != kConAgotados || c.conAgotados > 0);
    }

    const auto visibles = gruposVisibles();
    // The pane should not stay on a group that is no longer listed. With A, B and C loaded and B
    // selected, a search that leaves A and C selects A. If nothing is listed the old id is kept,
    // so clearing the search can bring the same group back.
    if (_ancho && !_creandoNuevo && !visibles.empty() &&
        std::none_of(visibles.begin(), visibles.end(), [&](const auto& g) { return g.id == _idSeleccionado; })) {
        _idSeleccionado = visibles.front().id;
    }
    // Equal minimum and maximum fix the column at 360 px beside the pane; in the narrow layout
    // both limits are lifted and it fills the width.
    _columnaLista->setMinimumWidth(_ancho ? 360 : 0);
    _columnaLista->setMaximumWidth(_ancho ? 360 : QWIDGETSIZE_MAX);
    _divisor->setVisible(_ancho);
    _panelEditor->setVisible(_ancho);
    reconstruirLista(visibles);
    reconstruirEditor(visibles);
}

void CatalogoModificadoresTab::reconstruirLista(const std::vector<domain::GrupoPersonalizacion>& visibles) {
    limpiar(_lista, _tarjetas);
    int posicion = 1; // after the add card
    for (const auto& g : visibles) {
        QWidget* w = nullptr;
        // The handlers run long after this loop, when the vector is gone, so they hold copies of
        // the id or the group.
        const QString id = g.id;
        if (_ancho) {
            w = tarjetaAncha(
                g, !_creandoNuevo && _idSeleccionado == id,
                [this, id] {
                    _creandoNuevo = false;
                    _idSeleccionado = id;
                    reconstruir();
                },
                [this, g] { confirmarEliminarGrupo(g); });
        } else {
            w = tileAngosto(
                g, [this, g] { abrirGrupoModal(g); }, [this, g] { confirmarEliminarGrupo(g); });
        }
        _lista->insertWidget(posicion++, w);
        _tarjetas.emplace_back(id, w);
    }
    // The message is a permanent widget after the cards; it is shown or hidden, not rebuilt.
    _mensajeLista->setVisible(visibles.empty());
    _mensajeLista->setText(_ancho ? QStringLiteral("No hay grupos que coincidan con el filtro")
                                  : QStringLiteral("No hay grupos de modificadores"));
}

// Decides by key whether the open editor can stay. The key is the group's id, kClaveNuevo for an
// unsaved group, or empty when the layout is narrow or nothing is selected. Going from one group
// to another, or below 750 px, changes the key and drops the editor with its unsaved text.
void CatalogoModificadoresTab::reconstruirEditor(const std::vector<domain::GrupoPersonalizacion>& visibles) {
    std::optional<domain::GrupoPersonalizacion> seleccionado;
    // Looks only among the listed groups, so filtering the selected one out closes its editor.
    if (!_creandoNuevo && _idSeleccionado) {
        for (const auto& g : visibles) {
            if (g.id == *_idSeleccionado) {
                seleccionado = g;
            }
        }
    }
    const QString clave = !_ancho         ? QString()
                          : _creandoNuevo ? kClaveNuevo
                          : seleccionado  ? seleccionado->id
                                          : QString();
    if (clave == _claveEditor) {
        // The same group stored again: the pane keeps what is typed and only its title follows.
        if (_editor != nullptr && seleccionado) {
            _editor->setGrupo(*seleccionado);
        }
        return;
    }
    _claveEditor = clave;
    // The old editor may be the sender of the guardado signal that led here, so it is hidden now
    // and deleted later rather than destroyed inside its own signal.
    if (_editor != nullptr) {
        _editorLayout->removeWidget(_editor);
        _editor->hide();
        _editor->deleteLater();
        _editor = nullptr;
    }
    _sinSeleccion->setVisible(clave.isEmpty());
    if (clave.isEmpty()) {
        return;
    }
    // Copied because _creandoNuevo can change while this editor is open; the editor must go on
    // adding or editing as it was opened to do.
    const bool nuevo = _creandoNuevo;
    // The save callback holds the provider rather than the tab, so it does not depend on the tab
    // still being there.
    auto modificadores = _modificadores;
    // Editing a group a reload dropped meanwhile stores it anyway (the holder appends it).
    ModificadorDetalleEditor::Guardar guardar = [modificadores, nuevo](const domain::GrupoPersonalizacion& g) {
        return nuevo ? modificadores->agregarGrupo(g) : modificadores->editarGrupo(g);
    };
    std::function<void()> eliminar;
    if (!nuevo && seleccionado) {
        // Looks the group up by id at the time of the click, so the confirmation shows its current
        // name and option count rather than those from when the editor opened. If it has gone
        // meanwhile, nothing happens. A new group leaves this function empty.
        eliminar = [this, id = seleccionado->id] {
            for (const auto& g : _modificadores->gruposActuales()) {
                if (g.id == id) {
                    confirmarEliminarGrupo(g);
                    return;
                }
            }
        };
    }
    _editor = new ModificadorDetalleEditor(nuevo ? std::nullopt : seleccionado, _negocio(), nuevo, guardar, eliminar);
    _editor->setObjectName(nuevo ? kClaveNuevo : QStringLiteral("editor_") + clave);
    _editorLayout->addWidget(_editor);
    connect(_editor, &ModificadorDetalleEditor::guardado, this, [this, nuevo](const domain::GrupoPersonalizacion& g) {
        // A stored new group has to leave creation mode. Its id becomes the key instead of
        // kClaveNuevo, which replaces the editor with one that edits, so a second save changes the
        // group and doesn't add another. If the current filter hides it, the first listed group is
        // selected instead.
        if (nuevo) {
            _creandoNuevo = false;
            _idSeleccionado = g.id;
            reconstruir();
        }
    });
}

// The narrow layout's way to the editor: without a group it adds one, with a group it edits it.
// The choice is fixed when the sheet opens.
void CatalogoModificadoresTab::abrirGrupoModal(const std::optional<domain::GrupoPersonalizacion>& existente) {
    const QString negocio = _negocio();
    if (negocio.isEmpty()) {
        return;
    }
    auto modificadores = _modificadores;
    // Editing a group a reload dropped meanwhile stores it anyway (the holder appends it).
    const bool editando = existente.has_value();
    GrupoModificadorSheet::show(this, negocio, existente,
                                [modificadores, editando](const domain::GrupoPersonalizacion& g) {
                                    return editando ? modificadores->editarGrupo(g) : modificadores->agregarGrupo(g);
                                });
}

void CatalogoModificadoresTab::confirmarEliminarGrupo(const domain::GrupoPersonalizacion& grupo) {
    ConfirmacionAccion c;
    c.nombre = QStringLiteral("dialogoEliminarGrupo");
    c.nombreNo = QStringLiteral("cancelarEliminar");
    c.nombreSi = QStringLiteral("confirmarEliminar");
    c.titulo = QStringLiteral("¿Eliminar modificador?");
    c.texto = textoEliminar(grupo);
    c.textoSi = QStringLiteral("Eliminar");
    c.colorSi = theme::color(Rol::peligroFuerte);
    // The dialog's answer comes later and the tab may have been destroyed by then; the guarded
    // pointer turns null and the confirmation is dropped. The group is captured by copy, since a
    // reload can replace the list behind it.
    QPointer<CatalogoModificadoresTab> yo(this);
    confirmarAccion(this, c, [yo, grupo] {
        if (yo == nullptr) {
            return;
        }
        CatalogoModificadoresTab* tab = yo;
        alTerminarFuturo(
            tab, tab->_modificadores->eliminarGrupo(grupo.id), [tab, grupo](const std::optional<QString>& error) {
                // A value here is the failure's text; the selection and the cards are left as they
                // were.
                if (error) {
                    SnackBar::show(tab, QStringLiteral("Error al eliminar: ") + *error, SnackBar::Kind::error);
                    return;
                }
                // Compared when the deletion ends, because the user may have picked another group
                // while waiting. Only a selection still on the deleted group is cleared, and the
                // rebuild then selects the first listed group in the wide layout.
                if (tab->_idSeleccionado == grupo.id) {
                    tab->_idSeleccionado.reset();
                    tab->reconstruir();
                }
                SnackBar::show(tab, QStringLiteral("Modificador \"%1\" eliminado").arg(grupo.nombre),
                               SnackBar::Kind::success);
            });
    });
}

} // namespace korvel::ui
