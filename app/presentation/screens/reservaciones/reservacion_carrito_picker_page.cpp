/*
 * Shows a full-window page where the user taps catalogue products to build a reservation's
 * pre-order, and hands the resulting lines to a callback. The search text and the chosen category
 * feed refiltrar, which refills the grid's model; a tap on a tile goes through agregarProducto
 * into _lineas. After a change to _lineas, reconstruirLineas must run, as it redraws both line
 * lists, the totals and the save button from it. The page edits its own copy of the lines, so
 * leaving by the back arrow or Escape discards the changes. The save buttons, the back arrow and
 * Escape all end in cerrarCon, which reports once.
 */
#include "app/presentation/screens/reservaciones/reservacion_carrito_picker_page.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/reservaciones/reservacion_ui.h"

#include <QAbstractListModel>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace cr = carrito_reservacion;
using namespace reservacion_ui;

constexpr int kAnchoPanel = 360;
// Shared by the delegate's size hint and the grid cell, which have to agree for the tiles to fill
// their cells.
constexpr int kAltoTile = 112;

// The picker's products, filtered in catalogue order.
class ProductosPickerModel : public QAbstractListModel {
public:
    // Custom roles start above Qt::UserRole so that they cannot collide with the roles Qt itself
    // asks for.
    enum Rol {
        precio = Qt::UserRole + 1,
        servicio
    };
    using QAbstractListModel::QAbstractListModel;

    // The model holds bare pointers into the catalogue and owns none of them, so it has to be
    // refilled whenever the catalogue changes. The reset pair makes the view drop its old indexes
    // before it reads the new rows.
    void setProductos(std::vector<const domain::Producto*> productos) {
        beginResetModel();
        _productos = std::move(productos);
        endResetModel();
    }
    // Gives null for a row outside the list, including the -1 of an invalid index. Both data and
    // tocarProducto rely on this instead of checking the range themselves.
    const domain::Producto* producto(int fila) const {
        return fila >= 0 && fila < int(_productos.size()) ? _productos[size_t(fila)] : nullptr;
    }
    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : int(_productos.size());
    }
    QVariant data(const QModelIndex& index, int role) const override {
        const auto* p = producto(index.row());
        if (p == nullptr) {
            return {};
        }
        switch (role) {
        case Qt::DisplayRole:
            return p->nombre;
        case Rol::precio:
            return p->precioBase;
        case Rol::servicio:
            return p->esServicio();
        default:
            return {};
        }
    }

private:
    std::vector<const domain::Producto*> _productos;
};

