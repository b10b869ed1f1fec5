/*
 * Builds the catalogue panel and keeps its lists in step with the provider. The search text, the
 * open cards and the last tile tapped live here, and refrescar() combines them with the provider's
 * catalogue into rows for the models. Header and tile taps change only that local state and
 * rebuild, while switches, bulk buttons and an accepted availability dialog hand a provider call
 * to `_reportar`. The provider's `changed` signal then comes back through alCambiarEstado(), which
 * either rebuilds the rows or repaints them.
 */
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_panel.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/visibilidad_b2c_provider.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_modelo.h"
#include "app/presentation/screens/configuracion/widgets/b2c_catalogo_reglas.h"
#include "app/presentation/widgets/kit_formulario.h"

#include <QAction>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;
using Fila = B2cCatalogoModelo::Fila;
using Tipo = B2cCatalogoModelo::Tipo;
namespace reglas = b2c_catalogo;

namespace {

// Returned without a parent; the layout that receives it gives it one. The 220 px limit suits the
// wide toolbar and is lifted in the narrow one.
QPushButton* botonMasivo(const QString& texto, const QString& nombre, core::MaterialIcon icono) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setIcon(icono.icon(18, theme::color(Rol::primario)));
    b->setMinimumHeight(44);
    b->setMaximumWidth(220);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(theme::hoja("QPushButton { background: @superficie; color: @primario; border: 1px solid "
                                 "@primarioBorde; border-radius: 12px; font-weight: 700; padding: 0 14px; }"));
    return b;
}

// Message that takes a list's place in its stack when there are no rows.
QLabel* vacio(const QString& texto, const QString& nombre) {
    QLabel* l = etiquetaFormulario(texto, 13, core::FontWeight::medium, Rol::textoSecundario, nombre);
    l->setAlignment(Qt::AlignCenter);
    return l;
}

// Fades `efecto` to `opacidad` in 150 ms.
void atenuar(QGraphicsOpacityEffect* efecto, double opacidad) {
    // mostrarPublicado() calls this on every change, so a fade starts only when the opacity really
    // differs.
    if (qFuzzyCompare(efecto->opacity(), opacidad)) {
        return;
    }
    // No start value is set, so the fade begins at the current opacity. The animation belongs to
    // the effect and deletes itself when it ends.
    auto* animacion = new QPropertyAnimation(efecto, "opacity", efecto);
    animacion->setDuration(150);
    animacion->setEndValue(opacidad);
    animacion->start(QAbstractAnimation::DeleteWhenStopped);
}

} // namespace

