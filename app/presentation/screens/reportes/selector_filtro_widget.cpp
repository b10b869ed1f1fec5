/*
 * Draws the category and product picker and the modal dialog around it. Rows are thrown away and
 * rebuilt from the search model, the two selection sets and the view state whenever one of them
 * changes. A click or tick does not edit the sets: it emits a new set, and the holder answers
 * through setSeleccion, which redraws. The dialog is such a holder, keeping working copies that
 * its callback receives only on acceptance. Row events are handled through queued calls, because a
 * rebuild deletes the very row that raised them.
 */
#include "app/presentation/screens/reportes/selector_filtro_widget.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/formatters.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui {

namespace {

using theme::Rol;

// Each category or product row carries its id and its kind under these roles; a row without an id
// is only a notice.
constexpr int kRolId = Qt::UserRole + 1;
constexpr int kRolEsCategoria = Qt::UserRole + 2;

// The label has no parent yet; the layout it is added to hands it to a widget.
QLabel* etiqueta(const QString& texto, int tam, core::FontWeight peso, Rol rol) {
    auto* l = new QLabel(texto);
    l->setFont(core::AppFonts::font(tam, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(theme::css(rol)));
    return l;
}

// Selection and editing are off because the rows show their state through check boxes, fonts and
// colours, and clicks are handled by alPulsar. Uniform sizes let the view measure one row for all,
// so rows should keep to a single line.
QListView* lista(QStandardItemModel* modelo, const QString& nombre) {
    auto* v = new QListView;
    v->setObjectName(nombre);
    v->setModel(modelo);
    v->setUniformItemSizes(true);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setTextElideMode(Qt::ElideRight);
    v->setSpacing(1);
    return v;
}

} // namespace

// Builds both faces once and wires them, but fills no rows; the first setCatalogo or setSeleccion
// does that.
SelectorFiltroProductosWidget::SelectorFiltroProductosWidget(QWidget* parent) : QWidget(parent) {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(8);
    auto* arriba = new QHBoxLayout;
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("busquedaFiltro"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar producto o categoría..."));
    _busqueda->setClearButtonEnabled(true);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    _todas = new QPushButton(QStringLiteral("Todas"));
    _todas->setObjectName(QStringLiteral("botonTodas"));
    theme::aplicarEstilo(_todas, theme::Estilo::botonSecundario);
    arriba->addWidget(_busqueda, 1);
    arriba->addWidget(_todas);
    raiz->addLayout(arriba);

    // One model per list. The widget is their parent, since a view does not own the model it is
    // given.
    _filasUnica = new QStandardItemModel(this);
    _filasIzquierda = new QStandardItemModel(this);
    _filasDerecha = new QStandardItemModel(this);
    _lista = lista(_filasUnica, QStringLiteral("listaUnica"));
    _izquierda = lista(_filasIzquierda, QStringLiteral("listaCategorias"));
    _derecha = lista(_filasDerecha, QStringLiteral("listaProductos"));

    auto* paneles = new QWidget;
    auto* filaPaneles = new QHBoxLayout(paneles);
    filaPaneles->setContentsMargins(0, 0, 0, 0);
    auto* izq = new QVBoxLayout;
    _tituloIzquierda = etiqueta(QString(), 11, core::FontWeight::bold, Rol::textoSecundario);
    _tituloIzquierda->setObjectName(QStringLiteral("tituloCategorias"));
    izq->addWidget(_tituloIzquierda);
    izq->addWidget(_izquierda, 1);
    auto* izqCaja = new QWidget;
    izqCaja->setFixedWidth(240);
    izqCaja->setLayout(izq);
    izq->setContentsMargins(0, 0, 0, 0);
    auto* der = new QVBoxLayout;
    der->setContentsMargins(0, 0, 0, 0);
    auto* cabeza = new QHBoxLayout;
    _tituloDerecha = etiqueta(QString(), 11, core::FontWeight::bold, Rol::textoSecundario);
    _tituloDerecha->setObjectName(QStringLiteral("tituloProductos"));
    _pistaDerecha = etiqueta(QString(), 10, core::FontWeight::medium, Rol::textoTenue);
    _pistaDerecha->setObjectName(QStringLiteral("pistaProductos"));
    cabeza->addWidget(_tituloDerecha, 1);
    cabeza->addWidget(_pistaDerecha);
    der->addLayout(cabeza);
    _vacioDerecha =
        etiqueta(QStringLiteral("No hay productos en esta categoría."), 12, core::FontWeight::regular, Rol::textoTenue);
    _vacioDerecha->setAlignment(Qt::AlignCenter);
    der->addWidget(_vacioDerecha);
    der->addWidget(_derecha, 1);
    filaPaneles->addWidget(izqCaja);
    filaPaneles->addLayout(der, 1);

    // The order matters: reconstruir picks the single list as index 0 and the two panes as index
    // 1.
    _caras = new QStackedLayout;
    _caras->addWidget(_lista);
    _caras->addWidget(paneles);
    raiz->addLayout(_caras, 1);

    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) {
        _modelo.setBusqueda(t);
        reconstruir();
    });
    // Ticks the whole catalogue, or empties the selection when all of it is ticked already. Both
    // cases also drop the exceptions, so "Todas" really brings back every product. The ids come
    // from the catalogue, not from the search, so categories hidden by it are included.
    connect(_todas, &QPushButton::clicked, this, [this] {
        const bool todas = _modelo.todasMarcadas(_categorias);
        emit categoriasChanged(todas ? QSet<QString>() : _modelo.idsTodas());
        emit excluidosChanged({});
    });
    // The three models share one handler, which tells categories from products by the role stored
    // in the row.
    for (auto* m : {_filasUnica, _filasIzquierda, _filasDerecha}) {
        connect(m, &QStandardItemModel::itemChanged, this, [this](QStandardItem* item) { alCambiarCasilla(item); });
    }
    // Only the left pane passes true: there a category click chooses what the right pane shows,
    // while in the single list it opens or closes the category.
    connect(_lista, &QListView::clicked, this, [this](const QModelIndex& i) { alPulsar(i, false); });
    connect(_izquierda, &QListView::clicked, this, [this](const QModelIndex& i) { alPulsar(i, true); });
    connect(_derecha, &QListView::clicked, this, [this](const QModelIndex& i) { alPulsar(i, false); });
}

