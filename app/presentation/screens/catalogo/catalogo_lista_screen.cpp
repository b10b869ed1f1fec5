/*
 * Builds the catalogue screen and keeps its widgets in step with one state object, _vista, plus
 * the quick-edit flag. Input handlers change that state and then call reconstruir(), which
 * recounts the chips, picks the loading, error or content page, decides which lists show and hands
 * them the state. The provider's changed signal takes the same route, after marking the cached
 * category positions as stale. The header is redrawn at the end of each rebuild and also when the
 * tab changes. Layout depends on amplia(): a wide window shows both lists, a narrow one shows
 * either the categories or the products.
 */
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/modificadores_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_categorias_list.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_modificadores_tab.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_productos_categoria_list.h"
#include "app/presentation/widgets/flow_layout.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/pos/product_image_store.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>

namespace korvel::ui {

using theme::Rol;
using namespace catalogo_lista;

namespace {

// The button has no parent here; the layout it is added to gives it one. The object name is the
// handle by which it can be found from outside.
QToolButton* botonCabecera(const QString& nombre) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// A highlighted header button: the accent border and a light tint.
void pintarResaltado(QToolButton* b, const core::MaterialIcon& icono, bool resaltado) {
    // The colour is baked into the icon and the whole style sheet is replaced, so a button whose
    // state changes has to be painted again; actualizarCabecera does that for the two toggles.
    b->setIcon(icono.icon(22, theme::color(resaltado ? Rol::primario : Rol::textoPrincipal)));
    b->setStyleSheet(resaltado
                         ? theme::hoja("QToolButton { background: @primarioFondo; border: 1.5px solid @primario; "
                                       "border-radius: 12px; }")
                         : theme::hoja("QToolButton { background: @superficie; border: 1px solid @borde; "
                                       "border-radius: 12px; } QToolButton:hover { background: @superficieTenue; }"));
}

} // namespace

// The image store is created in the initialiser list because both lists built by
// construirPrimeraPestana() receive it. The rest goes from the top down: header, tabs, pages,
// signals, and the first build last, since reconstruir() touches widgets from all of them.
CatalogoListaScreen::CatalogoListaScreen(CatalogoListaServicios servicios, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)), _imagenes(new ProductImageStore(nullptr, this)) {
    setObjectName(QStringLiteral("CatalogoListaScreen"));
    // A QWidget subclass does not paint a style sheet background without this attribute. The
    // selector below matches the object name, so the two must be renamed together.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#CatalogoListaScreen { background: @superficieTenue; }"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);
    auto* barra = new QFrame;
    barra->setObjectName(QStringLiteral("barraCatalogo"));
    theme::aplicarEstilo(barra, theme::Estilo::barraCabecera);
    construirCabecera(barra);
    columna->addWidget(barra);

    _pestanas = new QTabBar;
    _pestanas->setObjectName(QStringLiteral("pestanasCatalogo"));
    _pestanas->setExpanding(false);
    _pestanas->setUsesScrollButtons(true);
    _pestanas->setDrawBase(false);
    _pestanas->setStyleSheet(theme::hoja(
        "QTabBar::tab { padding: 10px 18px; color: @textoSecundario; font-weight: 600; border: none; "
        "border-bottom: 2px solid transparent; background: transparent; } QTabBar::tab:selected { color: @primario; "
        "border-bottom: 2px solid @primario; }"));
    // Added before currentChanged is connected: the first tab of a bar becomes current and emits
    // the signal, and the handler would then use _paginas before it exists.
    _pestanas->addTab(QStringLiteral("Categorías y Menú"));
    auto* filaPestanas = new QHBoxLayout;
    filaPestanas->setContentsMargins(12, 0, 12, 0);
    filaPestanas->addWidget(_pestanas);
    filaPestanas->addStretch(1);
    columna->addLayout(filaPestanas);

    _paginas = new QStackedWidget;
    _paginas->addWidget(construirPrimeraPestana());
    columna->addWidget(_paginas, 1);
    // Tab i shows page i, so tabs and pages must be added in the same order. The range check
    // covers the -1 that a tab bar reports when it has no current tab.
    connect(_pestanas, &QTabBar::currentChanged, this, [this](int i) {
        if (i >= 0 && i < _paginas->count()) {
            _paginas->setCurrentIndex(i);
        }
        actualizarCabecera();
    });

    // _posiciones holds indices into the provider's lists, so after a change they may point at the
    // wrong category or past the end. Marking them stale makes the next build recompute them;
    // searches, chips and resizes reuse them.
    connect(_servicios.producto.catalogo.get(), &CatalogoProvider::changed, this, [this] {
        _posicionesSucias = true;
        reconstruir();
    });
    if (_servicios.producto.modulos) {
        // Module settings affect the tabs and the scan button, not the loaded lists, so the cached
        // positions stay valid here.
        connect(_servicios.producto.modulos.get(), &ModulosProvider::changed, this, [this] {
            ajustarPestanas();
            reconstruir();
        });
    }
    // ajustarPestanas() may return without refreshing the header, so the first full drawing comes
    // from reconstruir().
    ajustarPestanas();
    reconstruir();
}