// Order matters: the delegate must exist before nuevaLista() installs it, and the closing
// refrescar() needs the models, lists, stacks and both opacity effects in place. The models refer
// to the provider's own catalogue, so they see its changes without being handed a new one.
B2cCatalogoPanel::B2cCatalogoPanel(std::shared_ptr<VisibilidadB2cProvider> provider, QString idNegocio, bool ancho,
                                   Reportar reportar, DisponibilidadB2cDialog::ElegirHora elegirHora, QWidget* parent)
    : QWidget(parent), _provider(std::move(provider)), _idNegocio(std::move(idNegocio)), _ancho(ancho),
      _reportar(std::move(reportar)), _elegirHora(std::move(elegirHora)) {
    setObjectName(QStringLiteral("B2cCatalogoPanel"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(12, 12, 12, 12);
    v->setSpacing(10);
    construirBarra(v);

    _delegado = new B2cCatalogoDelegado(this);
    _delegado->alInterruptor = [this](const QModelIndex& index, bool nuevo) {
        const auto* modelo = static_cast<const B2cCatalogoModelo*>(index.model());
        const std::optional<QString> id = modelo->idDe(index.row());
        // Rows without a category have no id, hence nothing to switch.
        if (!id) {
            return;
        }
        const bool producto = modelo->fila(index.row()).tipo == Tipo::producto;
        // The action holds its own share of the provider and copies of its values, so it does not
        // depend on the panel or the row still being there when it runs.
        _reportar([p = _provider, id = *id, nuevo, producto] {
            return producto ? p->toggleProducto(id, nuevo) : p->toggleCategoria(id, nuevo);
        });
    };
    _delegado->alReloj = [this](const QModelIndex& index) {
        const auto* modelo = static_cast<const B2cCatalogoModelo*>(index.model());
        abrirVentana(modelo->idDe(index.row()), modelo->fila(index.row()).tipo != Tipo::producto);
    };
    _delegado->alTocar = [this](const QModelIndex& index) {
        const auto* modelo = static_cast<const B2cCatalogoModelo*>(index.model());
        // Products without a category have no id, so a fixed key stands for them among the open
        // cards and as the selection.
        const QString id = modelo->idDe(index.row()).value_or(reglas::kSinCategoria);
        if (modelo->fila(index.row()).tipo == Tipo::mosaico) {
            // Only the tap is noted; refrescarTablet() works out the actual selection from it.
            _tocada = id;
        } else if (!_abiertas.remove(id)) {
            // remove() reports whether the id was there, which makes this a toggle: the first tap
            // inserts and opens, the second removes and closes.
            _abiertas.insert(id);
        }
        // This resets the models, so `index` must not be read after it.
        refrescar();
    };

    _cuerpo = new QStackedWidget;
    // In the narrow form this is the only list. In the wide form it shows search results, while
    // categories and products get models of their own that otherwise stay null.
    _modelo = new B2cCatalogoModelo(_provider->catalogo(), this);
    _lista = nuevaLista(_modelo, QStringLiteral("listaCatalogo"));
    if (!_ancho) {
        _cuerpo->addWidget(_lista);
    } else {
        _modeloCategorias = new B2cCatalogoModelo(_provider->catalogo(), this);
        _modeloProductos = new B2cCatalogoModelo(_provider->catalogo(), this);
        auto* panes = new QWidget;
        auto* h = new QHBoxLayout(panes);
        h->setContentsMargins(0, 0, 0, 0);
        _categoriasVista = nuevaLista(_modeloCategorias, QStringLiteral("categoriasCatalogo"));
        _categoriasVista->setFixedWidth(320);
        h->addWidget(_categoriasVista);
        // refrescarTablet() finds this stack, and the search one below, as the list's parent
        // widget. Putting another widget between a list and its stack would break that cast.
        auto* derecha = new QStackedWidget;
        _productosVista = nuevaLista(_modeloProductos, QStringLiteral("productosCatalogo"));
        _sinProductos = vacio(QStringLiteral("Sin productos en esta categoría"), QStringLiteral("sinProductos"));
        derecha->addWidget(_productosVista);
        derecha->addWidget(_sinProductos);
        h->addWidget(derecha, 1);
        _cuerpo->addWidget(panes);
        auto* busqueda = new QStackedWidget;
        _sinResultados = vacio(QStringLiteral("Sin resultados para tu búsqueda"), QStringLiteral("sinResultados"));
        busqueda->addWidget(_lista);
        busqueda->addWidget(_sinResultados);
        // Page 1 of the body, with the two panes as page 0; refrescarTablet() switches by these
        // numbers.
        _cuerpo->addWidget(busqueda);
    }
    _atenuarCuerpo = new QGraphicsOpacityEffect(_cuerpo);
    _atenuarCuerpo->setOpacity(1.0);
    _cuerpo->setGraphicsEffect(_atenuarCuerpo);
    v->addWidget(_cuerpo, 1);

    connect(_provider.get(), &VisibilidadB2cProvider::changed, this, &B2cCatalogoPanel::alCambiarEstado);
    refrescar();
}

B2cCatalogoPanel::~B2cCatalogoPanel() = default;

void B2cCatalogoPanel::construirBarra(QVBoxLayout* v) {
    _barra = new QWidget;
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("buscarCatalogoB2c"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto en catálogo..."));
    _busqueda->setMinimumHeight(44);
    _busqueda->setClearButtonEnabled(true);
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(Rol::textoSecundario)),
                         QLineEdit::LeadingPosition);
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        // The rules' form of the text is stored, not the raw input, and the rows are rebuilt on
        // each keystroke.
        _consulta = reglas::consultaDe(texto);
        refrescar();
    });
    QPushButton* mostrar = botonMasivo(QStringLiteral("Mostrar todos"), QStringLiteral("mostrarTodos"), "visibility");
    QPushButton* ocultar =
        botonMasivo(QStringLiteral("Ocultar todos"), QStringLiteral("ocultarTodos"), "visibility_off");
    // Neither bulk button touches the rows; the lists follow when the provider signals its change.
    connect(mostrar, &QPushButton::clicked, this,
            [this] { _reportar([p = _provider, id = _idNegocio] { return p->aplicarATodos(id, true); }); });
    connect(ocultar, &QPushButton::clicked, this,
            [this] { _reportar([p = _provider, id = _idNegocio] { return p->aplicarATodos(id, false); }); });
    if (_ancho) {
        auto* h = new QHBoxLayout(_barra);
        h->setContentsMargins(0, 0, 0, 0);
        _busqueda->setMaximumWidth(360);
        h->addWidget(_busqueda, 1);
        h->addStretch(1);
        h->addWidget(mostrar);
        h->addWidget(ocultar);
    } else {
        auto* col = new QVBoxLayout(_barra);
        col->setContentsMargins(0, 0, 0, 0);
        col->addWidget(_busqueda);
        auto* h = new QHBoxLayout;
        // Lifts the 220 px limit so that both buttons share the full width equally.
        mostrar->setMaximumWidth(QWIDGETSIZE_MAX);
        ocultar->setMaximumWidth(QWIDGETSIZE_MAX);
        h->addWidget(mostrar, 1);
        h->addWidget(ocultar, 1);
        col->addLayout(h);
    }
    _atenuarBarra = new QGraphicsOpacityEffect(_barra);
    _atenuarBarra->setOpacity(1.0);
    _barra->setGraphicsEffect(_atenuarBarra);
    v->addWidget(_barra);
}