void SelectorFiltroProductosWidget::setCatalogo(std::vector<domain::Categoria> categorias,
                                                std::vector<domain::Producto> productos) {
    _modelo.setCatalogo(std::move(categorias), std::move(productos));
    const auto& cats = _modelo.categorias();
    // Keeps the active category across a reload if its id is still there; otherwise the first
    // category takes over, or none when the catalogue is empty.
    const bool sigue =
        _activa && std::any_of(cats.begin(), cats.end(), [this](const auto& c) { return c.idCategoria == *_activa; });
    if (!sigue) {
        _activa = cats.empty() ? std::nullopt : std::optional<QString>(cats.front().idCategoria);
    }
    reconstruir();
}

// Stores the holder's answer and redraws. It emits no signal, so a holder may call it from its own
// handler for categoriasChanged or excluidosChanged without starting a loop.
void SelectorFiltroProductosWidget::setSeleccion(const QSet<QString>& categorias, const QSet<QString>& excluidos) {
    _categorias = categorias;
    _excluidos = excluidos;
    reconstruir();
}

void SelectorFiltroProductosWidget::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The limit is inclusive: 650 gives two panes, 649 the single list. Rows are rebuilt only when
    // the width crosses it, not on each step of a drag.
    const bool dos = event->size().width() >= kAnchoDosPaneles;
    if (dos != _dosPaneles) {
        _dosPaneles = dos;
        reconstruir();
    }
}

// Builds the row for a position in the model's categories(), not in the filtered list. The caller
// appends it to a model, which then owns it.
QStandardItem* SelectorFiltroProductosWidget::filaCategoria(int indice, bool conCasilla) const {
    const auto& c = _modelo.categorias()[indice];
    // Counts the products listed under the current search, not the whole category: if one of two
    // products matches and the category name does not, the row ends in (1).
    const int cuenta = static_cast<int>(_modelo.productosDe(c.idCategoria).size());
    const bool marcada = _categorias.contains(c.idCategoria);
    QString texto = c.nombre + QStringLiteral("   (%1)").arg(cuenta);
    // The arrow belongs to the single list, where products open under their category; with two
    // panes they have a list of their own.
    if (!_dosPaneles) {
        texto.prepend(_expandidas.contains(c.idCategoria) ? QStringLiteral("▾ ") : QStringLiteral("▸ "));
    }
    auto* item = new QStandardItem(texto);
    item->setData(c.idCategoria, kRolId);
    item->setData(true, kRolEsCategoria);
    item->setFlags(Qt::ItemIsEnabled | (conCasilla ? Qt::ItemIsUserCheckable : Qt::NoItemFlags));
    item->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
    const bool activa = _dosPaneles && _activa == c.idCategoria;
    item->setFont(core::AppFonts::font(13, activa ? core::FontWeight::bold : core::FontWeight::medium));
    // With two panes every category keeps the main colour, so only its box tells whether it is
    // ticked; in the single list an unticked one is dimmed too.
    item->setForeground(theme::color(marcada || _dosPaneles ? Rol::textoPrincipal : Rol::textoTenue));
    if (activa) {
        item->setBackground(theme::color(Rol::primarioFondo));
    }
    return item;
}

