/*
 * Draws a searchable check list of categories and their products, and turns taps into new
 * selections. The tree builds an index from the catalogue and one card per index group; cards and
 * their row painters hold references into that index, so they must be destroyed before it is
 * replaced. A tap travels up to the tree as a signal; the tree computes a new selection, re-marks
 * the cards and only then announces it. Search text and folding take a second path, which decides
 * what each card shows. The row painters read the selected ids through a pointer to one set kept
 * by the tree.
 */
#include "app/presentation/screens/precios_programados/arbol_seleccion_productos.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

// `lado` is the side of the painted square. The widget itself is at least 32 pixels, so a 22 box
// still gets a 32 by 32 tap area. A click doesn't change the mark by itself: it moves only when
// setMarca is called.
CajaMarca::CajaMarca(int lado, QWidget* parent) : QAbstractButton(parent), _lado(lado) {
    setCursor(Qt::PointingHandCursor);
    setFixedSize(std::max(lado, 32), std::max(lado, 32));
}

void CajaMarca::setMarca(MarcaCategoria marca) {
    if (_marca != marca) {
        _marca = marca;
        update();
    }
}

QSize CajaMarca::sizeHint() const {
    return {std::max(_lado, 32), std::max(_lado, 32)};
}

namespace {

// The box at `caja`: blue with a check or a minus, or white with a grey border.
void pintarCaja(QPainter& p, const QRectF& caja, MarcaCategoria marca) {
    p.setRenderHint(QPainter::Antialiasing);
    const bool llena = marca != MarcaCategoria::ninguna;
    p.setPen(llena ? QPen(theme::color(Rol::primarioClaro), 1.5) : QPen(theme::color(Rol::bordeFuerte), 1.5));
    p.setBrush(llena ? theme::color(Rol::primarioClaro) : theme::color(Rol::superficie));
    // Half of the 1.5 pen is taken off each side, so the border stays inside `caja`.
    p.drawRoundedRect(caja.adjusted(0.75, 0.75, -0.75, -0.75), 5, 5);
    if (!llena) {
        return;
    }
    // Stroke and points scale with the box: at 18 pixels the pen is 2 wide and the check runs from
    // (4.5, 9.36) through (7.74, 12.6) to (13.68, 5.76), measured from the box's top left.
    QPen trazo(theme::color(Rol::textoInverso), caja.width() / 9.0);
    trazo.setCapStyle(Qt::RoundCap);
    trazo.setJoinStyle(Qt::RoundJoin);
    p.setPen(trazo);
    p.setBrush(Qt::NoBrush);
    const double w = caja.width();
    if (marca == MarcaCategoria::parcial) {
        p.drawLine(QPointF(caja.left() + w * 0.28, caja.center().y()),
                   QPointF(caja.right() - w * 0.28, caja.center().y()));
        return;
    }
    QPainterPath check;
    check.moveTo(caja.left() + w * 0.25, caja.top() + w * 0.52);
    check.lineTo(caja.left() + w * 0.43, caja.top() + w * 0.70);
    check.lineTo(caja.left() + w * 0.76, caja.top() + w * 0.32);
    p.drawPath(check);
}

} // namespace

void CajaMarca::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF caja((width() - _lado) / 2.0, (height() - _lado) / 2.0, _lado, _lado);
    pintarCaja(p, caja, _marca);
}