namespace {

// A product tile: name in two lines at most, a "Servicio" badge, the price and a plus sign.
class TileDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Works downwards from the top for the name and the badge, and upwards from the bottom edge
    // for the price and the plus sign, so the lower part stays in place whether the name takes one
    // line or two. The painter is shared with the view, hence the save and restore around the
    // changes of pen and font.
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override {
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const QRectF r = QRectF(opt.rect).adjusted(5, 5, -5, -5);
        QPainterPath marco;
        marco.addRoundedRect(r, 12, 12);
        const bool sobre = opt.state & QStyle::State_MouseOver;
        p->fillPath(marco, sobre ? theme::color(theme::Rol::violetaFondo) : theme::color(theme::Rol::superficie));
        p->setPen(QPen(core::brand::neutralBorder, 1));
        p->drawPath(marco);
        const QRectF dentro = r.adjusted(12, 10, -12, -10);
        QFont nombre = core::AppFonts::font(14, core::FontWeight::semiBold);
        p->setFont(nombre);
        p->setPen(core::brand::text);
        const QFontMetrics fm(nombre);
        // Two lines at most, the second cut with an ellipsis.
        const QString texto = index.data(Qt::DisplayRole).toString();
        QStringList lineas;
        QString resto = texto;
        // The first pass takes the whole name if it fits; otherwise it cuts the name and leaves
        // the remainder to the second pass, which elides it. If "Café americano grande" fits only
        // up to "Café americano gr", the cut moves from 17 back to the space at 14, giving "Café
        // americano" and then "grande".
        for (int i = 0; i < 2 && !resto.isEmpty(); ++i) {
            if (i == 1 || fm.horizontalAdvance(resto) <= dentro.width()) {
                lineas << fm.elidedText(resto, Qt::ElideRight, int(dentro.width()));
                break;
            }
            int corte = resto.size();
            // Stopping at 1 makes the first line take at least one character, even in a tile
            // narrower than a single letter.
            while (corte > 1 && fm.horizontalAdvance(resto.left(corte)) > dentro.width()) {
                --corte;
            }
            const int espacio = resto.left(corte).lastIndexOf(u' ');
            // Without a space after the first character the cut stays where it is, so a long
            // single word is split in the middle.
            if (espacio > 0) {
                corte = espacio;
            }
            lineas << resto.left(corte);
            resto = resto.mid(corte).trimmed();
        }
        qreal y = dentro.top();
        for (const QString& l : lineas) {
            // Drawing at a point places the baseline there, not the top of the text, so the ascent
            // is added to keep the first line inside the tile.
            p->drawText(QPointF(dentro.left(), y + fm.ascent()), l);
            y += fm.lineSpacing();
        }
        if (index.data(ProductosPickerModel::servicio).toBool()) {
            QFont f = core::AppFonts::font(11, core::FontWeight::bold);
            p->setFont(f);
            const QFontMetrics fb(f);
            // Here y is already below the last line drawn, so the badge moves up when the name
            // takes a single line.
            const QRectF badge(dentro.left(), y + 4, fb.horizontalAdvance(QStringLiteral("Servicio")) + 12, 20);
            QPainterPath b;
            b.addRoundedRect(badge, 6, 6);
            p->fillPath(b, theme::color(theme::Rol::violetaSuave));
            p->setPen(kMorado);
            p->drawText(badge, Qt::AlignCenter, QStringLiteral("Servicio"));
        }
        QFont fp = core::AppFonts::font(15, core::FontWeight::bold);
        p->setFont(fp);
        p->setPen(kMorado);
        const QString precio = core::formatMetaMoney(index.data(ProductosPickerModel::precio).toDouble());
        // The width leaves 30 pixels free on the right, of which the plus circle takes 24, so the
        // price does not run under it.
        p->drawText(QRectF(dentro.left(), dentro.bottom() - 22, dentro.width() - 30, 22),
                    Qt::AlignLeft | Qt::AlignVCenter, precio);
        const QRectF mas(dentro.right() - 24, dentro.bottom() - 24, 24, 24);
        QPainterPath circulo;
        circulo.addEllipse(mas);
        p->fillPath(circulo, kMorado);
        p->setPen(QPen(theme::color(theme::Rol::textoInverso), 2));
        p->drawLine(QPointF(mas.center().x() - 6, mas.center().y()), QPointF(mas.center().x() + 6, mas.center().y()));
        p->drawLine(QPointF(mas.center().x(), mas.center().y() - 6), QPointF(mas.center().x(), mas.center().y() + 6));
        p->restore();
    }
    // The width comes from ancho, which aplicarAncho updates together with the grid cell. Changing
    // one without the other would leave tiles narrower or wider than their column.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {ancho, kAltoTile}; }
    // The width of one grid cell: the tiles fill their column.
    int ancho = 160;
};

// Created without a parent; the caller adds it to a layout, which gives it one and with it an
// owner. The colours are fixed at creation, so a change of selection needs new chips, which
// reconstruirChips makes.
QPushButton* chip(const QString& texto, bool elegido) {
    auto* b = new QPushButton(texto);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(36);
    b->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: 1px solid %3; "
                                    "border-radius: 18px; font-size: 14px; font-weight: 600; padding: 0 14px; }")
                         .arg(elegido ? kMorado.name() : theme::css(theme::Rol::superficie),
                              elegido ? theme::css(theme::Rol::textoInverso) : core::brand::text.name(),
                              elegido ? kMorado.name() : core::brand::neutralBorder.name()));
    return b;
}

QToolButton* pasoCantidad(const QString& nombre, core::MaterialIcon icono, const QColor& color) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setIcon(icono.icon(20, color));
    b->setIconSize(QSize(20, 20));
    b->setFixedSize(36, 36);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QToolButton { border: 1px solid %1; border-radius: 18px; background: @superficie; }")
                         .arg(core::brand::neutralBorder.name()));
    return b;
}

} // namespace