// A product counts as ticked when its category is ticked and it is not excluded. The indent is a
// number of spaces put before the name: 6 under a category in the single list, 0 in the right
// pane.
QStandardItem* SelectorFiltroProductosWidget::filaProducto(int indice, bool categoriaMarcada, bool conInsignia,
                                                           int sangria) const {
    const auto& p = _modelo.productos()[indice];
    const bool excluido = _excluidos.contains(p.id);
    const bool marcado = categoriaMarcada && !excluido;
    QString texto =
        QString(sangria, QLatin1Char(' ')) + p.nombre + QStringLiteral("   ") + core::formatMoney(p.precioBase);
    // The badge needs a ticked category, as an exception means nothing without one. A product
    // excluded from a ticked category is unticked, struck through, badged and red in the right
    // pane; in the single list it is unticked, struck through and dim, with no badge.
    if (conInsignia && excluido && categoriaMarcada) {
        texto += QStringLiteral("   · Excepción");
    }
    auto* item = new QStandardItem(texto);
    item->setData(p.id, kRolId);
    item->setData(false, kRolEsCategoria);
    // The row flips the product; the box only shows it, so one click never flips twice.
    item->setFlags(categoriaMarcada ? Qt::ItemIsEnabled : Qt::NoItemFlags);
    item->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    QFont f = core::AppFonts::font(12, core::FontWeight::regular);
    // Follows the excluded set alone, so a kept exclusion stays visible while its category is
    // unticked.
    f.setStrikeOut(excluido);
    item->setFont(f);
    item->setForeground(
        theme::color(marcado ? Rol::textoPrincipal
                             : (conInsignia && excluido && categoriaMarcada ? Rol::peligro : Rol::textoTenue)));
    return item;
}

// Redraws from the current state, filling only the visible face. The hidden one keeps its old
// rows, which is why a change of layout must come through here as well.
void SelectorFiltroProductosWidget::reconstruir() {
    // While this is set, alCambiarCasilla ignores item changes, so filling rows can't be taken for
    // a tick by the user.
    _llenando = true;
    _todas->setText(_modelo.todasMarcadas(_categorias) ? QStringLiteral("Deseleccionar") : QStringLiteral("Todas"));
    _caras->setCurrentIndex(_dosPaneles ? 1 : 0);
    if (_dosPaneles) {
        llenarPaneles();
    } else {
        llenarUnica();
    }
    _llenando = false;
}

void SelectorFiltroProductosWidget::llenarUnica() {
    _filasUnica->clear();
    for (int i : _modelo.categoriasFiltradas()) {
        const auto& c = _modelo.categorias()[i];
        _filasUnica->appendRow(filaCategoria(i, true));
        // Expansion is remembered by id, so an open category stays open through searches, ticks
        // and reloads.
        if (!_expandidas.contains(c.idCategoria)) {
            continue;
        }
        const auto productos = _modelo.productosDe(c.idCategoria);
        // A listed category has either a matching name, which lists all its products, or a
        // matching product. An empty list here therefore means the category has no products at
        // all.
        if (productos.empty()) {
            // The notice has no id and no flags, so alPulsar drops a click on it.
            auto* vacio = new QStandardItem(QStringLiteral("      Sin productos"));
            vacio->setFlags(Qt::NoItemFlags);
            _filasUnica->appendRow(vacio);
        }
        const bool marcada = _categorias.contains(c.idCategoria);
        for (int p : productos) {
            _filasUnica->appendRow(filaProducto(p, marcada, false, 6));
        }
    }
}

