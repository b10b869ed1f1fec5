/*
 * Shows the products of one catalogue view as a scrolling list, with a last row for adding
 * another. The model holds positions into the catalogue rather than products, the delegate paints
 * each row from them, and the list widget refills the model through refrescar(), which has to run
 * before there is anything to show. In quick price editing the delegate paints nothing, and real
 * row widgets are placed over the rows near the viewport as it scrolls. What is typed lives in a
 * per-product state map owned by the list widget, so a row widget can be dropped and rebuilt
 * without losing text. Saving a price and opening the form both go through the catalogue provider
 * by product id.
 */
#include "app/presentation/screens/catalogo/widgets/catalogo_productos_categoria_list.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_pintura.h"
#include "app/presentation/utils/al_terminar_futuro.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/pos/product_image_store.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

CatalogoProductosModel::CatalogoProductosModel(const CatalogoProvider* catalogo, QObject* parent)
    : QAbstractListModel(parent), _catalogo(catalogo) {}

// The position table is kept by address, not copied, so the caller's vector has to stay alive and
// in place while the model uses it; the list widget passes its own member for that reason. The
// change is wrapped in a full reset, which also makes the view drop its index widgets.
void CatalogoProductosModel::refrescar(std::vector<int> filas, const std::vector<int>* posiciones, bool edicionRapida) {
    beginResetModel();
    _filas = std::move(filas);
    _posiciones = posiciones;
    _edicionRapida = edicionRapida;
    endResetModel();
}

// One row more than there are products: with 3 products the rows are 0 to 3, and row 3 is the add
// card. A valid parent gets 0 because the list is flat.
int CatalogoProductosModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : productos() + 1;
}

// Goes through two levels: the row picks an entry of _filas, and that entry is the product's
// position in the catalogue. Nothing is range checked, so callers must pass a row below
// productos(), never the add row.
const domain::Producto& CatalogoProductosModel::producto(int fila) const {
    return _catalogo->productos()[static_cast<std::size_t>(_filas[static_cast<std::size_t>(fila)])];
}

// The table is indexed by catalogue position and holds a category position, with a negative value
// for no category. For example, if _filas[0] is 5 and the table holds 2 at 5, row 0 takes the name
// of category 2. A missing or too short table falls back to a lookup by category id.
QString CatalogoProductosModel::categoriaDe(int fila) const {
    const int posicion = _filas[static_cast<std::size_t>(fila)];
    if (_posiciones != nullptr && posicion < static_cast<int>(_posiciones->size())) {
        const int c = (*_posiciones)[static_cast<std::size_t>(posicion)];
        if (c >= 0) {
            return _catalogo->categorias()[static_cast<std::size_t>(c)].nombre;
        }
        return QStringLiteral("Sin categoría");
    }
    return _catalogo->getNombreCategoria(producto(fila).idCategoria).value_or(QStringLiteral("Sin categoría"));
}

// Linear scan over the shown rows; -1 means the product is not in the current view. Callers test
// for that or compare it with a range.
int CatalogoProductosModel::filaDe(const QString& idProducto) const {
    for (int i = 0; i < productos(); ++i) {
        if (producto(i).id == idProducto) {
            return i;
        }
    }
    return -1;
}

// The add row answers every role with an empty value. The delegate reads the product straight from
// the model, so these roles serve other readers such as accessibility tools.
QVariant CatalogoProductosModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= productos()) {
        return {};
    }
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) {
        return producto(index.row()).nombre;
    }
    if (role == Qt::UserRole) {
        return producto(index.row()).id;
    }
    return {};
}

CatalogoProductoDelegate::CatalogoProductoDelegate(ProductImageStore* imagenes, QObject* parent)
    : QStyledItemDelegate(parent), _imagenes(imagenes) {}

// The extra 8 pixels pay for the 4 that paint() trims above and below, so the card itself stays
// kAlto high. Quick editing rows depend on the product, while the add row gets no extra.
QSize CatalogoProductoDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* modelo = static_cast<const CatalogoProductosModel*>(index.model());
    if (modelo->esAgregar(index.row())) {
        return {option.rect.width(), kAlto};
    }
    if (modelo->edicionRapida()) {
        return {option.rect.width(), CatalogoProductoRow::altoPara(modelo->producto(index.row())) + 8};
    }
    return {option.rect.width(), kAlto + 8};
}

void CatalogoProductoDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* modelo = static_cast<const CatalogoProductosModel*>(index.model());
    if (modelo->esAgregar(index.row()) || modelo->edicionRapida()) {
        return; // widgets of their own
    }
    const auto& producto = modelo->producto(index.row());
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    // The 1 pixel trimmed at each side keeps the border stroke inside the row, and the 4 above and
    // below form the gap between cards.
    const QRectF caja = QRectF(option.rect).adjusted(1, 4, -1, -4);
    p->setPen(QPen(theme::color(producto.activo ? Rol::borde : Rol::peligroBorde), 1.0));
    p->setBrush(theme::color(producto.activo ? Rol::superficie : Rol::superficieApagada));
    p->drawRoundedRect(caja, 14, 14);
    const QRectF mini(caja.left() + 12, caja.center().y() - 26, 52, 52);
    const QString url = producto.imagenUrl.value_or(QString());
    // A null image goes in when the product has no URL or there is no image store.
    catalogo_pintura::miniatura(*p, mini, producto.nombre, producto.id,
                                url.isEmpty() || _imagenes == nullptr ? QImage() : _imagenes->imagen(url));

    const QFont precioFuente = core::AppFonts::font(16, core::FontWeight::bold);
    const QString precio = catalogo_lista::precioMostrado(producto);
    // The price is measured first because the name and subtitle only get what it leaves. With the
    // card from 1 to 401 and a price 60 wide, the right edge is 385, the text starts at 77 and
    // anchoTexto is 385 - 60 - 16 - 77 = 232.
    const double anchoPrecio = QFontMetricsF(precioFuente).horizontalAdvance(precio);
    const double derecha = caja.right() - 16;
    const double x = mini.right() + 12;
    const double anchoTexto = derecha - anchoPrecio - 16 - x;

    const QFont nombreFuente = core::AppFonts::font(15, core::FontWeight::semiBold);
    p->setFont(nombreFuente);
    p->setPen(theme::color(Rol::textoPrincipal));
    const QFontMetricsF m(nombreFuente);
    // A service gives up 80 pixels for its pill, though the name keeps a limit of at least 30.
    // With 232 available the limit is 152: a name 90 wide takes just 90, so the pill follows it
    // closely, and one 200 wide is elided to 152.
    const double reserva = producto.esServicio() ? 80 : 0;
    const double anchoNombre = std::min(m.horizontalAdvance(producto.nombre), std::max(30.0, anchoTexto - reserva));
    const QRectF lineaNombre(x, caja.top() + 14, anchoNombre, 22);
    p->drawText(lineaNombre, Qt::AlignLeft | Qt::AlignVCenter,
                m.elidedText(producto.nombre, Qt::ElideRight, anchoNombre));
    if (producto.esServicio()) {
        catalogo_pintura::pildora(*p, lineaNombre.right() + 8, lineaNombre.center().y(), QStringLiteral("Servicio"),
                                  theme::color(Rol::violetaTexto), theme::color(Rol::violetaSuave));
    }
    // Services are never painted as low on stock, whatever stockBajo() would say.
    const bool bajo = !producto.esServicio() && catalogo_lista::stockBajo(producto);
    const QFont sub = core::AppFonts::font(13, bajo ? core::FontWeight::semiBold : core::FontWeight::regular);
    p->setFont(sub);
    p->setPen(theme::color(bajo ? Rol::peligroFuerte : Rol::textoSecundario));
    p->drawText(QRectF(x, caja.top() + 38, anchoTexto, 20), Qt::AlignLeft | Qt::AlignVCenter,
                QFontMetricsF(sub).elidedText(catalogo_lista::subtituloFila(producto, modelo->categoriaDe(index.row())),
                                              Qt::ElideRight, anchoTexto));
    p->setFont(precioFuente);
    p->setPen(theme::color(Rol::textoPrincipal));
    // An active product has its 22 pixel price line centred, hence the 11. An inactive one moves
    // it up to leave room for the pill below.
    const double yPrecio = producto.activo ? caja.center().y() - 11 : caja.top() + 12;
    p->drawText(QRectF(derecha - anchoPrecio, yPrecio, anchoPrecio, 22), Qt::AlignRight | Qt::AlignVCenter, precio);
    if (!producto.activo) {
        const QFont f = core::AppFonts::font(11, core::FontWeight::bold);
        const double ancho = QFontMetricsF(f).horizontalAdvance(QStringLiteral("INACTIVO")) + 14;
        catalogo_pintura::pildora(*p, derecha - ancho, caja.top() + 46, QStringLiteral("INACTIVO"),
                                  theme::color(Rol::peligroTexto), theme::color(Rol::peligroSuave));
    }
    p->restore();
}

