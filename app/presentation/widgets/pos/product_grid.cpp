/*
 * Shows the ordered products as a scrolling grid of painted cards and turns taps, long presses and
 * keys into adding to the cart or toggling a favourite. The model holds product ids alone; the
 * delegate asks ProductGrid for a card's view at paint time, and the grid builds it from
 * catalogue, cart and settings and caches it. Provider signals drop the caches they make stale and
 * repaint, while setProductos is what changes the order. ProductGridView handles input and reports
 * it by signals, and each width change leads back to recalcularGeometria.
 */
#include "app/presentation/widgets/pos/product_grid.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/theme_roles.h"
#include "app/domain/services/search_utils.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/middle_click_auto_scroll.h"
#include "app/presentation/widgets/pos/pos_scroll_controller.h"
#include "app/presentation/widgets/pos/product_image_store.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QAbstractListModel>
#include <QDebug>
#include <QGestureEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStackedLayout>
#include <QStyledItemDelegate>
#include <QTapAndHoldGesture>

#include <algorithm>
#include <cmath>

namespace korvel::ui {

using domain::Producto;

// With a target card width the column count follows from the space, else it is the base count.
// Base 4, target 150 and 470 left after the padding: (470 + 10) / (150 + 10) gives 3 columns, the
// cards get (470 - 20) / 3 = 150, and the height is 150 / 0.87, about 172.
GeometriaGrid GeometriaGrid::calcular(int base, std::optional<double> anchoTarjetaObjetivo, double anchoDisponible) {
    GeometriaGrid g;
    g.espaciado = base == 3 ? 8 : 10;
    g.aspecto = base == 3 ? 0.85 : 0.87;
    if (anchoTarjetaObjetivo && *anchoTarjetaObjetivo > 0) {
        // n cards need n - 1 gaps, so one gap is added to the space before dividing by card plus
        // gap.
        const double cabe = std::floor((anchoDisponible - 2 * kPaddingHorizontal + g.espaciado) /
                                       (*anchoTarjetaObjetivo + g.espaciado));
        // Clamped while still a double, so a width smaller than the padding gives 1 column, not 0
        // or a negative count.
        g.columnas = static_cast<int>(std::clamp(cabe, 1.0, 99.0));
    } else {
        g.columnas = std::clamp(base, 1, 99);
    }
    const double util = anchoDisponible - 2 * kPaddingHorizontal - (g.columnas - 1) * g.espaciado;
    g.anchoTarjeta = std::max(1.0, util / g.columnas);
    g.altoTarjeta = g.anchoTarjeta / g.aspecto;
    return g;
}

// Rows are product ids; the cards are painted from the catalogue.
class ProductGridModel : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(_ids.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid() || role != Qt::UserRole) {
            return {};
        }
        return _ids[static_cast<size_t>(index.row())];
    }
    void setIds(std::vector<QString> ids) {
        // A full reset, since the whole order may differ; the view loses its current index with
        // it, and so the keyboard highlight.
        beginResetModel();
        _ids = std::move(ids);
        endResetModel();
    }
    const std::vector<QString>& ids() const { return _ids; }
    // Linear search for the row of an id; -1 when the grid does not hold it.
    int fila(const QString& id) const {
        const auto it = std::find(_ids.begin(), _ids.end(), id);
        return it == _ids.end() ? -1 : static_cast<int>(it - _ids.begin());
    }

private:
    std::vector<QString> _ids;
};

// Paints a cell from the view that ProductGrid supplies and keeps no card data itself. The grid is
// also its QObject parent, so the back pointer stays valid for the delegate's life.
class ProductCardDelegate : public QStyledItemDelegate {
public:
    explicit ProductCardDelegate(ProductGrid* grid) : QStyledItemDelegate(grid), _grid(grid) {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const QString id = index.data(Qt::UserRole).toString();
        auto vista = _grid->vistaDe(id);
        if (!vista) {
            return;
        }
        // vistaDe returns a copy, so the highlight stays out of the cache; focus moves without any
        // signal that would clear a cached view.
        vista->resaltada = (option.state & QStyle::State_HasFocus) && _grid->_vista->hasFocus();
        // A cell includes the gap to its right and below: a 160 wide cell with a gap of 8 paints a
        // 152 wide card.
        const int sp = _grid->_vista->espaciado();
        ProductCard::paint(*painter, QRectF(option.rect.adjusted(0, 0, -sp, -sp)), *vista);
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return _grid->_vista->gridSize(); }

private:
    ProductGrid* _grid;
};