// Puts the page over the whole window that holds contexto, as its child and not as a separate
// dialog, and returns at once. alTerminar later receives the lines on saving, or nullopt when the
// user leaves without saving. The page deletes itself after closing, so a caller that keeps the
// returned pointer needs a guarded one. With a null contexto the page becomes a window of its own,
// 1000 by 700.
ReservacionCarritoPickerPage* ReservacionCarritoPickerPage::push(QWidget* contexto, const cr::Lineas& lineas,
                                                                 AlTerminar alTerminar,
                                                                 const ReservacionesServicios& servicios) {
    QWidget* ventana = contexto != nullptr ? contexto->window() : nullptr;
    auto* page = new ReservacionCarritoPickerPage(lineas, servicios, ventana);
    page->_alTerminar = std::move(alTerminar);
    if (ventana != nullptr) {
        page->setGeometry(ventana->rect());
        // A child is not resized along with its parent unless a layout does it; the filter lets
        // the page follow the window's size.
        ventana->installEventFilter(page);
    } else {
        page->resize(1000, 700);
    }
    page->show();
    page->raise();
    page->_busqueda->setFocus();
    return page;
}

// Builds both arrangements, the side panel for wide windows and the compact list with a bottom bar
// for narrow ones, and leaves the choice to aplicarAncho. The filling calls come last because they
// touch widgets created all along the constructor.
ReservacionCarritoPickerPage::ReservacionCarritoPickerPage(const cr::Lineas& lineas, ReservacionesServicios servicios,
                                                           QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _lineas(lineas) {
    setObjectName(QStringLiteral("ReservacionCarritoPickerPage"));
    setAttribute(Qt::WA_StyledBackground, true);
    // Closing also destroys the page, so cerrarCon takes what it still needs out of the members
    // before it calls close.
    setAttribute(Qt::WA_DeleteOnClose);
    setStyleSheet(
        QStringLiteral("#ReservacionCarritoPickerPage { background: %1; }").arg(core::brand::panelBackground.name()));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("cabeceraPicker"));
    cabecera->setAttribute(Qt::WA_StyledBackground, true);
    cabecera->setStyleSheet(theme::hoja("#cabeceraPicker { background: @superficie; border-bottom: 1px solid %1; }")
                                .arg(core::brand::neutralBorder.name()));
    auto* hc = new QHBoxLayout(cabecera);
    hc->setContentsMargins(8, 6, 12, 6);
    auto* atras = new QToolButton;
    atras->setObjectName(QStringLiteral("atras"));
    atras->setIcon(core::MaterialIcon("arrow_back").icon(24, core::brand::text));
    atras->setIconSize(QSize(24, 24));
    atras->setFixedSize(44, 44);
    atras->setCursor(Qt::PointingHandCursor);
    atras->setStyleSheet(QStringLiteral("QToolButton { border: none; border-radius: 22px; }"));
    connect(atras, &QToolButton::clicked, this, [this] { cerrarCon(std::nullopt); });
    hc->addWidget(atras);
    hc->addWidget(titulo(QStringLiteral("Pre-cargar carrito a reservación")), 1);
    _vaciar = botonTexto(QStringLiteral("Vaciar"), kRojo);
    _vaciar->setObjectName(QStringLiteral("vaciarCarrito"));
    // Rebuilding inside the click is possible here because this button lies outside the lists that
    // reconstruirLineas deletes; the quantity buttons in the rows have to defer it.
    connect(_vaciar, &QPushButton::clicked, this, [this] {
        _lineas.clear();
        reconstruirLineas();
    });
    hc->addWidget(_vaciar);
    v->addWidget(cabecera);

    auto* cuerpo = new QWidget;
    _cuerpo = new QHBoxLayout(cuerpo);
    _cuerpo->setContentsMargins(0, 0, 0, 0);
    _cuerpo->setSpacing(0);
    v->addWidget(cuerpo, 1);

    // Catalogue pane.
    auto* catalogo = new QWidget;
    auto* vc = new QVBoxLayout(catalogo);
    vc->setContentsMargins(16, 12, 16, 8);
    vc->setSpacing(10);
    auto* filaBusqueda = new QHBoxLayout;
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarProducto"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto o servicio..."));
    _busqueda->setMaximumWidth(480);
    _busqueda->setMinimumHeight(44);
    _busqueda->setClearButtonEnabled(false);
    _busqueda->addAction(core::MaterialIcon("search").icon(20, core::brand::textSecondary), QLineEdit::LeadingPosition);
    _busqueda->setStyleSheet(
        theme::hoja("QLineEdit { background: @superficie; border: 1px solid %1; border-radius: 12px; "
                    "padding: 0 10px; font-size: 15px; }")
            .arg(core::brand::neutralBorder.name()));
    auto* limpiar = new QToolButton;
    limpiar->setObjectName(QStringLiteral("limpiarBusqueda"));
    limpiar->setIcon(core::MaterialIcon("clear").icon(20, core::brand::textSecondary));
    limpiar->setFixedSize(44, 44);
    limpiar->setCursor(Qt::PointingHandCursor);
    limpiar->setStyleSheet(QStringLiteral("QToolButton { border: none; }"));
    limpiar->hide();
    connect(limpiar, &QToolButton::clicked, this, [this] { _busqueda->clear(); });
    // The single route from text to grid: typing, the clear button and setBusqueda all change the
    // field and arrive here, so none of them filters by itself.
    connect(_busqueda, &QLineEdit::textChanged, this, [this, limpiar](const QString& t) {
        limpiar->setVisible(!t.isEmpty());
        refiltrar();
    });
    filaBusqueda->addWidget(_busqueda, 1);
    filaBusqueda->addWidget(limpiar);
    filaBusqueda->addStretch();
    vc->addLayout(filaBusqueda);

    _chips = new QWidget;
    _filaChips = new QHBoxLayout(_chips);
    _filaChips->setContentsMargins(0, 0, 0, 0);
    _filaChips->setSpacing(8);
    auto* scrollChips = new QScrollArea;
    scrollChips->setWidget(_chips);
    scrollChips->setWidgetResizable(true);
    scrollChips->setFrameShape(QFrame::NoFrame);
    scrollChips->setFixedHeight(44);
    scrollChips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scrollChips->setStyleSheet(
        QStringLiteral("QScrollArea { background: transparent; } QScrollArea > QWidget > QWidget "
                       "{ background: transparent; }"));
    vc->addWidget(scrollChips);

    _modelo = new ProductosPickerModel(this);
    _grid = new QListView;
    _grid->setObjectName(QStringLiteral("gridProductos"));
    _grid->setModel(_modelo);
    _delegado = new TileDelegate(_grid);
    // TileDelegate is local to this file, so the member holds it under another type and has to be
    // cast back here and in aplicarAncho.
    _grid->setItemDelegate(static_cast<TileDelegate*>(_delegado));
    _grid->setViewMode(QListView::IconMode);
    _grid->setResizeMode(QListView::Adjust);
    _grid->setMovement(QListView::Static);
    // Lets the view measure one item and use that size for the rest, which holds because sizeHint
    // ignores the index.
    _grid->setUniformItemSizes(true);
    _grid->setSpacing(0);
    _grid->setWrapping(true);
    _grid->setFlow(QListView::LeftToRight);
    _grid->setSelectionMode(QAbstractItemView::NoSelection);
    // Needed for the hover colour: without tracking, the view gets mouse moves only while a button
    // is pressed.
    _grid->setMouseTracking(true);
    _grid->setFrameShape(QFrame::NoFrame);
    _grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _grid->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _grid->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    // The viewport can change width while the page does not, for instance when the vertical scroll
    // bar appears; eventFilter then recomputes the columns.
    _grid->viewport()->installEventFilter(this);
    connect(_grid, &QListView::clicked, this, [this](const QModelIndex& i) { tocarProducto(i.row()); });
    vc->addWidget(_grid, 1);
    _sinProductos = new QLabel(QStringLiteral("No hay productos que coincidan."));
    _sinProductos->setObjectName(QStringLiteral("sinProductos"));
    _sinProductos->setAlignment(Qt::AlignCenter);
    _sinProductos->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(kGris.name()));
    vc->addWidget(_sinProductos, 1);

    // Narrow: the lines below the catalogue.
    _compacta = new QWidget;
    auto* vcomp = new QVBoxLayout(_compacta);
    vcomp->setContentsMargins(0, 0, 0, 0);
    _compactaScroll = new QScrollArea;
    _compactaScroll->setFrameShape(QFrame::NoFrame);
    _compactaScroll->setWidgetResizable(true);
    // Caps the compact list so that a long pre-order scrolls within it instead of pushing the
    // product grid out of view.
    _compactaScroll->setMaximumHeight(170);
    auto* contenedorCompacto = new QWidget;
    contenedorCompacto->setObjectName(QStringLiteral("lineasCompactas"));
    contenedorCompacto->setStyleSheet(theme::hoja("#lineasCompactas { background: @superficie; }"));
    _lineasCompactas = new QVBoxLayout(contenedorCompacto);
    _lineasCompactas->setContentsMargins(0, 0, 0, 0);
    _lineasCompactas->setSpacing(0);
    _compactaScroll->setWidget(contenedorCompacto);
    vcomp->addWidget(_compactaScroll);
    vc->addWidget(_compacta);
    _cuerpo->addWidget(catalogo, 1);

    // Wide: the pre-order pane.
    _panel = new QWidget;
    _panel->setObjectName(QStringLiteral("panelCarrito"));
    _panel->setFixedWidth(kAnchoPanel);
    _panel->setAttribute(Qt::WA_StyledBackground, true);
    _panel->setStyleSheet(theme::hoja("#panelCarrito { background: @superficie; border-left: 1px solid %1; }")
                              .arg(core::brand::neutralBorder.name()));
    auto* vp = new QVBoxLayout(_panel);
    vp->setContentsMargins(16, 14, 16, 14);
    vp->setSpacing(8);
    _tituloPanel = titulo(QString(), 16);
    _tituloPanel->setObjectName(QStringLiteral("tituloCarrito"));
    vp->addWidget(_tituloPanel);
    auto* scrollPanel = new QScrollArea;
    scrollPanel->setFrameShape(QFrame::NoFrame);
    scrollPanel->setWidgetResizable(true);
    scrollPanel->setStyleSheet(theme::hoja("QScrollArea { background: @superficie; }"));
    auto* contenedorPanel = new QWidget;
    contenedorPanel->setObjectName(QStringLiteral("lineasCarrito"));
    contenedorPanel->setStyleSheet(theme::hoja("#lineasCarrito { background: @superficie; }"));
    _lineasPanel = new QVBoxLayout(contenedorPanel);
    _lineasPanel->setContentsMargins(0, 0, 0, 0);
    _lineasPanel->setSpacing(0);
    scrollPanel->setWidget(contenedorPanel);
    vp->addWidget(scrollPanel, 1);
    auto* filaTotal = new QHBoxLayout;
    auto* etiquetaTotal = new QLabel(QStringLiteral("Total estimado:"));
    etiquetaTotal->setStyleSheet(QStringLiteral("color: %1; font-size: 15px;").arg(kGris.name()));
    _totalPanel = new QLabel;
    _totalPanel->setObjectName(QStringLiteral("totalCarrito"));
    _totalPanel->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    filaTotal->addWidget(etiquetaTotal);
    filaTotal->addStretch();
    filaTotal->addWidget(_totalPanel);
    vp->addLayout(filaTotal);
    auto* guardarAncho = botonPrimario(QStringLiteral("Guardar carrito en reservación"));
    guardarAncho->setObjectName(QStringLiteral("guardarCarritoAncho"));
    guardarAncho->setMaximumWidth(400);
    connect(guardarAncho, &QPushButton::clicked, this, [this] { cerrarCon(_lineas); });
    vp->addWidget(guardarAncho);
    _cuerpo->addWidget(_panel);

    _barra = new QWidget;
    _barra->setObjectName(QStringLiteral("barraPicker"));
    _barra->setAttribute(Qt::WA_StyledBackground, true);
    _barra->setStyleSheet(theme::hoja("#barraPicker { background: @superficie; border-top: 1px solid %1; }")
                              .arg(core::brand::neutralBorder.name()));
    auto* hb = new QHBoxLayout(_barra);
    hb->setContentsMargins(16, 10, 16, 10);
    _guardarAngosto = botonPrimario(QString());
    _guardarAngosto->setObjectName(QStringLiteral("guardarCarritoAngosto"));
    connect(_guardarAngosto, &QPushButton::clicked, this, [this] { cerrarCon(_lineas); });
    hb->addWidget(_guardarAngosto);
    v->addWidget(_barra);

    if (_s.catalogo) {
        // The model's pointers lead into the catalogue's list, so the refill on this signal is a
        // requirement and not just a visual update. The chips are rebuilt as well, since
        // categories may have been added, renamed or deactivated.
        connect(_s.catalogo, &CatalogoProvider::changed, this, [this] {
            reconstruirChips();
            refiltrar();
        });
    }
    // The first fill runs before the width is applied, so aplicarAncho already finds the lines and
    // the grid contents in place when it decides what to show.
    reconstruirChips();
    refiltrar();
    reconstruirLineas();
    aplicarAncho();
}

