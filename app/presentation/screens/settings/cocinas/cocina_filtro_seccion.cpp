/*
 * Shows and edits a station's menu filter as a searchable tree drawn in a flat list. Nearly every
 * change follows one path: a click or keystroke alters `_filtro`, `_query` or the catalogue, then
 * rehacer computes the groups, the list of products without ticket, the rows and the header, and
 * emits cambio. Rows hold indexes into `_grupos` and the catalogue, so those must be set before
 * the model is rebuilt. Switches and edit icons are painted, not real widgets, so the delegate and
 * the list's mouse handling must use the same geometry.
 */
#include "app/presentation/screens/settings/cocinas/cocina_filtro_seccion.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/widgets/toggle_switch.h"

#include <QAbstractListModel>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using namespace cocina_filtro;
using theme::Rol;

namespace {

constexpr int kAltoCabecera = 48;
// Must differ from the header height, because the mouse handler tells products from headers by it.
constexpr int kAltoProducto = 66;
// This width and the next serve both painting and hit testing, so each target is drawn where it
// reacts.
constexpr int kAnchoInterruptor = 52;
constexpr int kAnchoEditar = 36;

// Open or closed is kept separately for browsing and searching: category 7 uses
// "cocina_cat_7_false" and "cocina_cat_7_true".
QString claveExpandido(const QString& idCategoria, bool buscando) {
    return QStringLiteral("cocina_cat_") + idCategoria + u'_' +
           (buscando ? QStringLiteral("true") : QStringLiteral("false"));
}

void pintarInterruptor(QPainter& p, const QRect& zona, bool encendido) {
    const QRectF pista(zona.center().x() - 20, zona.center().y() - 11, 40, 22);
    p.setPen(Qt::NoPen);
    p.setBrush(theme::color(encendido ? Rol::primarioClaro : Rol::bordeFuerte));
    p.drawRoundedRect(pista, 11, 11);
    p.setBrush(theme::color(Rol::superficie));
    // The knob is 18 wide with a margin of 2, so when on it starts 20 before the right end of the
    // 40-wide track.
    const qreal x = encendido ? pista.right() - 20 : pista.left() + 2;
    p.drawEllipse(QRectF(x, pista.top() + 2, 18, 18));
}

// A rounded badge with its text; returns its width.
int pintarInsignia(QPainter& p, int x, int centroY, const QString& texto, const QColor& fondo, const QColor& tinta) {
    QFont f = p.font();
    f.setPixelSize(11);
    f.setBold(true);
    p.setFont(f);
    // Seven pixels of padding on each side. pintarCabecera repeats this sum, and the font above,
    // to place badges from the right, so both places must change together.
    const int ancho = QFontMetrics(f).horizontalAdvance(texto) + 14;
    const QRect caja(x, centroY - 10, ancho, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(fondo);
    p.drawRoundedRect(caja, 10, 10);
    p.setPen(tinta);
    p.drawText(caja, Qt::AlignCenter, texto);
    return ancho;
}

} // namespace

// One entry per shown line of the tree.
class FilasFiltroModel : public QAbstractListModel {
public:
    // Holds indexes instead of pointers; they are valid only until `_grupos` or the catalogue
    // changes, after which rehacer must run.
    struct Fila {
        int grupo = 0;
        int producto = -1; // index into the catalogue's listed products; -1 for a header
    };

    FilasFiltroModel(CocinaFiltroSeccion* seccion) : QAbstractListModel(seccion), _s(seccion) {}