ProductGridView::ProductGridView(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("ProductGridView"));
    setViewMode(QListView::IconMode);
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setUniformItemSizes(true);
    // Thousands of cards are laid out a batch at a time between events: the first screen shows at once and
    // the window never waits for the rest.
    setLayoutMode(QListView::Batched);
    setBatchSize(kLote);
    setSpacing(0);
    setDragEnabled(false);
    // Without selection the current index still moves with the arrow keys, and keyPressEvent
    // relies on it.
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Always present, so the width for the columns does not change when the content grows past one
    // screen.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFrameShape(QFrame::NoFrame);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    setStyleSheet(QStringLiteral("#ProductGridView { background: transparent; border: none; }") +
                  core::AppTheme::scrollBarStyleSheet(false));
    verticalScrollBar()->setSingleStep(24);
    viewport()->grabGesture(Qt::TapAndHoldGesture);
    _presion.setSingleShot(true);
    _presion.setInterval(kLongPressMs);
    // Fires while the button is still down. The flag keeps the release that follows from counting
    // as a tap too.
    connect(&_presion, &QTimer::timeout, this, [this] {
        if (_presionado.isValid()) {
            _mantenidoDisparado = true;
            emit mantenido(_presionado);
        }
    });
}

// The gap is stored first because the delegate reads it when painting. An unchanged cell size is
// skipped, since setGridSize schedules a new layout of all the cards.
void ProductGridView::setCelda(QSize celda, int espaciado) {
    _espaciado = espaciado;
    if (gridSize() != celda) {
        setGridSize(celda);
    }
}

void ProductGridView::mousePressEvent(QMouseEvent* event) {
    QListView::mousePressEvent(event);
    _mantenidoDisparado = false;
    // The left button alone starts a press; another button pressed meanwhile cancels it, both as
    // tap and as hold.
    if (event->button() == Qt::LeftButton) {
        _presionado = indexAt(event->position().toPoint());
        _puntoPresion = event->position().toPoint();
        if (_presionado.isValid()) {
            _presion.start();
        }
    } else {
        _presionado = QModelIndex();
        _presion.stop();
    }
}

void ProductGridView::mouseMoveEvent(QMouseEvent* event) {
    QListView::mouseMoveEvent(event);
    // The distance is horizontal plus vertical: a move of (6, 6) gives 12 and keeps the press, (8,
    // 5) gives 13 and ends it as a drag.
    if (_presion.isActive() && (event->position().toPoint() - _puntoPresion).manhattanLength() > 12) {
        _presion.stop();
        _presionado = QModelIndex();
    }
}

void ProductGridView::mouseReleaseEvent(QMouseEvent* event) {
    QListView::mouseReleaseEvent(event);
    // Read before the timer is stopped: a timer still running is the sign that the press was
    // shorter than kLongPressMs and did not turn into a drag.
    const bool eraToque = event->button() == Qt::LeftButton && _presion.isActive() && !_mantenidoDisparado;
    _presion.stop();
    // The release must land on the card that was pressed; sliding onto a neighbour does nothing.
    if (eraToque && _presionado.isValid() && indexAt(event->position().toPoint()) == _presionado) {
        emit tocado(_presionado);
    }
    _presionado = QModelIndex();
}

// Enter and Space act as a tap on the current card and are not passed on; other keys, arrows
// included, keep the list's own handling.
void ProductGridView::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) &&
        currentIndex().isValid()) {
        emit tocado(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

bool ProductGridView::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::Gesture) {
        auto* gestos = static_cast<QGestureEvent*>(event);
        // The touch counterpart of the press timer. The position is mapped from global to viewport
        // coordinates, which indexAt expects.
        if (auto* gesto = static_cast<QTapAndHoldGesture*>(gestos->gesture(Qt::TapAndHoldGesture));
            gesto != nullptr && gesto->state() == Qt::GestureFinished) {
            const QModelIndex index = indexAt(viewport()->mapFromGlobal(gesto->position().toPoint()));
            if (index.isValid()) {
                // Stops the mouse timer so that one hold does not emit mantenido twice, and marks
                // the hold so that the release is not a tap.
                _presion.stop();
                _mantenidoDisparado = true;
                emit mantenido(index);
            }
            // Consumed even when the hold ended between cards.
            gestos->accept(gesto);
            return true;
        }
    }
    return QListView::viewportEvent(event);
}