// Expects `_delegado` to be set. All lists share it and setItemDelegate() takes no ownership, so
// it stays a child of the panel; its callbacks tell the lists apart through index.model().
QListView* B2cCatalogoPanel::nuevaLista(B2cCatalogoModelo* modelo, const QString& nombre) {
    auto* lista = new QListView;
    lista->setObjectName(nombre);
    lista->setModel(modelo);
    lista->setItemDelegate(_delegado);
    // Product rows are 52 px high and headers 64, and the narrow list mixes both.
    lista->setUniformItemSizes(false);
    // Open and selected states travel in the rows and are drawn by the delegate, so the view keeps
    // no selection of its own.
    lista->setSelectionMode(QAbstractItemView::NoSelection);
    lista->setFrameShape(QFrame::NoFrame);
    lista->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    lista->setResizeMode(QListView::Adjust);
    lista->setMouseTracking(true);
    lista->setStyleSheet(theme::hoja("QListView { background: transparent; }"));
    return lista;
}

void B2cCatalogoPanel::mostrarPublicado() {
    // Not published: the toolbar takes no input; the lists still do.
    const bool publicado = _provider->negocioPublicado();
    // Disabling the container also disables the search field and both buttons inside it.
    _barra->setEnabled(publicado);
    atenuar(_atenuarBarra, publicado ? 1.0 : 0.45);
    atenuar(_atenuarCuerpo, publicado ? 1.0 : 0.5);
}

void B2cCatalogoPanel::alCambiarEstado() {
    // Rows are indices into the catalogue, so a new generation of lists may leave them pointing at
    // other entries or past the end. Within one generation they still fit and repainting is
    // enough.
    if (_generacionMostrada != _provider->generacionListas()) {
        refrescar();
        return;
    }
    mostrarPublicado();
    for (B2cCatalogoModelo* modelo : {_modelo, _modeloCategorias, _modeloProductos}) {
        // The category and product models exist only in the wide form.
        if (modelo) {
            modelo->refrescar();
        }
    }
}

void B2cCatalogoPanel::refrescar() {
    // Recorded on every rebuild, including those from a search or a tap, so that a later change
    // within the same generation takes the cheaper repaint.
    _generacionMostrada = _provider->generacionListas();
    mostrarPublicado();
    if (_ancho) {
        refrescarTablet();
    } else {
        refrescarMovil();
    }
}

// Flattens the groups into one list, with product rows only under open cards. Two groups of 3 and
// 2 products with just the first open give 5 rows: a header, its 3 products and the second header.
void B2cCatalogoPanel::refrescarMovil() {
    std::vector<Fila> filas;
    for (reglas::Grupo& g : reglas::gruposMovil(_provider->catalogo(), _consulta)) {
        const QString id = g.categoria ? _provider->categorias()[*g.categoria].idCategoria : reglas::kSinCategoria;
        // Kept by id rather than index, so open cards stay open when a reload moves categories.
        const bool abierta = _abiertas.contains(id);
        filas.push_back({Tipo::cabecera, g.categoria, 0, static_cast<int>(g.productos.size()), abierta});
        if (abierta) {
            for (const std::size_t p : g.productos) {
                filas.push_back({Tipo::producto, std::nullopt, p, 0, false});
            }
        }
    }
    _modelo->setFilas(std::move(filas));
}