    // Flattens the groups into rows, with products only under open groups. With groups of 3 and 5
    // products and just the first open, there are 1 + 3 + 1 = 5 rows. The reset makes the view
    // drop its old indexes.
    void rehacer() {
        beginResetModel();
        _filas.clear();
        for (int g = 0; g < static_cast<int>(_s->_grupos.size()); ++g) {
            _filas.push_back({g, -1});
            if (_s->expandido(_s->_grupos[static_cast<std::size_t>(g)].categoria.idCategoria)) {
                for (int i : _s->_grupos[static_cast<std::size_t>(g)].productos) {
                    _filas.push_back({g, i});
                }
            }
        }
        endResetModel();
    }
    const Fila& fila(int r) const { return _filas[static_cast<std::size_t>(r)]; }
    int rowCount(const QModelIndex& padre = {}) const override {
        // A flat list has no children under a valid index.
        return padre.isValid() ? 0 : static_cast<int>(_filas.size());
    }
    QVariant data(const QModelIndex& index, int rol) const override {
        if (!index.isValid()) {
            return {};
        }
        const Fila& f = fila(index.row());
        const Grupo& g = _s->_grupos[static_cast<std::size_t>(f.grupo)];
        if (rol == Qt::DisplayRole || rol == Qt::AccessibleTextRole) {
            return f.producto < 0 ? g.categoria.nombre
                                  : _s->_catalogo.listados[static_cast<std::size_t>(f.producto)].nombre;
        }
        // The row height depends on its kind; the delegate's sizeHint and the mouse handler both
        // read it from here.
        if (rol == Qt::SizeHintRole) {
            return QSize(0, f.producto < 0 ? kAltoCabecera : kAltoProducto);
        }
        return {};
    }

private:
    CocinaFiltroSeccion* _s;
    std::vector<Fila> _filas;
};

// Paints each row from the section's current state and keeps none of its own, so a repaint is
// enough to show a changed text.
class DelegadoFiltroCocina : public QStyledItemDelegate {
public:
    DelegadoFiltroCocina(CocinaFiltroSeccion* s, FilasFiltroModel* m) : QStyledItemDelegate(s), _s(s), _m(m) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override {
        return index.data(Qt::SizeHintRole).toSize();
    }

    void paint(QPainter* p, const QStyleOptionViewItem& opcion, const QModelIndex& index) const override {
        // The helpers change pen, brush and font freely; save and restore keep that from leaking
        // into the next row.
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        const auto& f = _m->fila(index.row());
        const Grupo& g = _s->_grupos[static_cast<std::size_t>(f.grupo)];
        const QRect r = opcion.rect;
        p->fillRect(r, theme::color(f.producto < 0 ? Rol::superficieTenue : Rol::superficie));
        p->setPen(theme::color(Rol::borde));
        p->drawLine(r.bottomLeft(), r.bottomRight());
        // Same rectangle as ListaFiltroCocina::rectInterruptor; if one moves, the other must
        // follow.
        const QRect zonaInterruptor(r.right() - kAnchoInterruptor, r.top(), kAnchoInterruptor, r.height());
        if (f.producto < 0) {
            pintarCabecera(*p, r, g, zonaInterruptor);
        } else {
            pintarProducto(*p, r, g, _s->_catalogo.listados[static_cast<std::size_t>(f.producto)], zonaInterruptor);
        }
        p->restore();
    }

private:
    // Lays out from right to left: switch, count badge, warning badge, and the name in what is
    // left. `derecha` is the left edge of the last thing placed.
    void pintarCabecera(QPainter& p, const QRect& r, const Grupo& g, const QRect& zonaInterruptor) const {
        const bool abierto = _s->expandido(g.categoria.idCategoria);
        (abierto ? core::MaterialIcon("expand_more") : core::MaterialIcon("chevron_right"))
            .paint(p, QRectF(r.left() + 8, r.center().y() - 10, 20, 20), theme::color(Rol::textoApagado));
        int derecha = zonaInterruptor.left() - 6;
        const QString cuenta = QString::number(g.seleccionados) + u'/' + QString::number(g.productos.size());
        QFont f = p.font();
        // Same size and weight as in pintarInsignia, so the measured width matches the drawn one.
        f.setPixelSize(11);
        f.setBold(true);
        const int anchoCuenta = QFontMetrics(f).horizontalAdvance(cuenta) + 14;
        derecha -= anchoCuenta;
        pintarInsignia(p, derecha, r.center().y(), cuenta,
                       theme::color(g.seleccionados >= 1 ? Rol::primarioSuave : Rol::superficieApagada),
                       theme::color(g.seleccionados >= 1 ? Rol::primario : Rol::textoApagado));
        if (g.sinComanda > 0) {
            const QString sin = QString::number(g.sinComanda) + QStringLiteral(" sin comanda");
            const int ancho = QFontMetrics(f).horizontalAdvance(sin) + 14;
            // Leaves a gap of 6: with the count badge at 254 and a warning 100 wide, this one
            // starts at 148 and ends at 248.
            derecha -= ancho + 6;
            pintarInsignia(p, derecha, r.center().y(), sin, theme::color(Rol::avisoSuave),
                           theme::color(Rol::avisoTexto));
        }
        QFont nombre = p.font();
        nombre.setPixelSize(14);
        nombre.setBold(true);
        p.setFont(nombre);
        p.setPen(theme::color(Rol::textoPrincipal));
        // Starts 34 in, past the arrow, and the 40 taken off makes it end 6 pixels before the
        // leftmost badge.
        const QRect texto(r.left() + 34, r.top(), derecha - r.left() - 40, r.height());
        p.drawText(texto, Qt::AlignVCenter | Qt::AlignLeft,
                   QFontMetrics(nombre).elidedText(g.categoria.nombre, Qt::ElideRight, texto.width()));
        // One selected product is enough to show the group as on. alInterruptor uses the same
        // expression, so a click reverses what is seen.
        const bool encendido = !g.productos.empty() && (_s->_filtro.todoElMenu || g.seleccionados >= 1);
        pintarInterruptor(p, zonaInterruptor, encendido);
    }