void SelectorFiltroProductosWidget::llenarPaneles() {
    // Ticked categories over the whole catalogue; a search changes neither number.
    _tituloIzquierda->setText(
        QStringLiteral("CATEGORÍAS (%1/%2)").arg(_categorias.size()).arg(_modelo.categorias().size()));
    _filasIzquierda->clear();
    for (int i : _modelo.categoriasFiltradas()) {
        _filasIzquierda->appendRow(filaCategoria(i, true));
    }
    // May differ from the active category: when the search hides that one, the first listed
    // category is shown, and the active one returns once it is listed again.
    const auto mostrada = _modelo.categoriaMostrada(_activa);
    QString nombre = QStringLiteral("PRODUCTOS");
    if (mostrada) {
        for (const auto& c : _modelo.categorias()) {
            if (c.idCategoria == *mostrada) {
                nombre = c.nombre.toUpper();
            }
        }
    }
    // Without a shown category this is false, so the product rows are disabled and the hint turns
    // red.
    const bool marcada = mostrada && _categorias.contains(*mostrada);
    _tituloDerecha->setText(nombre);
    _pistaDerecha->setText(marcada ? QStringLiteral("Desmarca para excluir")
                                   : QStringLiteral("Categoría no seleccionada"));
    _pistaDerecha->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                     .arg(theme::css(marcada ? Rol::textoTenue : Rol::peligro)));
    _filasDerecha->clear();
    // With no category to show, nullopt asks for the products that have none, still filtered by
    // the search.
    const auto productos = _modelo.productosDe(mostrada);
    for (int p : productos) {
        _filasDerecha->appendRow(filaProducto(p, marcada, true, 0));
    }
    // The message and the list share the column, and exactly one of them is visible.
    _vacioDerecha->setVisible(productos.empty());
    _derecha->setVisible(!productos.empty());
}

// Handles category boxes only. A product row changes through alPulsar, since its box is just a
// picture of the state.
void SelectorFiltroProductosWidget::alCambiarCasilla(QStandardItem* item) {
    if (_llenando || !item->data(kRolEsCategoria).toBool()) {
        return;
    }
    // Id and state are copied out now: the item may be gone by the time the queued call runs.
    const QString id = item->data(kRolId).toString();
    const bool marcada = item->checkState() == Qt::Checked;
    // The view shows the holder's set again once it answers.
    QMetaObject::invokeMethod(
        this,
        [this, id, marcada] { emit categoriasChanged(SelectorFiltroModelo::conCategoria(_categorias, id, marcada)); },
        Qt::QueuedConnection);
}

// Turns a click into a view change for a category or a new excluded set for a product. View
// changes stay inside the widget; the excluded set goes out to the holder.
void SelectorFiltroProductosWidget::alPulsar(const QModelIndex& index, bool panelIzquierdo) {
    if (!index.isValid() || index.data(kRolId).isNull()) {
        return;
    }
    const QString id = index.data(kRolId).toString();
    if (index.data(kRolEsCategoria).toBool()) {
        if (panelIzquierdo) {
            // Changes only which products are shown; ticking is a matter for the box.
            _activa = id;
        } else if (!_expandidas.remove(id)) {
            _expandidas.insert(id);
        }
        // Rebuilding clears the model that holds the clicked row, so it waits until the view has
        // finished with the click.
        QMetaObject::invokeMethod(
            this, [this] { reconstruir(); }, Qt::QueuedConnection);
        return;
    }
    // Product rows are enabled only under a ticked category, so exceptions can't be changed under
    // an unticked one.
    if (!(index.flags() & Qt::ItemIsEnabled)) {
        return;
    }
    // The direction is fixed at the click, while the set is read when the queued call runs, so an
    // answer from the holder in between is kept.
    const bool excluir = !_excluidos.contains(id);
    QMetaObject::invokeMethod(
        this,
        [this, id, excluir] { emit excluidosChanged(SelectorFiltroModelo::conExcluido(_excluidos, id, excluir)); },
        Qt::QueuedConnection);
}