CatalogoListaScreen::~CatalogoListaScreen() = default;

// Adds exactly two sub-layouts to _cabeza, the title side first and the buttons second.
// acomodarCabecera() fetches them by index 0 and 1, so anything inserted before or between them
// breaks its measurement.
void CatalogoListaScreen::construirCabecera(QWidget* barra) {
    // The title beside its buttons; on a phone the buttons go on a row of their own under it.
    _cabeza = new QBoxLayout(QBoxLayout::LeftToRight, barra);
    _cabeza->setContentsMargins(8, 6, 12, 6);
    _cabeza->setSpacing(8);
    auto* izquierda = new QHBoxLayout;
    izquierda->setSpacing(8);
    _cabeza->addLayout(izquierda);
    auto* acciones = new QHBoxLayout;
    acciones->setSpacing(8);
    acciones->addStretch(1);
    _cabeza->addLayout(acciones, 1);
    auto* h = izquierda;
    _inicio = botonCabecera(QStringLiteral("botonInicio"));
    _inicio->setAutoRaise(true);
    theme::aplicarEstilo(_inicio, theme::Estilo::botonDiscreto);
    connect(_inicio, &QToolButton::clicked, this, &CatalogoListaScreen::alPulsarInicio);
    h->addWidget(_inicio);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    auto* pequeno = new QLabel(QStringLiteral("INVENTARIO"));
    pequeno->setFont(core::AppFonts::font(11, core::FontWeight::bold));
    pequeno->setStyleSheet(theme::hoja("color: @textoTenue; letter-spacing: 1px;"));
    titulos->addWidget(pequeno);
    auto* titulo = new QLabel(QStringLiteral("Catálogo"));
    titulo->setObjectName(QStringLiteral("tituloCatalogo"));
    titulo->setFont(core::AppFonts::font(20, core::FontWeight::bold));
    titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    titulos->addWidget(titulo);
    h->addLayout(titulos);
    h->addStretch(1);
    h = acciones;
    // Without the function no button is made and _asistente stays null, which callers of
    // botonAsistenteStock() must expect. The report button below follows the same rule.
    if (_servicios.asistenteStock) {
        _asistente = botonCabecera(QStringLiteral("botonAsistenteStock"));
        _asistente->setToolTip(QStringLiteral("Asistente IA de Stock"));
        pintarResaltado(_asistente, "auto_awesome", false);
        connect(_asistente, &QToolButton::clicked, this, [this] {
            // Read at the click rather than when the button is built, so a business that changes
            // while the screen is open is picked up. An empty id or a missing page stack makes the
            // click do nothing.
            const QString id = idNegocio();
            auto* pila = PageStack::of(this);
            if (id.isEmpty() || pila == nullptr) {
                return;
            }
            // The page factory captures its own copy of the function and the id, not this, so it
            // does not depend on the screen's lifetime.
            pila->push([crear = _servicios.asistenteStock, id] { return crear(id); });
        });
        h->addWidget(_asistente);
    }
    if (_servicios.informeStock) {
        _informe = botonCabecera(QStringLiteral("botonInformeStock"));
        _informe->setToolTip(QStringLiteral("Informe de Resurtido de Stock (PDF)"));
        pintarResaltado(_informe, "picture_as_pdf", false);
        connect(_informe, &QToolButton::clicked, this, [this] { _servicios.informeStock(this); });
        h->addWidget(_informe);
    }
    _inactivos = botonCabecera(QStringLiteral("botonInactivos"));
    connect(_inactivos, &QToolButton::clicked, this, [this] {
        Haptics::light();
        _vista.soloActivos = !_vista.soloActivos;
        // Going back to active items only would leave an inactive category selected while it is
        // hidden, so that selection is dropped. A selection for which the lookup returns nothing
        // is kept. Turning the filter off needs no such check.
        if (_vista.soloActivos) {
            if (const auto c = _servicios.producto.catalogo->getCategoria(_vista.categoria); c && !c->activo) {
                _vista.categoria.reset();
            }
        }
        reconstruir();
    });
    h->addWidget(_inactivos);
    _rapida = botonCabecera(QStringLiteral("botonEdicionRapida"));
    connect(_rapida, &QToolButton::clicked, this, [this] {
        Haptics::light();
        _edicionRapida = !_edicionRapida;
        const auto& categorias = _servicios.producto.catalogo->categorias();
        // A narrow window with no category shows the category cards, where there is no price to
        // edit. Entering quick editing there opens the first loaded category; on a wide window the
        // products are already beside the cards. Leaving the mode keeps the selection.
        if (_edicionRapida && !amplia() && !_vista.categoria && !categorias.empty()) {
            _vista.categoria = categorias.front().idCategoria;
        }
        reconstruir();
    });
    h->addWidget(_rapida);
    _escanear = botonCabecera(QStringLiteral("botonEscanear"));
    _escanear->setToolTip(QStringLiteral("Escanear código de barras"));
    pintarResaltado(_escanear, "qr_code_scanner", false);
    connect(_escanear, &QToolButton::clicked, this, &CatalogoListaScreen::escanear);
    h->addWidget(_escanear);
    _agregarGrupo = botonCabecera(QStringLiteral("botonAgregarGrupo"));
    _agregarGrupo->setIcon(core::MaterialIcon("add").icon(24, theme::color(Rol::textoInverso)));
    _agregarGrupo->setStyleSheet(
        theme::hoja("QToolButton { background: @primario; border: none; border-radius: 12px; }"));
    _agregarGrupo->setToolTip(QStringLiteral("Nuevo grupo de modificadores"));
    // The modifiers tab is created by ajustarPestanas() when the module is first enabled, so
    // _modsTab can still be null.
    connect(_agregarGrupo, &QToolButton::clicked, this, [this] {
        if (_modsTab != nullptr) {
            _modsTab->abrirGrupoModal();
        }
    });
    h->addWidget(_agregarGrupo);
}