void ProductGridView::updateGeometries() {
    // The base call comes first: it sets the range afresh from the content, so the extra padding
    // is added once and does not pile up over repeated calls.
    QListView::updateGeometries();
    // The last row can scroll above the floating cart bar.
    QScrollBar* barra = verticalScrollBar();
    if (model() != nullptr && model()->rowCount() > 0) {
        barra->setRange(0, barra->maximum() + static_cast<int>(GeometriaGrid::kPaddingAbajo));
    }
}

void ProductGridView::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    emit anchoCambiado();
}

ProductGrid::ProductGrid(Dependencias deps, Opciones opciones, QWidget* parent)
    : QWidget(parent), _deps(std::move(deps)), _opciones(opciones) {
    setObjectName(QStringLiteral("ProductGrid"));
    // Without a cart of its own, the add action uses the cart whose quantities the cards show.
    if (_deps.agregar.carrito == nullptr) {
        _deps.agregar.carrito = _deps.carrito;
    }
    // A store passed in is shared and stays the caller's; otherwise the grid creates one as its
    // child.
    _imagenes = _deps.imagenes != nullptr ? _deps.imagenes : new ProductImageStore(nullptr, this);
    _modelo = new ProductGridModel(this);
    _vista = new ProductGridView();
    _vista->setModel(_modelo);
    _vista->setItemDelegate(new ProductCardDelegate(this));
    _autoScroll = new MiddleClickAutoScroll(_vista);
    _vacio = new ProductGridEmptyState(_deps.catalogo, _deps.idNegocio, _deps.vacio);
    _pila = new QStackedLayout(this);
    _pila->setContentsMargins(0, 0, 0, 0);
    _pila->addWidget(_autoScroll);
    _pila->addWidget(_vacio);
    // The empty page stays up until setProductos brings something to show.
    _pila->setCurrentWidget(_vacio);
    if (_opciones.scrollSync != nullptr) {
        _opciones.scrollSync->adjuntar(_vista);
    }

    connect(_vista, &ProductGridView::tocado, this,
            [this](const QModelIndex& index) { tocar(index.data(Qt::UserRole).toString()); });
    connect(_vista, &ProductGridView::mantenido, this,
            [this](const QModelIndex& index) { mantener(index.data(Qt::UserRole).toString()); });
    connect(_vista, &ProductGridView::anchoCambiado, this, &ProductGrid::recalcularGeometria);
    // An arriving picture just asks for a repaint; vistaDe then fetches it into the cached view.
    connect(_imagenes, &ProductImageStore::imagenLista, _vista->viewport(), qOverload<>(&QWidget::update));
    connect(_deps.catalogo, &CatalogoProvider::changed, this, &ProductGrid::alCambiarCatalogo);
    if (_deps.carrito != nullptr) {
        connect(_deps.carrito, &CartProvider::changed, this, &ProductGrid::refrescarPrecios);
    }
    if (_deps.ajustes != nullptr) {
        // The column setting affects the layout and also each cached view, through compacta, so
        // the views go before the geometry is redone.
        connect(_deps.ajustes, &SettingsProvider::changed, this, [this] {
            _vistas.clear();
            recalcularGeometria();
        });
    }
}

ProductGrid::~ProductGrid() = default;

// An explicit option wins over the user's setting; without either the count is 3.
int ProductGrid::columnasBase() const {
    if (_opciones.columnas) {
        return *_opciones.columnas;
    }
    return _deps.ajustes != nullptr ? _deps.ajustes->posColumns() : 3;
}

// Orders the products and fills the model, unless generation, categories, filter and search are
// those of the last call. The categories are compared by address, not content, so a caller whose
// data changed in place must pass another generacion to be noticed.
void ProductGrid::setProductos(const std::vector<const Producto*>& productos, quint64 generacion) {
    const CatalogoProvider& catalogo = *_deps.catalogo;
    Entrada entrada{generacion, &catalogo.categorias(), catalogo.filtroPOS(), catalogo.queryBusqueda(),
                    productos.empty()};
    if (_entrada && _entrada->generacion == entrada.generacion && _entrada->categorias == entrada.categorias &&
        _entrada->filtro == entrada.filtro && _entrada->busqueda == entrada.busqueda) {
        return;
    }
    const bool cambioBusqueda = !_entrada || _entrada->busqueda != entrada.busqueda;
    _entrada = entrada;
    ++_ordenamientos;
    const std::vector<const Producto*> ordenados =
        _orden.ordenar(productos, catalogo.categorias(), entrada.filtro, entrada.busqueda, catalogo.productos());
    // Ids are kept instead of the pointers, which need to be valid just for this call; each later
    // use looks the product up again.
    std::vector<QString> ids;
    ids.reserve(ordenados.size());
    for (const Producto* p : ordenados) {
        ids.push_back(p->id);
    }
    // The modifier labels are matched against the search text, and the cached views carry copies
    // of them, so both go when the text changes.
    if (cambioBusqueda) {
        _etiquetas.clear();
        _vistas.clear();
    }
    _modelo->setIds(std::move(ids));
    // The first batch of cards is laid out now: left to the view's delayed layout, the next paint would find
    // no cards (a blank frame after every key) and the cards would come a frame later.
    _vista->doItemsLayout();
    // Tests the result as well as the input, in case the ordering leaves nothing to show.
    mostrarVacio(productos.empty() || _modelo->ids().empty());
}