    void pintarProducto(QPainter& p, const QRect& r, const Grupo&, const domain::Producto& producto,
                        const QRect& zonaInterruptor) const {
        // Matches ListaFiltroCocina::rectEditar, just left of the switch.
        const QRect zonaEditar(zonaInterruptor.left() - kAnchoEditar, r.top(), kAnchoEditar, r.height());
        const QString texto = _s->_filtro.textos.value(producto.id).trimmed();
        const int izquierda = r.left() + 34;
        const int ancho = zonaEditar.left() - izquierda - 4;
        QFont nombre = p.font();
        nombre.setPixelSize(13);
        nombre.setBold(true);
        p.setFont(nombre);
        p.setPen(theme::color(Rol::textoPrincipal));
        p.drawText(QRect(izquierda, r.top() + 4, ancho, 18), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(nombre).elidedText(producto.nombre, Qt::ElideRight, ancho));
        QFont linea = p.font();
        linea.setPixelSize(11);
        // The painter still has the bold font of the name, so bold is taken off before custom text
        // gets its medium weight.
        linea.setBold(false);
        if (!texto.isEmpty()) {
            linea.setWeight(QFont::DemiBold);
        }
        p.setFont(linea);
        p.setPen(theme::color(texto.isEmpty() ? Rol::textoApagado : Rol::info));
        // Shows the text kept for this station, or the catalogue name marked as default when that
        // text is blank.
        const QString comanda = QStringLiteral("Comanda aquí: ") +
                                (texto.isEmpty() ? QStringLiteral("Por defecto (") + producto.nombre + u')' : texto);
        p.drawText(QRect(izquierda, r.top() + 22, ancho, 16), Qt::AlignLeft | Qt::AlignVCenter,
                   QFontMetrics(linea).elidedText(comanda, Qt::ElideRight, ancho));
        int x = izquierda;
        // The centre of the 20-high chips, which then fill 40 to 60 of the 66-pixel row, below the
        // two text lines.
        const int y = r.top() + 50;
        // When this is false, marcas returns at least one entry, so a row has either the warning
        // or some chip.
        if (sinImprimir(_s->_catalogo, _s->_filtro, _s->_impresora, producto)) {
            pintarInsignia(p, x, y, QStringLiteral("Sin comanda asignada"), theme::color(Rol::avisoSuave),
                           theme::color(Rol::avisoTexto));
        } else {
            for (const Marca& m : marcas(_s->_catalogo, _s->_filtro, _s->_impresora, _s->_nombre, producto)) {
                const QString chip =
                    m.nombre + QStringLiteral(": ") +
                    (m.textoPersonalizado ? u'"' + *m.textoPersonalizado + u'"' : QStringLiteral("Por defecto"));
                // A chip starts only with at least 40 pixels left before the edit icon; the
                // remaining stations are not shown.
                if (x > zonaEditar.left() - 40) {
                    break;
                }
                x += pintarInsignia(p, x, y, chip,
                                    theme::color(m.esEstaCocina ? Rol::exitoRelleno : Rol::superficieApagada),
                                    theme::color(m.esEstaCocina ? Rol::exitoTexto : Rol::textoMedio)) +
                     6;
            }
        }
        core::MaterialIcon("edit").paint(p, QRectF(zonaEditar.center().x() - 9, zonaEditar.center().y() - 9, 18, 18),
                                         theme::color(texto.isEmpty() ? Rol::textoTenue : Rol::info));
        pintarInterruptor(p, zonaInterruptor, seleccionado(_s->_filtro, producto));
    }