QWidget* CatalogoListaScreen::construirPrimeraPestana() {
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    _barraFiltros = new QWidget;
    _barraFiltros->setObjectName(QStringLiteral("barraFiltrosCatalogo"));
    auto* filtros = new QBoxLayout(QBoxLayout::LeftToRight, _barraFiltros);
    filtros->setContentsMargins(16, 10, 16, 6);
    filtros->setSpacing(10);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarCatalogo"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto, servicio o SKU…"));
    _busqueda->setMaximumWidth(480);
    _busqueda->setClearButtonEnabled(true);
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoTenue)),
                         QLineEdit::LeadingPosition);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    // Runs on each change of the text, including the clear button, so every keystroke costs a full
    // rebuild.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) {
        _vista.busqueda = t;
        reconstruir();
    });
    filtros->addWidget(_busqueda, 1);
    auto* chips = new QWidget;
    _chipsFiltro = chips;
    auto* flujo = new FlowLayout(chips, 8, 8);
    flujo->setContentsMargins(0, 0, 0, 0);
    // The chips get neither text nor style here: the counts and the selected look come from
    // reconstruir(). Each pair goes into _chips so that chipTipo() can find the button by its
    // kind.
    for (const auto& tipo : {kTodos, kFisico, kServicio}) {
        auto* b = new QPushButton;
        b->setObjectName(QStringLiteral("chipTipo_") + tipo);
        b->setCursor(Qt::PointingHandCursor);
        // The kind is captured by value because the loop variable refers to a temporary list that
        // is gone when the click arrives.
        connect(b, &QPushButton::clicked, this, [this, tipo] {
            _vista.tipo = tipo;
            reconstruir();
        });
        flujo->addWidget(b);
        _chips.emplace_back(tipo, b);
    }
    filtros->addWidget(chips, 1);
    v->addWidget(_barraFiltros);

    // Holds three pages, loading, error and content, of which reconstruir() shows one. The filter
    // bar sits outside it, so search and chips stay in place whatever the page.
    _estadoCarga = new QStackedWidget;
    _cargando = crearPaginaCargando();
    _estadoCarga->addWidget(_cargando);
    _error = new QLabel;
    _error->setObjectName(QStringLiteral("errorCatalogo"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _error->setStyleSheet(theme::hoja("color: @peligroFuerte; padding: 24px;"));
    _estadoCarga->addWidget(_error);
    _contenido = new QWidget;
    auto* h = new QHBoxLayout(_contenido);
    h->setContentsMargins(0, 0, 0, 0);
    h->setSpacing(0);
    // Both lists share one image store. Neither changes the selection itself: they emit a signal
    // and elegirCategoria() updates _vista and rebuilds both.
    _categorias = new CatalogoCategoriasList(_servicios.producto, _imagenes);
    connect(_categorias, &CatalogoCategoriasList::elegida, this, [this](const QString& id) { elegirCategoria(id); });
    h->addWidget(_categorias);
    _divisor = new QFrame;
    _divisor->setFixedWidth(1);
    _divisor->setStyleSheet(theme::hoja("background: @borde;"));
    h->addWidget(_divisor);
    _productos = new CatalogoProductosCategoriaList(_servicios.producto, _imagenes);
    connect(_productos, &CatalogoProductosCategoriaList::volver, this, [this] { elegirCategoria(std::nullopt); });
    h->addWidget(_productos, 1);
    _estadoCarga->addWidget(_contenido);
    v->addWidget(_estadoCarga, 1);
    return pagina;
}

// Gives null for a kind without a chip. reconstruir() uses the result unchecked, so a kind added
// to its texts also needs a chip in construirPrimeraPestana().
QPushButton* CatalogoListaScreen::chipTipo(const QString& tipo) const {
    for (const auto& [id, b] : _chips) {
        if (id == tipo) {
            return b;
        }
    }
    return nullptr;
}

// Measures the top-level window, not this widget, so a side rail does not alter the answer: a
// window of 750 is wide and one of 749 is narrow, however much of it the screen gets.
bool CatalogoListaScreen::amplia() const {
    return window()->width() >= kAnchoAmplio;
}

QString CatalogoListaScreen::idNegocio() const {
    return _servicios.producto.idNegocio();
}

// With no id the selection is cleared. On a narrow window that leads back to the category cards
// unless a search is active; on a wide one the rebuild may select a category again through
// seleccionAutomatica().
void CatalogoListaScreen::elegirCategoria(const std::optional<QString>& id) {
    _vista.categoria = id;
    reconstruir();
}

void CatalogoListaScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Rebuilding on each resize step would be wasteful, so it happens just when the threshold is
    // crossed: 740 to 760 rebuilds, 800 to 900 does not. The header is fitted every time, because
    // its breaking point depends on its contents and not on 750.
    if (amplia() != _ampliaAntes) {
        reconstruir();
    }
    acomodarCabecera();
}