void ProductGrid::mostrarVacio(bool vacio) {
    if (vacio) {
        _vacio->actualizar();
        _pila->setCurrentWidget(_vacio);
    } else {
        _pila->setCurrentWidget(_autoScroll);
    }
}

bool ProductGrid::mostrandoVacio() const {
    return _pila->currentWidget() == _vacio;
}

const std::vector<QString>& ProductGrid::idsOrdenados() const {
    return _modelo->ids();
}

// Runs on each cart change, as quantity, vehicle price and badge all come from the cart. Colours
// and modifier labels do not, and stay cached.
void ProductGrid::refrescarPrecios() {
    _vistas.clear();
    _vista->viewport()->update();
}

// Drops the category colours and the views but leaves the order alone; that changes through
// setProductos.
void ProductGrid::alCambiarCatalogo() {
    _colores.clear();
    _vistas.clear();
    if (mostrandoVacio()) {
        _vacio->actualizar();
    }
    _vista->viewport()->update();
}

void ProductGrid::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    recalcularGeometria();
}

// Takes column count, gap and aspect from calcular, then derives the card size again from the real
// viewport in whole pixels. With 3 columns, a gap of 8 and 480 usable: cells of 160, cards of 152,
// height 152 / 0.85 rounded to 179, so the cell is 160 by 187.
void ProductGrid::recalcularGeometria() {
    const int base = columnasBase();
    _geometria = GeometriaGrid::calcular(base, _opciones.anchoTarjeta, width());
    const int sp = static_cast<int>(_geometria.espaciado);
    const int h = static_cast<int>(GeometriaGrid::kPaddingHorizontal);
    // The last column already ends in a gap, so the right margin is reduced by it. Set before the
    // viewport is measured below.
    _vista->setMargenes(QMargins(h, static_cast<int>(GeometriaGrid::kPaddingArriba), std::max(0, h - sp), 0));
    // The viewport holds every column with its trailing gap; the scroll bar sits in the right padding.
    // The list lays out against the viewport size it would have with a scroll bar of its hinted width.
    const QScrollBar* barra = _vista->verticalScrollBar();
    // One pixel is held back so that a row of cells stays narrower than the viewport; a row that
    // does not fit would wrap to fewer columns.
    const int ancho = _vista->viewport()->width() - std::max(0, barra->sizeHint().width() - barra->width()) - 1;
    const int celda = std::max(1, ancho / std::max(1, _geometria.columnas));
    const double tarjeta = celda - sp;
    _geometria.anchoTarjeta = tarjeta;
    _geometria.altoTarjeta = tarjeta / _geometria.aspecto;
    _vista->setCelda(QSize(celda, static_cast<int>(std::lround(_geometria.altoTarjeta)) + sp), sp);
}

const Producto* ProductGrid::producto(const QString& id) const {
    return _deps.catalogo->productoPorId(id);
}

// Cached by category id. Products with no category and those with an empty id share one entry, the
// dark panel colour.
QColor ProductGrid::colorDe(const Producto& p) {
    const QString clave = p.idCategoria.value_or(QString());
    const auto it = _colores.constFind(clave);
    if (it != _colores.constEnd()) {
        return *it;
    }
    const QColor color =
        p.idCategoria && !p.idCategoria->isEmpty()
            ? _deps.catalogo->getColorForCategoria(p.idCategoria, _deps.catalogo->getNombreCategoria(p.idCategoria))
            : theme::color(theme::Rol::panelOscuro);
    _colores.insert(clave, color);
    return color;
}