// Starts from copies of the caller's sets, so cancelling has nothing to undo.
SelectorFiltroDialog::SelectorFiltroDialog(std::vector<domain::Categoria> categorias,
                                           const QSet<QString>& seleccionadas, const QSet<QString>& excluidos,
                                           std::vector<domain::Producto> productos, QWidget* parent)
    : QDialog(parent), _selector(new SelectorFiltroProductosWidget), _categorias(seleccionadas), _excluidos(excluidos) {
    setObjectName(QStringLiteral("SelectorFiltroDialog"));
    setWindowTitle(QStringLiteral("Filtro Avanzado de Categorías y Productos"));
    setMaximumSize(680, 600);
    resize(680, 600);
    auto* raiz = new QVBoxLayout(this);
    // At its full 680 the selector keeps 656 of it: its two panes.
    raiz->setContentsMargins(12, 16, 12, 16);
    auto* cabeza = new QHBoxLayout;
    auto* textos = new QVBoxLayout;
    textos->addWidget(etiqueta(QStringLiteral("Filtro Avanzado de Categorías y Productos"), 16, core::FontWeight::bold,
                               Rol::textoPrincipal));
    auto* linea = etiqueta(QStringLiteral("Selecciona una o más categorías y desmarca productos para excluirlos."), 12,
                           core::FontWeight::regular, Rol::textoSecundario);
    linea->setWordWrap(true);
    textos->addWidget(linea);
    cabeza->addLayout(textos, 1);
    auto* cerrar = new QPushButton(QStringLiteral("✕"));
    cerrar->setObjectName(QStringLiteral("cerrarFiltro"));
    theme::aplicarEstilo(cerrar, theme::Estilo::botonDiscreto);
    cabeza->addWidget(cerrar, 0, Qt::AlignTop);
    raiz->addLayout(cabeza);
    raiz->addWidget(_selector, 1);
    auto* botones = new QHBoxLayout;
    botones->addStretch();
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"));
    cancelar->setObjectName(QStringLiteral("cancelarFiltro"));
    theme::aplicarEstilo(cancelar, theme::Estilo::botonSecundario);
    auto* aplicar = new QPushButton(QStringLiteral("Aplicar Filtros"));
    aplicar->setObjectName(QStringLiteral("aplicarFiltros"));
    // Enter in the dialog applies the filters.
    aplicar->setDefault(true);
    theme::aplicarEstilo(aplicar, theme::Estilo::botonPrimario);
    botones->addWidget(cancelar);
    botones->addWidget(aplicar);
    raiz->addLayout(botones);

    _selector->setCatalogo(std::move(categorias), std::move(productos));
    _selector->setSeleccion(_categorias, _excluidos);
    // Answers each report by storing the new set and handing both sets back. Without this answer
    // the selector would keep drawing from its old set.
    connect(_selector, &SelectorFiltroProductosWidget::categoriasChanged, this, [this](const QSet<QString>& s) {
        _categorias = s;
        _selector->setSeleccion(_categorias, _excluidos);
    });
    connect(_selector, &SelectorFiltroProductosWidget::excluidosChanged, this, [this](const QSet<QString>& s) {
        _excluidos = s;
        _selector->setSeleccion(_categorias, _excluidos);
    });
    connect(cerrar, &QPushButton::clicked, this, &QDialog::reject);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(aplicar, &QPushButton::clicked, this, &QDialog::accept);
}

// Opens the dialog and returns at once; the outcome comes later through listo, with both sets on
// acceptance and nullopt on any other close. The dialog deletes itself after closing, so the
// returned pointer must not be used beyond that.
SelectorFiltroDialog* SelectorFiltroDialog::show(QWidget* contexto, std::vector<domain::Categoria> categorias,
                                                 const QSet<QString>& seleccionadas, const QSet<QString>& excluidos,
                                                 std::vector<domain::Producto> productos,
                                                 std::function<void(std::optional<SelectorFiltroDialogResult>)> listo) {
    // The parent is the top-level window of the given widget, or none when that is null.
    auto* d = new SelectorFiltroDialog(std::move(categorias), seleccionadas, excluidos, std::move(productos),
                                       contexto != nullptr ? contexto->window() : nullptr);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setModal(true);
    // Deletion on close waits for the event loop, so the dialog still exists when its result is
    // read here.
    QObject::connect(d, &QDialog::finished, d, [d, listo = std::move(listo)](int r) {
        if (listo) {
            listo(r == QDialog::Accepted ? std::optional(d->resultado()) : std::nullopt);
        }
    });
    // Does not block, unlike exec, so the caller's code goes on while the dialog is up.
    d->open();
    return d;
}

} // namespace korvel::ui