// Switches the header between one row and two by comparing the screen's own width with what both
// halves need side by side. With margins of 8 and 12, spacing 8, a title side of 150 and buttons
// of 250, the need is 428: at 428 it stays in one row, at 427 the buttons drop below.
void CatalogoListaScreen::acomodarCabecera() {
    auto* izquierda = _cabeza->itemAt(0)->layout();
    auto* acciones = _cabeza->itemAt(1)->layout();
    const QMargins m = _cabeza->contentsMargins();
    const int necesita =
        m.left() + izquierda->minimumSize().width() + _cabeza->spacing() + acciones->minimumSize().width() + m.right();
    const auto direccion = width() >= necesita ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (_cabeza->direction() != direccion) {
        _cabeza->setDirection(direccion);
    }
}

// Makes the number of tabs match the modifiers module. The second tab needs the modifiers
// provider, the modules provider and the setting switched on; if one is lacking there is a single
// tab.
void CatalogoListaScreen::ajustarPestanas() {
    const bool conModificadores = _servicios.modificadores && _servicios.producto.modulos &&
                                  _servicios.producto.modulos->configuracion().modificadores;
    const int queridas = conModificadores ? 2 : 1;
    // The modules signal also fires for other settings; without this return each one would add
    // another tab.
    if (_pestanas->count() == queridas) {
        return;
    }
    if (queridas == 2) {
        // Created once and kept. Disabling the module removes the tab but leaves the page at index
        // 1 of _paginas, so enabling it again reuses the same widget and the tab and page indices
        // still match.
        if (_modsTab == nullptr) {
            _modsTab = new CatalogoModificadoresTab(_servicios.modificadores, _servicios.producto.negocio);
            _paginas->addWidget(_modsTab);
        }
        _pestanas->addTab(QStringLiteral("Modificadores"));
    } else {
        // The index stays in range: the first tab when the second goes.
        _pestanas->setCurrentIndex(0);
        // Index 1 is the modifiers tab, the only one ever added after the first.
        _pestanas->removeTab(1);
    }
    actualizarCabecera();
}