FilasProductosArbol::FilasProductosArbol(const IndiceArbol::Grupo& grupo, QWidget* parent)
    : QWidget(parent), _grupo(grupo) {
    setObjectName(QStringLiteral("filasProductos"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

// Takes positions in the group's product list, in drawing order, and fixes the height to match: 3
// rows give 120 pixels. The card reads that height, so this must run before it sizes itself. An
// unchanged list returns early and spares a layout pass.
void FilasProductosArbol::setVisibles(std::vector<int> visibles) {
    if (visibles == _visibles) {
        return;
    }
    _visibles = std::move(visibles);
    setFixedHeight(static_cast<int>(_visibles.size()) * kAltoFila);
    update();
}

// Stores only the address, so the set must stay alive and in place while the rows can paint. It
// repaints even for the same pointer, because the tree refills that set with new contents. Null
// paints the rows unmarked.
void FilasProductosArbol::setSeleccion(const QSet<QString>* seleccion) {
    _seleccion = seleccion;
    update();
}

// A product the search has left out gives the empty rectangle. The result is in this widget's
// coordinates: the third visible row starts at y 80.
QRect FilasProductosArbol::filaDe(const QString& idProducto) const {
    for (std::size_t i = 0; i < _visibles.size(); ++i) {
        if (_grupo.productos[static_cast<std::size_t>(_visibles[i])].id == idProducto) {
            return {0, static_cast<int>(i) * kAltoFila, width(), kAltoFila};
        }
    }
    return {};
}

QSize FilasProductosArbol::sizeHint() const {
    return {300, static_cast<int>(_visibles.size()) * kAltoFila};
}

void FilasProductosArbol::paintEvent(QPaintEvent* event) {
    QPainter p(this);
    const QRect zona = event->rect();
    // Only rows touching the exposed area are painted: from y 100 to 170 that is rows 2 to 4. With
    // no visible rows `ultima` is -1 and the loop doesn't run.
    const int primera = std::max(0, zona.top() / kAltoFila);
    const int ultima = std::min(static_cast<int>(_visibles.size()) - 1, zona.bottom() / kAltoFila);
    const QFont normal = core::AppFonts::font(13, core::FontWeight::regular);
    const QFont negrita = core::AppFonts::font(13, core::FontWeight::bold);
    const QFont precio = core::AppFonts::font(13, core::FontWeight::semiBold);
    for (int i = primera; i <= ultima; ++i) {
        const IndiceArbol::Item& item =
            _grupo.productos[static_cast<std::size_t>(_visibles[static_cast<std::size_t>(i)])];
        const bool marcado = _seleccion != nullptr && _seleccion->contains(item.id);
        const int y = i * kAltoFila;
        pintarCaja(p, QRectF(28, y + (kAltoFila - 18) / 2.0, 18, 18),
                   marcado ? MarcaCategoria::completa : MarcaCategoria::ninguna);
        // The price is measured first and the name gets what is left, elided at its end. At width
        // 300 with a 50 pixel price, the name spans 56 to 226 and the price starts at 238.
        const QString textoPrecio = core::formatPlainMoney(item.precioBase);
        p.setFont(precio);
        const int anchoPrecio = p.fontMetrics().horizontalAdvance(textoPrecio);
        p.setPen(theme::color(Rol::textoSecundario));
        p.drawText(QRect(width() - anchoPrecio - 12, y, anchoPrecio, kAltoFila), Qt::AlignVCenter | Qt::AlignRight,
                   textoPrecio);
        p.setFont(marcado ? negrita : normal);
        p.setPen(theme::color(marcado ? Rol::textoPrincipal : Rol::textoFuerte));
        const QRect nombre(56, y, std::max(0, width() - anchoPrecio - 80), kAltoFila);
        p.drawText(nombre, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(item.nombre, Qt::ElideRight, nombre.width()));
    }
}

void FilasProductosArbol::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        return;
    }
    // The rows share one widget, so the tapped product is found by division: y 85 falls in row 2,
    // and _visibles turns that into a position in the group.
    const int fila = static_cast<int>(event->position().y()) / kAltoFila;
    if (fila >= 0 && fila < static_cast<int>(_visibles.size())) {
        emit tocado(_grupo.productos[static_cast<std::size_t>(_visibles[static_cast<std::size_t>(fila)])].id);
    }
}

TarjetaCategoriaArbol::TarjetaCategoriaArbol(const IndiceArbol::Grupo& grupo, QWidget* parent)
    : QWidget(parent), _grupo(grupo) {
    setObjectName(QStringLiteral("tarjetaCategoria"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    _caja = new CajaMarca(22, this);
    _caja->setObjectName(QStringLiteral("cajaCategoria"));
    _caja->move(8, (kAltoCabecera - _caja->height()) / 2);
    _filas = new FilasProductosArbol(grupo, this);
    // Hidden explicitly; otherwise the rows would appear together with the card when it is first
    // shown, while _conFilas is still false.
    _filas->hide();
    ajustarAlto();
}

QSize TarjetaCategoriaArbol::sizeHint() const {
    return {320, height()};
}

// Open with 3 rows, the card is 58 + 1 + 120 + 6 = 185 pixels: header, separator, rows and bottom
// margin. Closed, it is 58. _conFilas and the rows' height must be up to date before the call.
void TarjetaCategoriaArbol::ajustarAlto() {
    const int alto = kAltoCabecera + (_conFilas ? 1 + _filas->height() + 6 : 0);
    if (alto != height() || minimumHeight() != alto) {
        setFixedHeight(alto);
    }
}

// The card has no layout, so the rows must follow its width here. The 1 pixel inset leaves the
// side borders visible.
void TarjetaCategoriaArbol::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _filas->setGeometry(1, kAltoCabecera + 1, width() - 2, _filas->height());
}

// Order matters: setVisibles fixes the rows' height, which the geometry and ajustarAlto then use,
// and _conFilas is updated before the card is measured. An open category with no matching products
// gets no rows area but still shows the open chevron. While closed, the rows keep their old list
// until the next opening replaces it.
void TarjetaCategoriaArbol::mostrar(const IndiceArbol::Vista& vista, bool abierta, const QSet<QString>& productos) {
    const bool conFilas = abierta && !vista.productos.empty();
    if (conFilas) {
        _filas->setVisibles(vista.productos);
        _filas->setGeometry(1, kAltoCabecera + 1, width() - 2, _filas->height());
    }
    if (conFilas != _conFilas) {
        _filas->setVisible(conFilas);
    }
    if (conFilas != _conFilas || abierta != _abierta) {
        _conFilas = conFilas;
        _abierta = abierta;
        update();
    }
    ajustarAlto();
    marcar(productos);
}

// Counts over the category's whole id list, not just the rows a search leaves, so filtering
// doesn't alter the status: 1 of 3 selected stays partial even if one row shows. `productos` must
// outlive the call, because the rows keep its address.
void TarjetaCategoriaArbol::marcar(const QSet<QString>& productos) {
    const int k = seleccionadosDe(_grupo.ids, productos);
    const MarcaCategoria marca = marcaCategoria(_grupo.ids, productos);
    _caja->setMarca(marca);
    QString linea = lineaEstadoCategoria(marca, k, static_cast<int>(_grupo.ids.size()));
    const bool marcada = marca != MarcaCategoria::ninguna;
    if (linea != _linea || marcada != _marcada) {
        _linea = std::move(linea);
        _marcada = marcada;
        update(0, 0, width(), kAltoCabecera);
    }
    _filas->setSeleccion(&productos);
}

void TarjetaCategoriaArbol::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(theme::color(_marcada ? Rol::primarioClaro : Rol::borde), 1));
    p.setBrush(theme::color(Rol::superficie));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    const int x = 48;
    const int ancho = std::max(0, width() - x - 44);
    p.setFont(core::AppFonts::font(14, core::FontWeight::bold));
    p.setPen(theme::color(Rol::textoPrincipal));
    p.drawText(QRect(x, 9, ancho, 22), Qt::AlignLeft | Qt::AlignVCenter,
               p.fontMetrics().elidedText(_grupo.nombre, Qt::ElideRight, ancho));
    p.setFont(core::AppFonts::font(12, core::FontWeight::medium));
    p.setPen(theme::color(_marcada ? Rol::primarioClaro : Rol::textoSecundario));
    p.drawText(QRect(x, 31, ancho, 18), Qt::AlignLeft | Qt::AlignVCenter, _linea);
    (_abierta ? core::MaterialIcon("expand_less") : core::MaterialIcon("expand_more"))
        .paint(p, QRectF(width() - 38, (kAltoCabecera - 24) / 2.0, 24, 24), theme::color(Rol::textoSecundario));
    if (_conFilas) {
        p.setPen(QPen(theme::color(Rol::borde), 1));
        p.drawLine(QPointF(1, kAltoCabecera + 0.5), QPointF(width() - 1, kAltoCabecera + 0.5));
    }
}