// Builds the fixed parts once; titles, counts, rows and the add card are left to refrescar(). The
// model borrows the catalogue pointer from _servicios, which this widget keeps as a member.
CatalogoProductosCategoriaList::CatalogoProductosCategoriaList(ProductoFormServicios servicios,
                                                               ProductImageStore* imagenes, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)) {
    setObjectName(QStringLiteral("CatalogoProductosCategoriaList"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 0);
    v->setSpacing(8);
    auto* cabecera = new QHBoxLayout;
    cabecera->setSpacing(10);
    _volver = new QPushButton(QStringLiteral("Categorías"));
    _volver->setObjectName(QStringLiteral("volverCategorias"));
    _volver->setIcon(core::MaterialIcon("arrow_back").icon(18, theme::color(Rol::primario)));
    _volver->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(_volver, theme::Estilo::botonDiscreto);
    connect(_volver, &QPushButton::clicked, this, &CatalogoProductosCategoriaList::volver);
    cabecera->addWidget(_volver);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloProductos"));
    _titulo->setFont(core::AppFonts::font(18, core::FontWeight::bold));
    _titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    // Ignoring the width hint stops a long title from forcing the header wider; the label takes
    // whatever the two buttons leave.
    _titulo->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textos->addWidget(_titulo);
    _conteo = new QLabel;
    _conteo->setObjectName(QStringLiteral("conteoProductos"));
    textos->addWidget(_conteo);
    cabecera->addLayout(textos, 1);
    _nuevo = new QPushButton;
    _nuevo->setObjectName(QStringLiteral("nuevoProducto"));
    _nuevo->setIcon(core::MaterialIcon("add").icon(18, theme::color(Rol::textoInverso)));
    _nuevo->setCursor(Qt::PointingHandCursor);
    _nuevo->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    theme::aplicarEstilo(_nuevo, theme::Estilo::botonPrimario);
    connect(_nuevo, &QPushButton::clicked, this, &CatalogoProductosCategoriaList::crearNuevo);
    cabecera->addWidget(_nuevo);
    v->addLayout(cabecera);
    _vacio = new QLabel;
    _vacio->setObjectName(QStringLiteral("sinProductos"));
    _vacio->setAlignment(Qt::AlignCenter);
    _vacio->setWordWrap(true);
    _vacio->setStyleSheet(theme::hoja("color: @textoSecundario; padding: 18px;"));
    v->addWidget(_vacio);
    _vista = new QListView;
    _vista->setObjectName(QStringLiteral("listaProductos"));
    _vista->setFrameShape(QFrame::NoFrame);
    _vista->setSelectionMode(QAbstractItemView::NoSelection);
    _vista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _vista->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    _modelo = new CatalogoProductosModel(_servicios.catalogo.get(), this);
    _delegado = new CatalogoProductoDelegate(imagenes, this);
    _vista->setModel(_modelo);
    _vista->setItemDelegate(_delegado);
    v->addWidget(_vista, 1);
    // The add row is skipped here because producto() has no entry for it.
    connect(_vista, &QListView::clicked, this, [this](const QModelIndex& i) {
        if (!_modelo->esAgregar(i.row())) {
            abrirProducto(_modelo->producto(i.row()).id);
        }
    });
    // Each scroll step recalculates which rows need an editor, since only those near the viewport
    // have one.
    connect(_vista->verticalScrollBar(), &QScrollBar::valueChanged, this,
            &CatalogoProductosCategoriaList::colocarEditores);
    // Pictures may arrive after a row was painted, so the viewport is repainted when the store
    // announces one.
    if (imagenes != nullptr) {
        connect(imagenes, &ProductImageStore::imagenLista, _vista->viewport(), qOverload<>(&QWidget::update));
    }
}

// The order matters: the positions are copied into the member before the model takes its address,
// and the editor map is emptied before the reset so it never holds pointers to released rows. The
// state map is left alone, which is how typed prices survive a refresh.
void CatalogoProductosCategoriaList::refrescar(const std::vector<int>& posiciones, const catalogo_lista::Vista& vista,
                                               bool edicionRapida, bool mostrarVolver) {
    _vistaActual = vista;
    _posiciones = posiciones;
    const auto& catalogo = *_servicios.catalogo;
    auto filas = catalogo_lista::productosDeVista(catalogo, _posiciones, vista);
    const int cuantos = static_cast<int>(filas.size());
    _editores.clear(); // the reset releases every row widget
    // Uniform sizes let the view measure one row and reuse the result, which quick editing rules
    // out because row heights vary by product.
    _vista->setUniformItemSizes(!edicionRapida);
    _modelo->refrescar(std::move(filas), &_posiciones, edicionRapida);
    _volver->setVisible(mostrarVolver);
    _titulo->setText(catalogo_lista::tituloProductos(catalogo, vista));
    _conteo->setText(catalogo_lista::lineaConteo(cuantos, edicionRapida));
    _conteo->setStyleSheet(edicionRapida ? theme::hoja("color: @info; font-weight: 600;")
                                         : theme::hoja("color: @textoSecundario;"));
    _nuevo->setText(vista.tipo == catalogo_lista::kServicio ? QStringLiteral("Nuevo servicio")
                                                            : QStringLiteral("Nuevo producto"));
    // Only the notice is toggled; the list stays visible so that the add card can still be reached
    // when there are no products.
    _vacio->setVisible(cuantos == 0);
    _vacio->setText(catalogo_lista::textoSinProductos(vista));
    _agregar = new GhostAddCard(
        catalogo_lista::textoAgregar(catalogo, vista), [this] { crearNuevo(); },
        theme::color(Rol::superficieTenue, 178));
    _agregar->setObjectName(QStringLiteral("agregarProducto"));
    // The view owns the card and drops it on a model reset, so a new one is made on every refresh.
    // The index after the last product is the add row.
    _vista->setIndexWidget(_modelo->index(_modelo->productos()), _agregar);
    colocarEditores();
}

// Keeps row widgets only for the visible rows and two on either side, dropping the ones that left
// and creating the missing ones. Running it again without scrolling changes nothing, so it can be
// called freely from the scroll bar and from refrescar().
void CatalogoProductosCategoriaList::colocarEditores() {
    if (!_modelo->edicionRapida() || _modelo->productos() == 0) {
        return;
    }
    const QRect visible = _vista->viewport()->rect();
    // The small offsets move the probe points inside the viewport edges. A point over no row gives
    // -1, which the next checks replace with the first or last product; landing on the add row
    // also ends at the last product.
    int primera = _vista->indexAt(visible.topLeft() + QPoint(4, 1)).row();
    int ultima = _vista->indexAt(visible.bottomLeft() + QPoint(4, -1)).row();
    if (primera < 0) {
        primera = 0;
    }
    if (ultima < 0 || ultima >= _modelo->productos()) {
        ultima = _modelo->productos() - 1;
    }
    // A little around what shows, so a short scroll finds its rows ready.
    primera = std::max(0, primera - 2);
    // Both ends are clamped to real products: with 10 products and rows 5 to 9 showing, the range
    // becomes 3 to 9.
    ultima = std::min(_modelo->productos() - 1, ultima + 2);
    for (auto it = _editores.begin(); it != _editores.end();) {
        const int fila = _modelo->filaDe(it->first);
        if (fila < primera || fila > ultima) {
            // Setting a null widget makes the view delete the old one, so its map entry has to go
            // in the same step.
            _vista->setIndexWidget(_modelo->index(fila), nullptr);
            it = _editores.erase(it);
        } else {
            ++it;
        }
    }
    for (int fila = primera; fila <= ultima; ++fila) {
        const auto& producto = _modelo->producto(fila);
        // Rows that already have a widget are left untouched, which keeps the focus and cursor of
        // a field being typed in.
        if (_editores.count(producto.id) > 0) {
            continue;
        }
        // An existing state is reused, bringing back earlier typing when a row scrolls into view
        // again. The row widget keeps the address of this entry, so the entry must stay in place
        // for as long as the widget exists.
        auto [it, nuevo] = _estados.try_emplace(producto.id);
        auto& estado = it->second;
        // This has to compare against the product stored last time, so it comes before the state
        // takes the new one. Texts are rebuilt only for a new entry or when the stored ones no
        // longer hold for the current product.
        if (nuevo || !TextosPrecioRapido::sigueValido(estado.producto, producto)) {
            estado.textos = TextosPrecioRapido::de(producto);
        }
        estado.producto = producto;
        auto* fila_ = new CatalogoProductoRow(&estado, _modelo->categoriaDe(fila));
        connect(fila_, &CatalogoProductoRow::guardarPedido, this, &CatalogoProductosCategoriaList::guardarPrecioRapido);
        connect(fila_, &CatalogoProductoRow::tocada, this, &CatalogoProductosCategoriaList::abrirProducto);
        _vista->setIndexWidget(_modelo->index(fila), fila_);
        _editores[producto.id] = fila_;
    }
}

// Gives the row's rectangle in viewport coordinates, or a null one if the product is not in the
// view.
QRect CatalogoProductosCategoriaList::rectDe(const QString& idProducto) const {
    const int fila = _modelo->filaDe(idProducto);
    return fila >= 0 ? _vista->visualRect(_modelo->index(fila)) : QRect();
}

// Returns null for a product without a row widget at the moment, such as one scrolled far away, so
// callers have to check.
CatalogoProductoRow* CatalogoProductosCategoriaList::filaRapida(const QString& idProducto) const {
    const auto it = _editores.find(idProducto);
    return it != _editores.end() ? it->second : nullptr;
}

// The busy flag sits in the state rather than in the widget, so a second press is ignored even if
// the row was rebuilt while the save was running.
void CatalogoProductosCategoriaList::guardarPrecioRapido(const QString& idProducto) {
    const auto it = _estados.find(idProducto);
    if (it == _estados.end() || it->second.guardando) {
        return;
    }
    auto& estado = it->second;
    estado.guardando = true;
    if (auto* fila = filaRapida(idProducto)) {
        fila->actualizarEstado();
    }
    const auto precios = precio_rapido::construir(estado.producto, estado.textos);
    // Copied now because a refresh can replace the stored product before the save finishes.
    const QString nombre = estado.producto.nombre;
    alTerminarFuturo(
        this,
        _servicios.catalogo->actualizarPreciosRapido(estado.producto, precios.base, precios.paquetes,
                                                     precios.variantes),
        [this, idProducto, nombre](const std::optional<QString>& error) {
            // State and row are looked up again by id, since scrolling or a refresh may have
            // removed or replaced the row widget meanwhile.
            auto& e = _estados[idProducto];
            e.guardando = false;
            if (error) {
                SnackBar::show(this, QStringLiteral("Error al actualizar precio: ") + *error, SnackBar::Kind::error);
            } else {
                // The edited mark is cleared only on success; after an error the typed texts stay
                // as they are and can be saved again.
                e.textos.editado = false;
                SnackBar::show(this, QStringLiteral("Precio actualizado: ") + nombre, SnackBar::Kind::success, 2000);
            }
            if (auto* fila = filaRapida(idProducto)) {
                fila->actualizarEstado();
            }
        });
}

// Reads the product from the catalogue by id at the time of the tap and does nothing if it is no
// longer there.
void CatalogoProductosCategoriaList::abrirProducto(const QString& idProducto) {
    const auto* producto = _servicios.catalogo->productoPorId(idProducto);
    if (producto == nullptr) {
        return;
    }
    ProductoFormArgs args;
    args.producto = *producto;
    args.tipoInicial = producto->tipoProducto;
    // The form's callback may run after this list is gone; the guarded pointer is then null and
    // the result is dropped.
    QPointer<CatalogoProductosCategoriaList> yo(this);
    ProductoFormScreen::abrir(this, _servicios, args, [yo](bool guardado) {
        if (yo) {
            yo->alTerminarFormulario(guardado);
        }
    });
}

void CatalogoProductosCategoriaList::crearNuevo() {
    ProductoFormArgs args;
    // Any view other than the services one starts the form as a physical product.
    args.tipoInicial =
        _vistaActual.tipo == catalogo_lista::kServicio ? catalogo_lista::kServicio : catalogo_lista::kFisico;
    args.categoria = catalogo_lista::categoriaParaNuevo(_vistaActual);
    QPointer<CatalogoProductosCategoriaList> yo(this);
    ProductoFormScreen::abrir(this, _servicios, args, [yo](bool guardado) {
        if (yo) {
            yo->alTerminarFormulario(guardado);
        }
    });
}

// Reloads the catalogue only after a real save and with a business id at hand. The result of the
// load is discarded, and the rows are not rebuilt here; that takes a call to refrescar().
void CatalogoProductosCategoriaList::alTerminarFormulario(bool guardado) {
    const QString negocio = _servicios.idNegocio();
    if (guardado && !negocio.isEmpty()) {
        (void)_servicios.catalogo->cargarCatalogo(negocio);
    }
}

} // namespace korvel::ui