// Returns a copy of the card's view, built on first use and cached until a provider signal or a
// new search clears it. An id no longer in the catalogue gives nullopt, and the delegate leaves
// its cell blank.
std::optional<ProductCardView> ProductGrid::vistaDe(const QString& id) {
    if (auto it = _vistas.find(id); it != _vistas.end()) {
        // The picture was not ready when the view was built, so the store is asked again at each
        // paint until it has one; the result is kept in the cache.
        if (it->tieneImagen && it->imagen.isNull()) {
            const Producto* p = producto(id);
            it->imagen = p != nullptr ? _imagenes->imagen(p->imagenUrl.value_or(QString())) : QImage();
        }
        return *it;
    }
    const Producto* p = producto(id);
    if (p == nullptr) {
        return std::nullopt;
    }
    const CartState* carrito = _deps.carrito != nullptr ? &_deps.carrito->state() : nullptr;
    const std::optional<domain::ClienteVehiculo> vehiculo =
        carrito != nullptr ? carrito->vehiculo() : std::optional<domain::ClienteVehiculo>();
    // The same variant feeds price and badge, so the size named is the size priced.
    const auto variante = varianteParaVehiculo(*p, vehiculo);

    ProductCardView v;
    v.nombre = p->nombre;
    v.iniciales = GradientThumb::initialsOf(p->nombre);
    v.precio = textoPrecioTarjeta(*p, variante, _deps.agregar.precioFinal);
    v.insignia = resolverInsignia(*p, variante, vehiculo);
    v.cantidad = carrito != nullptr ? carrito->qtyOf(p->id) : 0;
    v.favorito = _deps.catalogo->esFavorito(p->id);
    v.sinStock = estaSinStock(*p);
    v.pocoStock = tienePocoStock(*p);
    // Follows the base count, not the computed columns, which can differ when a target card width
    // is set.
    v.compacta = columnasBase() == 3;
    v.color = colorDe(*p);
    const QString url = p->imagenUrl.value_or(QString());
    v.tieneImagen = !url.isEmpty();
    if (v.tieneImagen) {
        v.imagen = _imagenes->imagen(url);
    }
    const QString& busqueda = _deps.catalogo->queryBusqueda();
    if (!busqueda.trimmed().isEmpty()) {
        // Kept apart from _vistas so that a cart change, which clears the views, does not repeat
        // the matching for each card.
        auto it = _etiquetas.find(p->id);
        if (it == _etiquetas.end()) {
            it = _etiquetas.insert(p->id, domain::SearchUtils::matchingModifiersLabels(*p, busqueda));
        }
        v.etiquetasModificadores = *it;
    }
    // Bounds the cache. Tested before the insert, so it can reach 2001 entries; the next new card
    // empties it and starts again at 1, and the cards on screen are rebuilt as they are painted.
    if (_vistas.size() > 2000) {
        _vistas.clear();
    }
    _vistas.insert(id, v);
    return v;
}

// The cell in viewport coordinates, trailing gap included, so a card scrolled away lies outside
// the viewport. Empty when the product is not in the grid.
QRect ProductGrid::rectDe(const QString& idProducto) const {
    const int fila = _modelo->fila(idProducto);
    if (fila < 0) {
        return {};
    }
    return _vista->visualRect(_modelo->index(fila));
}

void ProductGrid::tocar(const QString& idProducto) {
    const Producto* p = producto(idProducto);
    if (p == nullptr) {
        return;
    }
    // The modifier options that match the current search go along with the tap.
    tocarTarjetaProducto(this, _deps.agregar, *p,
                         domain::SearchUtils::matchingModifierOptions(*p, _deps.catalogo->queryBusqueda()));
}

// Toggles the favourite. The card itself is not changed here: its mark is read again when
// alCambiarCatalogo has dropped the cached view.
void ProductGrid::mantener(const QString& idProducto) {
    const Producto* p = producto(idProducto);
    if (p == nullptr) {
        return;
    }
    Haptics::heavy();
    // Reached from a Qt signal, where an exception must not escape into the event loop, so a
    // failed save ends as a log line and a message to the user.
    try {
        _deps.catalogo->toggleFavorito(p->idNegocio, p->id);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[ProductGrid] favorito no guardado:" << QString::fromUtf8(error.what());
        SnackBar::show(this, QStringLiteral("No se pudo guardar el favorito en este equipo."), SnackBar::Kind::error);
    }
}

} // namespace korvel::ui