    CocinaFiltroSeccion* _s;
    FilasFiltroModel* _m;
};

// visualRect gives viewport coordinates, the same ones the mouse event uses, so scrolling is
// already accounted for.
QRect ListaFiltroCocina::rectInterruptor(int fila) const {
    const QRect r = visualRect(model()->index(fila, 0));
    return QRect(r.right() - kAnchoInterruptor, r.top(), kAnchoInterruptor, r.height());
}

QRect ListaFiltroCocina::rectEditar(int fila) const {
    const QRect r = visualRect(model()->index(fila, 0));
    return QRect(r.right() - kAnchoInterruptor - kAnchoEditar, r.top(), kAnchoEditar, r.height());
}

// Turns a left click into one of three signals with the row number. The switch is tested first, so
// on a header it wins over opening the group; elsewhere a header opens or closes, while the body
// of a product row does nothing.
void ListaFiltroCocina::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() != Qt::LeftButton || !index.isValid()) {
        QListView::mouseReleaseEvent(event);
        return;
    }
    const int fila = index.row();
    const QPoint punto = event->position().toPoint();
    // The height from the model tells the kind of row without access to its rows.
    const bool esProducto = index.data(Qt::SizeHintRole).toSize().height() == kAltoProducto;
    if (rectInterruptor(fila).contains(punto)) {
        emit interruptor(fila);
    } else if (esProducto && rectEditar(fila).contains(punto)) {
        emit editar(fila);
    } else if (!esProducto) {
        emit cabecera(fila);
    }
    event->accept();
}