void B2cCatalogoPanel::refrescarTablet() {
    const auto& catalogo = _provider->catalogo();
    // A search replaces both panes and leaves `_tocada` alone, so clearing the text brings back
    // the category chosen before.
    if (!_consulta.isEmpty()) {
        std::vector<Fila> filas;
        for (const std::size_t p : reglas::busquedaTablet(catalogo, _consulta)) {
            filas.push_back({Tipo::producto, std::nullopt, p, 0, false});
        }
        // Read before the move, which gives the rows away.
        const bool vacia = filas.empty();
        _modelo->setFilas(std::move(filas));
        auto* pila = qobject_cast<QStackedWidget*>(_lista->parentWidget());
        // The cast gives both branches one type, as a label and a list view have no common pointer
        // type to deduce.
        pila->setCurrentWidget(vacia ? static_cast<QWidget*>(_sinResultados) : _lista);
        _cuerpo->setCurrentIndex(1);
        return;
    }
    _cuerpo->setCurrentIndex(0);
    // Worked out again on each rebuild, because the tapped category may no longer be in the
    // catalogue. With no selection no tile is marked and the product pane shows its message.
    _seleccion = reglas::seleccionTablet(catalogo, _tocada);
    std::vector<Fila> mosaicos;
    for (std::size_t c = 0; c < catalogo.categorias.size(); ++c) {
        const QString& id = catalogo.categorias[c].idCategoria;
        mosaicos.push_back(
            {Tipo::mosaico, c, 0, static_cast<int>(reglas::productosDe(catalogo, id).size()), _seleccion == id});
    }
    const auto sueltos = reglas::productosDe(catalogo, reglas::kSinCategoria);
    // The tile for products without a category appears only when there are some.
    if (!sueltos.empty()) {
        mosaicos.push_back(
            {Tipo::mosaico, std::nullopt, 0, static_cast<int>(sueltos.size()), _seleccion == reglas::kSinCategoria});
    }
    _modeloCategorias->setFilas(std::move(mosaicos));
    std::vector<Fila> productos;
    if (_seleccion) {
        for (const std::size_t p : reglas::productosDe(catalogo, *_seleccion)) {
            productos.push_back({Tipo::producto, std::nullopt, p, 0, false});
        }
    }
    auto* pila = qobject_cast<QStackedWidget*>(_productosVista->parentWidget());
    pila->setCurrentWidget(productos.empty() ? static_cast<QWidget*>(_sinProductos) : _productosVista);
    _modeloProductos->setFilas(std::move(productos));
}

// Looks the entry up by id in the current catalogue, so the dialog opens with its present name and
// window. Nothing opens when there is no id, as for the group without a category, or when the id
// is not found.
void B2cCatalogoPanel::abrirVentana(const std::optional<QString>& id, bool esCategoria) {
    if (!id) {
        return;
    }
    const auto& catalogo = _provider->catalogo();
    QString nombre;
    visibilidad_b2c::Ventana actual;
    // Generic because categories and products are different types that share these field names.
    const auto tomar = [&](const auto& e) {
        nombre = e.nombre;
        actual = {e.diasDisponible, e.horaDisponibleInicio, e.horaDisponibleFin};
    };
    if (esCategoria) {
        const auto it = std::find_if(catalogo.categorias.begin(), catalogo.categorias.end(),
                                     [&](const auto& c) { return c.idCategoria == *id; });
        if (it == catalogo.categorias.end()) {
            return;
        }
        tomar(*it);
    } else {
        const auto it = std::find_if(catalogo.productos.begin(), catalogo.productos.end(),
                                     [&](const auto& p) { return p.id == *id; });
        if (it == catalogo.productos.end()) {
            return;
        }
        tomar(*it);
    }
    auto* dialogo = new DisponibilidadB2cDialog(nombre, actual.dias, actual.inicio, actual.fin, _elegirHora, this);
    // The deletion waits for the event loop, so the accepted handler can still read the dialog.
    dialogo->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<B2cCatalogoPanel> yo(this);
    connect(dialogo, &QDialog::accepted, this, [yo, dialogo, id = *id, esCategoria] {
        if (!yo) {
            return;
        }
        // Copied out of the dialog, as the action may run after it is gone.
        const visibilidad_b2c::Ventana v = dialogo->ventana();
        yo->_reportar([p = yo->_provider, id, esCategoria, v] {
            return esCategoria ? p->actualizarCategoriaHorario(id, v.dias, v.inicio, v.fin)
                               : p->actualizarProductoHorario(id, v.dias, v.inicio, v.fin);
        });
    });
    // Returns at once; the result arrives only through `accepted`, and cancelling writes nothing.
    dialogo->open();
}

} // namespace korvel::ui