ReservacionCarritoPickerPage::~ReservacionCarritoPickerPage() = default;

// Reads the mode last set by aplicarAncho, not the current width, so it is right only after that
// method has run.
int ReservacionCarritoPickerPage::columnas() const {
    return _ancho ? 3 : 2;
}

int ReservacionCarritoPickerPage::productosMostrados() const {
    return _modelo->rowCount();
}

// Goes through the field, so the grid is refiltered by its textChanged signal; setting the text it
// already holds emits nothing and leaves the grid as it is.
void ReservacionCarritoPickerPage::setBusqueda(const QString& texto) {
    _busqueda->setText(texto);
}

// Recomputes the grid from the catalogue, the search text and _categoria, and must follow a change
// to any of the three. Without a catalogue the model is emptied, which shows the same message as a
// search with no matches.
void ReservacionCarritoPickerPage::refiltrar() {
    if (!_s.catalogo) {
        _modelo->setProductos({});
    } else {
        _modelo->setProductos(cr::filtrar(*_s.catalogo, _busqueda->text(), _categoria));
    }
    const bool vacio = _modelo->rowCount() == 0;
    _grid->setVisible(!vacio);
    _sinProductos->setVisible(vacio);
}

// Deletes the chips at once and creates them again with the current selection. It must therefore
// not be called directly from a chip's own click; the handlers below postpone it.
void ReservacionCarritoPickerPage::reconstruirChips() {
    while (QLayoutItem* item = _filaChips->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    auto* todos = chip(QStringLiteral("Todos"), !_categoria);
    todos->setObjectName(QStringLiteral("chipTodos"));
    connect(todos, &QPushButton::clicked, this, [this] {
        _categoria.reset();
        // The selection changes now, but the rebuild waits for the next turn of the event loop: it
        // deletes the very button whose clicked signal is still being delivered. With the page as
        // context, the call is dropped if the page is destroyed first.
        QTimer::singleShot(0, this, [this] {
            reconstruirChips();
            refiltrar();
        });
    });
    _filaChips->addWidget(todos);
    if (_s.catalogo) {
        for (const auto& c : _s.catalogo->categorias()) {
            if (!c.activo) {
                continue;
            }
            auto* b = chip(c.nombre, _categoria == c.idCategoria);
            b->setObjectName(QStringLiteral("chip_") + c.idCategoria);
            // Copied because c refers to an element of the catalogue's list, which may have
            // changed by the time the chip is clicked.
            const QString id = c.idCategoria;
            connect(b, &QPushButton::clicked, this, [this, id] {
                _categoria = id;
                QTimer::singleShot(0, this, [this] {
                    reconstruirChips();
                    refiltrar();
                });
            });
            _filaChips->addWidget(b);
        }
    }
    _filaChips->addStretch();
}

void ReservacionCarritoPickerPage::tocarProducto(int fila) {
    const domain::Producto* p = _modelo->producto(fila);
    if (p != nullptr) {
        agregarProducto(*p);
    }
}

// A plain product becomes a line immediately. One that needs choices is passed to
// configurarProducto, whose answer adds the line; without that service the tap does nothing.
void ReservacionCarritoPickerPage::agregarProducto(const domain::Producto& producto) {
    if (!cr::necesitaConfiguracion(producto)) {
        _lineas.push_back(cr::lineaPlana(producto));
        reconstruirLineas();
        return;
    }
    if (!_s.configurarProducto) {
        return;
    }
    // The answer may come after the page is gone, so the callback holds a guarded pointer that
    // turns null on destruction. The _cerrada check covers the time between closing and deletion,
    // when the page still exists but has already reported its lines. An empty answer adds nothing.
    QPointer<ReservacionCarritoPickerPage> yo(this);
    _s.configurarProducto(this, producto, [yo](std::optional<ConfiguracionPedido> c) {
        if (!yo || yo->_cerrada || !c) {
            return;
        }
        yo->_lineas.push_back(cr::lineaConfigurada(*c));
        yo->reconstruirLineas();
    });
}

// Empties the given layout and writes one row per line, for the side panel or, with tighter
// margins, for the compact list. It deletes the old rows immediately, buttons included, so calls
// that start from those buttons have to be deferred.
void ReservacionCarritoPickerPage::llenarLineas(QVBoxLayout* destino, bool compacto) {
    while (QLayoutItem* item = destino->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // Only the side panel explains an empty pre-order; the compact list is hidden in that case, so
    // it needs no message.
    if (_lineas.empty() && !compacto) {
        auto* vacio =
            new QLabel(QStringLiteral("Selecciona productos o un servicio para pre-cargar en esta reservación."));
        vacio->setObjectName(QStringLiteral("carritoVacio"));
        vacio->setWordWrap(true);
        vacio->setAlignment(Qt::AlignCenter);
        vacio->setStyleSheet(QStringLiteral("color: %1; font-size: 14px; padding: 30px 10px;").arg(kGris.name()));
        destino->addWidget(vacio);
        destino->addStretch();
        return;
    }
    const QString prefijo = compacto ? QStringLiteral("c") : QString();
    for (int i = 0; i < int(_lineas.size()); ++i) {
        const auto& l = _lineas[size_t(i)];
        auto* fila = new QWidget;
        fila->setObjectName(prefijo + QStringLiteral("linea_%1").arg(i));
        fila->setAttribute(Qt::WA_StyledBackground, true);
        // Selecting by name confines the border to the row; a rule without a selector would also
        // reach the labels and buttons inside it.
        fila->setStyleSheet(QStringLiteral("#%1 { border-bottom: 1px solid %2; }")
                                .arg(fila->objectName(), core::brand::neutralFill.name()));
        auto* h = new QHBoxLayout(fila);
        h->setContentsMargins(4, compacto ? 4 : 8, 4, compacto ? 4 : 8);
        auto* textos = new QVBoxLayout;
        textos->setSpacing(1);
        const QString nombre = cr::nombre(l);
        auto* n = new QLabel(nombre.isEmpty() ? QStringLiteral("Artículo") : nombre);
        n->setObjectName(QStringLiteral("nombreLinea"));
        n->setWordWrap(true);
        n->setFont(core::AppFonts::font(14, core::FontWeight::bold));
        textos->addWidget(n);
        const QString variante = cr::varianteNombre(l);
        if (!variante.isEmpty()) {
            auto* vl = new QLabel(variante);
            vl->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(kGris.name()));
            textos->addWidget(vl);
        }
        auto* st = new QLabel(core::formatMoney(cr::subtotal(l)));
        st->setObjectName(QStringLiteral("subtotalLinea"));
        st->setStyleSheet(QStringLiteral("color: %1; font-size: 13px; font-weight: 600;").arg(kMorado.name()));
        textos->addWidget(st);
        h->addLayout(textos, 1);
        const int q = cr::qty(l);
        // At a quantity of 1 the next press removes the line, so the button shows a bin instead of
        // a minus sign.
        auto* menos = q <= 1 ? pasoCantidad(QStringLiteral("menos"), "delete", kRojo)
                             : pasoCantidad(QStringLiteral("menos"), "remove", core::brand::text);
        auto* cantidad = new QLabel(QString::number(q));
        cantidad->setObjectName(QStringLiteral("qty"));
        cantidad->setMinimumWidth(28);
        cantidad->setAlignment(Qt::AlignCenter);
        cantidad->setFont(core::AppFonts::font(15, core::FontWeight::bold));
        auto* mas = pasoCantidad(QStringLiteral("mas"), "add", core::brand::text);
        connect(menos, &QToolButton::clicked, this, [this, i] {
            _lineas = cr::cambiarCantidad(_lineas, i, -1);
            QTimer::singleShot(0, this, &ReservacionCarritoPickerPage::reconstruirLineas);
        });
        connect(mas, &QToolButton::clicked, this, [this, i] {
            _lineas = cr::cambiarCantidad(_lineas, i, +1);
            QTimer::singleShot(0, this, &ReservacionCarritoPickerPage::reconstruirLineas);
        });
        h->addWidget(menos);
        h->addWidget(cantidad);
        h->addWidget(mas);
        destino->addWidget(fila);
    }
    destino->addStretch();
}

// Refreshes what depends on _lineas in one place. Both lists are filled whatever the width, so a
// resize between narrow and wide only has to switch visibility. An empty pre-order can still be
// saved, hence the different text on the narrow button.
void ReservacionCarritoPickerPage::reconstruirLineas() {
    const int piezas = cr::totalPiezas(_lineas);
    const double total = cr::totalEstimado(_lineas);
    _vaciar->setVisible(!_lineas.empty());
    _tituloPanel->setText(QStringLiteral("Carrito de reservación (%1)").arg(piezas));
    _totalPanel->setText(core::formatMoney(total));
    _guardarAngosto->setText(
        _lineas.empty() ? QStringLiteral("Continuar sin artículos")
                        : QStringLiteral("Guardar carrito (%1) · %2").arg(piezas).arg(core::formatMetaMoney(total)));
    llenarLineas(_lineasPanel, false);
    llenarLineas(_lineasCompactas, true);
    _compacta->setVisible(!_ancho && !_lineas.empty());
}

// Chooses between the two arrangements and then sizes the grid cells for the resulting columns. In
// the wide form, a viewport of 608 leaves 588 usable pixels and three cells of 196; in the narrow
// form, one of 500 leaves 480 and two cells of 240. The floor of 200 keeps the cells from
// shrinking to nothing before the grid has a real size.
void ReservacionCarritoPickerPage::aplicarAncho() {
    _ancho = width() >= 750;
    _panel->setVisible(_ancho);
    _barra->setVisible(!_ancho);
    _compacta->setVisible(!_ancho && !_lineas.empty());
    const int cols = columnas();
    // Room for the scroll bar, so the columns never wrap when it appears.
    const int util = std::max(200, _grid->viewport()->width() - 20);
    const QSize celda(util / cols, kAltoTile);
    // The check does more than save work: a new layout can show or hide the scroll bar, which
    // resizes the viewport and schedules this method again. Stopping when the cell is unchanged
    // lets that cycle settle.
    if (_grid->gridSize() != celda) {
        // Set before the layout runs, because the layout asks the delegate for its size.
        static_cast<TileDelegate*>(_delegado)->ancho = celda.width();
        _grid->setGridSize(celda);
        _grid->doItemsLayout();
    }
}

void ReservacionCarritoPickerPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    aplicarAncho();
}