void TarjetaCategoriaArbol::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && event->position().y() < kAltoCabecera) {
        emit alternarApertura();
    }
}

ArbolSeleccionProductos::ArbolSeleccionProductos(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("ArbolSeleccionProductos"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("busquedaArbol"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto o categoría..."));
    _busqueda->setClearButtonEnabled(true);
    _busqueda->setMinimumHeight(44);
    _busqueda->addAction(core::MaterialIcon("search").icon(20, theme::color(Rol::textoSecundario)),
                         QLineEdit::LeadingPosition);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    v->addWidget(_busqueda);
    _sinProductos = etiquetaFormulario(QStringLiteral("No hay productos registrados en el catálogo."), 13,
                                       core::FontWeight::medium, Rol::textoSecundario, QStringLiteral("sinProductos"));
    v->addWidget(_sinProductos);
    _lista = new QWidget;
    _columna = new QVBoxLayout(_lista);
    _columna->setContentsMargins(0, 0, 0, 0);
    _columna->setSpacing(10);
    v->addWidget(_lista);
    connect(_busqueda, &QLineEdit::textChanged, this, &ArbolSeleccionProductos::aplicarFiltro);
    // Starts in the empty state through the same path as a real catalogue. It comes last because
    // setCatalogo uses the widgets created above.
    setCatalogo({}, {});
}

// Keeps the search text and the selection, which aplicarFiltro applies to the new cards. It must
// not run inside a card's signal, for example from a slot on seleccionCambiada after a tap, since
// it deletes the card that is emitting.
void ArbolSeleccionProductos::setCatalogo(const std::vector<domain::Categoria>& categorias,
                                          const std::vector<domain::Producto>& productos) {
    // Deleted at once and before _indice is replaced, because the cards refer to its groups.
    // Deleting a widget also takes it out of its layout.
    for (TarjetaCategoriaArbol* t : _tarjetas) {
        delete t;
    }
    _tarjetas.clear();
    _indice = IndiceArbol(categorias, productos);
    _abiertas.clear();
    if (!_indice.grupos().empty()) {
        _abiertas.insert(_indice.grupos().front().idCategoria);
    }
    _tarjetas.reserve(_indice.grupos().size());
    for (const IndiceArbol::Grupo& g : _indice.grupos()) {
        auto* t = new TarjetaCategoriaArbol(g);
        const QString id = g.idCategoria;
        connect(t->caja(), &CajaMarca::clicked, this, [this, t] {
            Haptics::light();
            cambiar(alternarCategoria(_seleccion, t->grupo().idCategoria, t->grupo().ids));
        });
        // Folding goes through the filter, since an opened card needs the rows the current search
        // leaves. During a search the shown cards are open anyway, so a tap here only takes effect
        // once the field is cleared.
        connect(t, &TarjetaCategoriaArbol::alternarApertura, this, [this, id] {
            if (_abiertas.contains(id)) {
                _abiertas.remove(id);
            } else {
                _abiertas.insert(id);
            }
            aplicarFiltro();
        });
        connect(t->filas(), &FilasProductosArbol::tocado, this, [this, t](const QString& idProducto) {
            Haptics::light();
            cambiar(alternarProducto(_seleccion, idProducto, t->grupo().idCategoria, t->grupo().ids));
        });
        _columna->addWidget(t);
        _tarjetas.push_back(t);
    }
    _sinProductos->setVisible(_indice.vacio());
    _lista->setVisible(!_indice.vacio());
    aplicarFiltro();
}

// Emits nothing, so an owner can push its own state without getting it back as a change.
void ArbolSeleccionProductos::setSeleccion(const SeleccionArbol& seleccion) {
    _seleccion = seleccion;
    remarcar();
}

TarjetaCategoriaArbol* ArbolSeleccionProductos::tarjeta(const QString& idCategoria) const {
    for (TarjetaCategoriaArbol* t : _tarjetas) {
        if (t->grupo().idCategoria == idCategoria) {
            return t;
        }
    }
    return nullptr;
}

// Views and cards follow the same group order, so index i pairs them. A search opens the cards it
// shows without touching _abiertas, so clearing the field brings back the earlier folding. A card
// left out is hidden and gets no new view until it matches again.
void ArbolSeleccionProductos::aplicarFiltro() {
    const QString consulta = _busqueda->text();
    const bool buscando = !consulta.trimmed().isEmpty();
    const std::vector<IndiceArbol::Vista> vistas = _indice.filtrar(consulta);
    _marcados = QSet<QString>(_seleccion.idsProductos.cbegin(), _seleccion.idsProductos.cend());
    for (std::size_t i = 0; i < _tarjetas.size(); ++i) {
        TarjetaCategoriaArbol* t = _tarjetas[i];
        const bool abierta = buscando || _abiertas.contains(t->grupo().idCategoria);
        if (vistas[i].visible) {
            t->mostrar(vistas[i], abierta, _marcados);
        }
        t->setVisible(vistas[i].visible);
    }
}

// The shorter path for a changed selection: marks are refreshed, hidden cards included, with no
// filtering and no change of height. Refilling the member keeps the rows' pointer valid.
void ArbolSeleccionProductos::remarcar() {
    _marcados = QSet<QString>(_seleccion.idsProductos.cbegin(), _seleccion.idsProductos.cend());
    for (TarjetaCategoriaArbol* t : _tarjetas) {
        t->marcar(_marcados);
    }
}

// Stores and re-marks before emitting, so a slot that reads seleccion() or a card's status sees
// the new state.
void ArbolSeleccionProductos::cambiar(const SeleccionArbol& nueva) {
    _seleccion = nueva;
    remarcar();
    emit seleccionCambiada(_seleccion);
}

} // namespace korvel::ui