// Redraws what depends on the state: the first button's icon, both toggles and the visibility of
// the scan and add buttons. The icon's cases follow the order in which alPulsarInicio() decides
// what a press does, so a change in one needs the same change in the other.
void CatalogoListaScreen::actualizarCabecera() {
    const bool ancha = amplia();
    const bool enModificadores = _pestanas->currentIndex() == 1;
    if (!ancha && _vista.categoria) {
        _inicio->setIcon(core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)));
        _inicio->setToolTip(QStringLiteral("Volver a categorías"));
    } else if (ancha && PageStack::of(this) != nullptr && PageStack::of(this)->canPop()) {
        _inicio->setIcon(core::MaterialIcon("arrow_back").icon(22, theme::color(Rol::textoPrincipal)));
        _inicio->setToolTip(QStringLiteral("Volver"));
    } else {
        _inicio->setIcon(core::MaterialIcon("menu").icon(22, theme::color(Rol::textoPrincipal)));
        _inicio->setToolTip(QStringLiteral("Menú"));
    }
    // Highlighted while inactive items are hidden, which is the initial state. The tooltip names
    // what the next press will do, not the current state.
    pintarResaltado(_inactivos,
                    _vista.soloActivos ? core::MaterialIcon("visibility_off") : core::MaterialIcon("visibility"),
                    _vista.soloActivos);
    _inactivos->setToolTip(_vista.soloActivos ? QStringLiteral("Mostrar productos y categorías inactivas")
                                              : QStringLiteral("Ocultar productos y categorías inactivas"));
    pintarResaltado(_rapida, "price_change", _edicionRapida);
    _rapida->setToolTip(_edicionRapida ? QStringLiteral("Salir de edición rápida de precios")
                                       : QStringLiteral("Edición rápida de precios"));
    // A missing modules provider counts as the setting being off, so the scan button is then
    // hidden.
    const bool codigos = _servicios.producto.modulos && _servicios.producto.modulos->configuracion().codigoBarras;
    _escanear->setVisible(codigos);
    _agregarGrupo->setVisible(enModificadores && !ancha);
    // Last, because the buttons shown or hidden above change the width the header needs.
    acomodarCabecera();
}

// On a narrow window the first press leaves the category and a later one leaves the screen. On a
// wide window the selection is ignored and the press goes straight to the page stack, if it has
// something to pop.
void CatalogoListaScreen::alPulsarInicio() {
    Haptics::light();
    if (!amplia() && _vista.categoria) {
        elegirCategoria(std::nullopt);
        return;
    }
    // The drawer lives on the screen below: going back reaches it.
    if (auto* pila = PageStack::of(this); pila != nullptr && pila->canPop()) {
        pila->pop();
    }
}