// Builds the widgets once, then fills them through rehacer, which needs all of them to exist and
// so comes last. The catalogue is still empty then; setCatalogo fills it later.
CocinaFiltroSeccion::CocinaFiltroSeccion(Filtro inicial, QWidget* parent)
    : QWidget(parent), _filtro(std::move(inicial)) {
    // Held as a callable member, so the dialog can be replaced without changing alEditar.
    pedirTexto = editarTextoComanda;
    setObjectName(QStringLiteral("CocinaFiltroSeccion"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    auto* titulo = new QLabel(QStringLiteral("PRODUCTOS Y CATEGORÍAS QUE PREPARA (FILTRO KDS)"), this);
    titulo->setStyleSheet(theme::hoja("font-size: 12px; font-weight: bold; color: @textoApagado;"));
    col->addWidget(titulo);

    _aviso = new QWidget(this);
    _aviso->setObjectName(QStringLiteral("avisoSinComanda"));
    theme::aplicarEstilo(_aviso, theme::Estilo::avisoAdvertencia);
    auto* avisoCol = new QVBoxLayout(_aviso);
    auto* avisoFila = new QHBoxLayout;
    auto* icono = new QLabel(_aviso);
    icono->setPixmap(core::MaterialIcon("warning_amber").pixmap(20, theme::color(Rol::avisoFuerte)));
    avisoFila->addWidget(icono);
    _avisoTexto = new QLabel(_aviso);
    _avisoTexto->setObjectName(QStringLiteral("avisoSinComandaTexto"));
    _avisoTexto->setWordWrap(true);
    _avisoTexto->setStyleSheet(theme::hoja("font-weight: bold; color: @avisoProfundo;"));
    avisoFila->addWidget(_avisoTexto, 1);
    auto* ocultar = new QToolButton(_aviso);
    ocultar->setObjectName(QStringLiteral("ocultarAviso"));
    ocultar->setToolTip(QStringLiteral("Ocultar aviso"));
    ocultar->setIcon(core::MaterialIcon("close").icon(18, theme::color(Rol::avisoTexto)));
    ocultar->setAutoRaise(true);
    connect(ocultar, &QToolButton::clicked, this, [this] {
        // Stays set through later rebuilds. Only the header is refreshed, because the filter did
        // not change and cambio is not due.
        _avisoOculto = true;
        refrescarCabecera();
    });
    avisoFila->addWidget(ocultar);
    avisoCol->addLayout(avisoFila);
    auto* explica = new QLabel(QStringLiteral("Si son bebidas, botellas o artículos que no requieren comanda de "
                                              "cocina, puedes ignorar este aviso o cerrarlo con la (X)."),
                               _aviso);
    explica->setWordWrap(true);
    explica->setStyleSheet(theme::hoja("font-size: 12px; color: @avisoTexto;"));
    avisoCol->addWidget(explica);
    _asignar = new QPushButton(QStringLiteral("Asignar también a esta cocina"), _aviso);
    _asignar->setObjectName(QStringLiteral("asignarSinComanda"));
    theme::aplicarEstilo(_asignar, theme::Estilo::botonSecundario);
    connect(_asignar, &QPushButton::clicked, this, [this] {
        // `_sinComanda` comes from the whole catalogue, so products hidden by a search are
        // assigned as well. rehacer then recomputes the list.
        asignarSinImprimir(_filtro, _catalogo, _sinComanda);
        rehacer();
    });
    avisoCol->addWidget(_asignar, 0, Qt::AlignLeft);
    col->addWidget(_aviso);

    _cajaTodo = new QWidget(this);
    _cajaTodo->setObjectName(QStringLiteral("cajaTodoElMenu"));
    // Lets a plain widget paint the background and border that refrescarCabecera sets by style
    // sheet.
    _cajaTodo->setAttribute(Qt::WA_StyledBackground, true);
    auto* todoFila = new QHBoxLayout(_cajaTodo);
    auto* todoIcono = new QLabel(_cajaTodo);
    todoIcono->setPixmap(core::MaterialIcon("restaurant_menu").pixmap(22, theme::color(Rol::primario)));
    todoFila->addWidget(todoIcono);
    auto* todoTextos = new QVBoxLayout;
    auto* todoTitulo = new QLabel(QStringLiteral("Seleccionar todo el menú"), _cajaTodo);
    todoTitulo->setStyleSheet(theme::hoja("font-weight: bold; color: @textoPrincipal;"));
    todoTextos->addWidget(todoTitulo);
    _subtituloTodo = new QLabel(_cajaTodo);
    _subtituloTodo->setObjectName(QStringLiteral("subtituloTodoElMenu"));
    _subtituloTodo->setWordWrap(true);
    todoTextos->addWidget(_subtituloTodo);
    todoFila->addLayout(todoTextos, 1);
    _todo = new ToggleSwitch(_cajaTodo);
    _todo->setObjectName(QStringLiteral("interruptorTodoElMenu"));
    _todo->setAccent(theme::color(Rol::primarioClaro));
    connect(_todo, &ToggleSwitch::clicked, this, [this](bool valor) {
        // The switch only reports the wish; rehacer sets it again from `_filtro`, which decides
        // what is shown.
        cambiarTodoElMenu(_filtro, _catalogo, valor);
        rehacer();
    });
    todoFila->addWidget(_todo);
    col->addWidget(_cajaTodo);

    _busqueda = new QLineEdit(this);
    _busqueda->setObjectName(QStringLiteral("busquedaFiltroCocina"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto en el catálogo..."));
    _busqueda->setClearButtonEnabled(true);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // agrupar compares against lower-case names and expects a trimmed query. Spaces alone give
        // an empty query, which counts as no search.
        _query = texto.trimmed().toLower();
        rehacer();
    });
    col->addWidget(_busqueda);

    _lista = new ListaFiltroCocina(this);
    _lista->setObjectName(QStringLiteral("listaFiltroCocina"));
    // Rows have two heights, so the view must ask for each one instead of reusing the first.
    _lista->setUniformItemSizes(false);
    _lista->setSelectionMode(QAbstractItemView::NoSelection);
    _lista->setFocusPolicy(Qt::NoFocus);
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setMinimumHeight(320);
    // The scroll value is then in pixels, so putting it back after a rebuild restores the same
    // view.
    _lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _modelo = new FilasFiltroModel(this);
    _lista->setModel(_modelo);
    _lista->setItemDelegate(new DelegadoFiltroCocina(this, _modelo));
    connect(_lista, &ListaFiltroCocina::interruptor, this, &CocinaFiltroSeccion::alInterruptor);
    connect(_lista, &ListaFiltroCocina::editar, this, &CocinaFiltroSeccion::alEditar);
    connect(_lista, &ListaFiltroCocina::cabecera, this, &CocinaFiltroSeccion::alCabecera);
    col->addWidget(_lista, 1);
    rehacer();
}

CocinaFiltroSeccion::~CocinaFiltroSeccion() = default;

void CocinaFiltroSeccion::setCatalogo(Catalogo catalogo, bool catalogoCargado) {
    // Between this line and rehacer the rows still index the old catalogue, so nothing may read
    // the model until then.
    _catalogo = std::move(catalogo);
    _catalogoCargado = catalogoCargado;
    rehacer();
}

void CocinaFiltroSeccion::setEstacion(bool interruptorImpresora, const QString& nombre) {
    // Equal values neither rebuild the list nor emit cambio, so a form may call this freely.
    if (_impresora == interruptorImpresora && _nombre == nombre) {
        return;
    }
    _impresora = interruptorImpresora;
    _nombre = nombre;
    rehacer();
}

// Groups nobody has touched are closed while browsing and open during a search, so that matches
// show at once.
bool CocinaFiltroSeccion::expandido(const QString& idCategoria) const {
    const bool buscando = !_query.isEmpty();
    return _expandidos.value(claveExpandido(idCategoria, buscando), buscando);
}

// Finds the header row of a category, or -1 when the search leaves the group out.
int CocinaFiltroSeccion::filaDeGrupo(const QString& idCategoria) const {
    for (int r = 0; r < _modelo->rowCount(); ++r) {
        const auto& f = _modelo->fila(r);
        if (f.producto < 0 && _grupos[static_cast<std::size_t>(f.grupo)].categoria.idCategoria == idCategoria) {
            return r;
        }
    }
    return -1;
}

// Gives -1 for a product that is not in a row now, be it unknown, filtered out by the search or
// inside a closed group.
int CocinaFiltroSeccion::filaDeProducto(const QString& idProducto) const {
    for (int r = 0; r < _modelo->rowCount(); ++r) {
        const auto& f = _modelo->fila(r);
        if (f.producto >= 0 && _catalogo.listados[static_cast<std::size_t>(f.producto)].id == idProducto) {
            return r;
        }
    }
    return -1;
}

// The order matters: the model reads `_grupos`, and the header reads `_sinComanda`. cambio comes
// last, so listeners find everything up to date; it is also sent when only the search changed.
void CocinaFiltroSeccion::rehacer() {
    _grupos = agrupar(_catalogo, _filtro, _impresora, _query);
    _sinComanda = sinComanda(_catalogo, _filtro, _impresora);
    _modelo->rehacer();
    refrescarCabecera();
    emit cambio();
}

void CocinaFiltroSeccion::refrescarCabecera() {
    _aviso->setVisible(!_sinComanda.empty() && !_avisoOculto);
    _avisoTexto->setText(avisoSinComanda(_catalogo, _sinComanda));
    // Offered only when this station delivers, as assigning would otherwise produce no ticket, and
    // not under the whole menu, since assigning switches that flag off.
    _asignar->setVisible(entrega(_catalogo, _impresora) && !_filtro.todoElMenu);
    _todo->setChecked(_filtro.todoElMenu);
    _subtituloTodo->setText(subtituloTodoElMenu(_catalogo, _filtro, _catalogoCargado));
    _subtituloTodo->setStyleSheet(_filtro.todoElMenu ? theme::hoja("font-size: 12px; color: @primario;")
                                                     : theme::hoja("font-size: 12px; color: @textoApagado;"));
    _cajaTodo->setStyleSheet(_filtro.todoElMenu
                                 ? theme::hoja("#cajaTodoElMenu { background: @primarioFondo; border: 1px solid "
                                               "@primarioBorde; border-radius: 12px; }")
                                 : theme::hoja("#cajaTodoElMenu { background: @superficieTenue; border: 1px solid "
                                               "@borde; border-radius: 12px; }"));
}

// Reverses the clicked switch, for a whole group or for one product, then rebuilds.
void CocinaFiltroSeccion::alInterruptor(int fila) {
    // The row and the group are copied, so nothing here refers to data that rehacer replaces.
    const auto f = _modelo->fila(fila);
    const Grupo grupo = _grupos[static_cast<std::size_t>(f.grupo)];
    if (f.producto < 0) {
        // A partly chosen group counts as on: with 1 of 8 selected, the click clears the group
        // instead of completing it.
        const bool encendido = !grupo.productos.empty() && (_filtro.todoElMenu || grupo.seleccionados >= 1);
        cambiarCategoria(_filtro, _catalogo, grupo, !encendido);
    } else {
        const bool encendido = seleccionado(_filtro, _catalogo.listados[static_cast<std::size_t>(f.producto)]);
        cambiarProducto(_filtro, _catalogo, grupo, f.producto, !encendido);
    }
    // The model reset can lose the scroll position, so it is read before and put back after; a
    // value past the new end is clamped.
    const int arriba = _lista->verticalScrollBar()->value();
    rehacer();
    _lista->verticalScrollBar()->setValue(arriba);
}

void CocinaFiltroSeccion::alEditar(int fila) {
    const auto f = _modelo->fila(fila);
    // A copy, because the dialog runs its own event loop and the catalogue could be replaced while
    // it is open.
    const domain::Producto producto = _catalogo.listados[static_cast<std::size_t>(f.producto)];
    const QString nombre = _nombre.trimmed();
    const auto texto = pedirTexto(this, producto.nombre, nombre.isEmpty() ? QStringLiteral("esta cocina") : nombre,
                                  _filtro.textos.value(producto.id));
    // No value means cancelled and leaves all as it was; an empty text below means back to the
    // default and removes the entry, so no blank texts are stored.
    if (!texto) {
        return;
    }
    if (texto->isEmpty()) {
        _filtro.textos.remove(producto.id);
    } else {
        _filtro.textos.insert(producto.id, *texto);
    }
    // Texts affect neither the groups nor the counts, so a repaint replaces the full rebuild.
    // cambio is still sent, because the filter did change.
    _lista->viewport()->update();
    emit cambio();
}

void CocinaFiltroSeccion::alCabecera(int fila) {
    const QString id = _grupos[static_cast<std::size_t>(_modelo->fila(fila).grupo)].categoria.idCategoria;
    // Writes the opposite of the current state under the key for the present mode, so opening a
    // group in a search does not open it while browsing.
    _expandidos.insert(claveExpandido(id, !_query.isEmpty()), !expandido(id));
    const int arriba = _lista->verticalScrollBar()->value();
    // Only the rows change here; groups and filter stay the same, so neither rehacer of the
    // section nor cambio is needed.
    _modelo->rehacer();
    _lista->verticalScrollBar()->setValue(arriba);
}

// Asks for the text in a modal dialog and returns one of three answers: nullopt for no change, an
// empty string for the catalogue name, or the new text.
std::optional<QString> editarTextoComanda(QWidget* sobre, const QString& nombreCatalogo, const QString& estacion,
                                          const QString& actual) {
    QDialog dialogo(sobre);
    dialogo.setObjectName(QStringLiteral("EditarTextoComandaDialog"));
    dialogo.setWindowTitle(QStringLiteral("Texto en comanda y KDS"));
    dialogo.setMaximumWidth(480);
    auto* col = new QVBoxLayout(&dialogo);
    auto* titulo = new QLabel(QStringLiteral("Texto en comanda y KDS"), &dialogo);
    titulo->setStyleSheet(theme::hoja("font-size: 17px; font-weight: bold; color: @textoPrincipal;"));
    col->addWidget(titulo);
    auto* linea = new QLabel(QStringLiteral("Cómo se imprime/muestra en ") + estacion, &dialogo);
    linea->setObjectName(QStringLiteral("lineaEstacion"));
    linea->setStyleSheet(theme::hoja("color: @textoApagado;"));
    col->addWidget(linea);
    auto* catalogo = new QLabel(QStringLiteral("Catálogo: ") + nombreCatalogo, &dialogo);
    theme::aplicarEstilo(catalogo, theme::Estilo::avisoInfo);
    col->addWidget(catalogo);
    auto* etiqueta = new QLabel(QStringLiteral("Texto en esta cocina (opcional)"), &dialogo);
    col->addWidget(etiqueta);
    auto* campo = new QLineEdit(actual, &dialogo);
    campo->setObjectName(QStringLiteral("campoTextoComanda"));
    campo->setPlaceholderText(QStringLiteral("Ej: ") + nombreCatalogo + QStringLiteral(" partido a la mitad"));
    theme::aplicarEstilo(campo, theme::Estilo::campo);
    col->addWidget(campo);
    auto* ayuda = new QLabel(QStringLiteral("Déjalo vacío para usar el nombre por defecto del catálogo."), &dialogo);
    ayuda->setWordWrap(true);
    ayuda->setStyleSheet(theme::hoja("font-size: 12px; color: @textoApagado;"));
    col->addWidget(ayuda);
    auto* botones = new QHBoxLayout;
    botones->addStretch(1);
    // Filled only by the two accepting buttons, so cancelling or closing the window returns
    // nullopt. The lambdas hold it by reference, which works because exec returns before this
    // function does.
    std::optional<QString> salida;
    // Without a custom text there is nothing to reset, so the button is left out.
    if (!actual.isEmpty()) {
        auto* defecto = new QPushButton(QStringLiteral("Usar por defecto"), &dialogo);
        defecto->setObjectName(QStringLiteral("usarPorDefecto"));
        theme::aplicarEstilo(defecto, theme::Estilo::botonPeligro);
        QObject::connect(defecto, &QPushButton::clicked, &dialogo, [&] {
            // An optional that holds an empty string, which the caller tells apart from nullopt.
            salida = QString();
            dialogo.accept();
        });
        botones->addWidget(defecto);
    }
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &dialogo);
    theme::aplicarEstilo(cancelar, theme::Estilo::botonSecundario);
    QObject::connect(cancelar, &QPushButton::clicked, &dialogo, &QDialog::reject);
    botones->addWidget(cancelar);
    auto* guardar = new QPushButton(QStringLiteral("Guardar"), &dialogo);
    guardar->setObjectName(QStringLiteral("guardarTextoComanda"));
    // Makes Enter in the text field save.
    guardar->setDefault(true);
    theme::aplicarEstilo(guardar, theme::Estilo::botonPrimario);
    QObject::connect(guardar, &QPushButton::clicked, &dialogo, [&] {
        // Trimming makes a field of spaces the same as an empty one, so saving it also goes back
        // to the default.
        salida = campo->text().trimmed();
        dialogo.accept();
    });
    botones->addWidget(guardar);
    col->addLayout(botones);
    campo->setFocus();
    dialogo.exec();
    return salida;
}

} // namespace korvel::ui