// Watches two objects. A resize of the window stretches the page over it, which in turn reaches
// aplicarAncho through resizeEvent. A resize of the grid's viewport is handled on the next turn of
// the event loop, so the grid is not laid out again while it is still processing its own resize.
// Neither event is consumed.
bool ReservacionCarritoPickerPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
    } else if (watched == _grid->viewport() && event->type() == QEvent::Resize) {
        QTimer::singleShot(0, this, &ReservacionCarritoPickerPage::aplicarAncho);
    }
    return QWidget::eventFilter(watched, event);
}

// Escape acts like the back arrow and drops the edits; it arrives here when the focused child
// leaves the key unhandled.
void ReservacionCarritoPickerPage::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        cerrarCon(std::nullopt);
        return;
    }
    QWidget::keyPressEvent(event);
}

// The common exit for saving and cancelling: nullopt means that the caller should keep what it
// had, while an empty list is a real result, a pre-order without items. The flag makes a second
// call return at once, so the callback runs at most once.
void ReservacionCarritoPickerPage::cerrarCon(std::optional<cr::Lineas> resultado) {
    if (_cerrada) {
        return;
    }
    _cerrada = true;
    if (parentWidget() != nullptr) {
        // Stops the window from resizing a page that is closed but not yet deleted.
        parentWidget()->removeEventFilter(this);
    }
    // Moved into a local before closing, so that the callback no longer depends on the page. It
    // runs after close, which means the caller can open something else without this page on top.
    auto alTerminar = std::move(_alTerminar);
    close();
    if (alTerminar) {
        alTerminar(std::move(resultado));
    }
}

} // namespace korvel::ui