// The single path from state to widgets, cheap enough to call after any change. The order matters:
// positions before the selection and the lists that use them, the automatic selection before the
// lists read _vista, the header at the end.
void CatalogoListaScreen::reconstruir() {
    const auto& catalogo = *_servicios.producto.catalogo;
    const bool ancha = amplia();
    // Remembered so that resizeEvent() can tell when the layout drawn here no longer fits the
    // window.
    _ampliaAntes = ancha;
    if (_posicionesSucias) {
        _posiciones = posicionesCategoria(catalogo.categorias(), catalogo.productos());
        _posicionesSucias = false;
    }
    // Counted over all loaded products: the search text and the selected category do not change
    // these numbers, only the active filter does.
    const auto conteos = contarPorTipo(catalogo.productos(), _vista.soloActivos);
    const std::pair<QString, QString> textos[] = {
        {kTodos, QStringLiteral("Todos (%1)").arg(conteos.todos)},
        {kFisico, QStringLiteral("Productos (%1)").arg(conteos.productos)},
        {kServicio, QStringLiteral("Servicios (%1)").arg(conteos.servicios)},
    };
    for (const auto& [tipo, texto] : textos) {
        auto* b = chipTipo(tipo);
        b->setText(texto);
        theme::aplicarEstilo(b, tipo == _vista.tipo ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
    }
    // Wide: the field and the chips in one row; narrow: the chips under the field.
    auto* filtros = static_cast<QBoxLayout*>(_barraFiltros->layout());
    filtros->setDirection(ancha ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    filtros->setStretchFactor(_busqueda, ancha ? 1 : 0);
    filtros->setStretchFactor(_chipsFiltro, ancha ? 1 : 0);

    const bool vacio = catalogo.productos().empty();
    // Loading and error take over the page only when there is little to lose. A reload with 50
    // products already loaded keeps them on screen, and so does one that fails. Loading also
    // requires that no categories are loaded, while an error replaces the content as soon as there
    // are no products.
    if (catalogo.status() == CatalogoProvider::Status::loading && vacio && catalogo.categorias().empty()) {
        _estadoCarga->setCurrentWidget(_cargando);
    } else if (catalogo.status() == CatalogoProvider::Status::error && vacio) {
        _error->setText(QStringLiteral("Error: ") + catalogo.error().value_or(QString()));
        _estadoCarga->setCurrentWidget(_error);
    } else {
        _estadoCarga->setCurrentWidget(_contenido);
    }

    if (ancha) {
        // Wide windows only: on a narrow one a selected category opens its products, so an
        // automatic choice would skip the cards. An empty result leaves the selection as it is. A
        // category chosen while wide survives the narrowing, so going from 800 to 700 shows its
        // products.
        if (const auto automatica = seleccionAutomatica(catalogo.categorias(), catalogo.productos(), _posiciones,
                                                        _vista.tipo, _vista.categoria)) {
            _vista.categoria = automatica;
        }
    }
    // On a narrow window exactly one list shows: the products once a category is chosen or a
    // search is active, otherwise the categories. On a wide window this is false and both show.
    const bool productosSolos = !ancha && (_vista.categoria || buscando(_vista));
    _categorias->setVisible(ancha || !productosSolos);
    // 360 beside the products; alone, the whole width.
    _categorias->setMinimumWidth(ancha ? 360 : 0);
    // Equal minimum and maximum fix the column at 360. QWIDGETSIZE_MAX lifts the limit again,
    // without which the list would stay at 360 after narrowing.
    _categorias->setMaximumWidth(ancha ? 360 : QWIDGETSIZE_MAX);
    _divisor->setVisible(ancha);
    _productos->setVisible(ancha || productosSolos);
    // isVisibleTo() tells whether the list would show once the screen does, so the first build,
    // made in the constructor, can fill it; isVisible() would still be false there. A list hidden
    // above is not refreshed.
    if (_categorias->isVisibleTo(this)) {
        _categorias->refrescar(_posiciones, _vista);
    }
    if (_productos->isVisibleTo(this)) {
        // The last argument is true just when a narrow window shows one category without a search,
        // the case in which clearing the selection returns to the cards.
        _productos->refrescar(_posiciones, _vista, _edicionRapida,
                              !ancha && _vista.categoria.has_value() && !buscando(_vista));
    }
    actualizarCabecera();
}

// Scans a code and opens the matching product in the form. No scanner function, a cancelled scan
// and a blank code all end quietly; an unknown code shows a message.
void CatalogoListaScreen::escanear() {
    if (!_servicios.producto.escanear) {
        return;
    }
    const auto leido = _servicios.producto.escanear(this);
    const QString codigo = leido.value_or(QString()).trimmed();
    if (codigo.isEmpty()) {
        return;
    }
    // Points into the provider's list, so it is used at once and kept out of the callback below,
    // which reloads that list.
    const auto* producto = productoPorCodigo(_servicios.producto.catalogo->productos(), codigo);
    if (producto == nullptr) {
        SnackBar::show(this, QStringLiteral("Producto no encontrado"), SnackBar::Kind::error, 4000);
        return;
    }
    ProductoFormArgs args;
    args.producto = *producto;
    args.tipoInicial = kFisico;
    // The form's callback can run after this screen has been destroyed; the guarded pointer is
    // then null and the callback returns.
    QPointer<CatalogoListaScreen> yo(this);
    ProductoFormScreen::abrir(this, _servicios.producto, args, [yo](bool guardado) {
        if (!yo || !guardado) {
            return;
        }
        const QString negocio = yo->idNegocio();
        // Nothing is redrawn here: the screen follows through the provider's changed signal. The
        // result of the call is deliberately discarded.
        if (!negocio.isEmpty()) {
            (void)yo->_servicios.producto.catalogo->cargarCatalogo(negocio);
        }
    });
}

} // namespace korvel::ui
