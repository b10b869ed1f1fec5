/*
 * Builds the staff tab and keeps it in step with the providers. The buttons, the search box, the
 * role chips and the card switches only send requests to the staff provider; its changed signal
 * then runs refrescar, which reads everything again and refills the figures, the chips and the
 * card model. The filter and the query therefore live in the provider, not in the widgets. The
 * list works out its columns and cell size from its own width and turns a mouse release into a
 * signal carrying a row number, which the tab looks up in the model.
 */
#include "app/presentation/screens/empleados/widgets/plantilla_empleados_tab.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/screens/empleados/widgets/empleado_card_delegate.h"
#include "app/presentation/widgets/apilar_si_no_cabe.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/rueda_carga.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Pixels taken off a grid cell's width to get the card's width when there are two columns or more;
// a single column uses the whole cell.
constexpr int kSeparacionColumnas = 14;

} // namespace

// Icon mode with left-to-right wrapping gives the grid. Static movement is set because icon mode
// otherwise lets items be dragged around, and selection is off because taps are handled in
// mouseReleaseEvent.
ListaPlantilla::ListaPlantilla(QWidget* parent) : QListView(parent) {
    setObjectName(QStringLiteral("listaPlantilla"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setSelectionMode(QAbstractItemView::NoSelection);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setMouseTracking(true);
    viewport()->setAttribute(Qt::WA_Hover, true);
    setStyleSheet(theme::hoja("QListView { background: transparent; }"));
}

// Must run after every change of width or of delegate. For a usable width of 900 and 3 columns,
// the grid cell is 900 / 3 - 1 = 299 and the card 299 - 14 = 285; three cells take 897, so they
// fit in one row. Leaving out the scroll bar's width at all times means that the bar appearing
// does not change the column count.
void ListaPlantilla::ajustar() {
    // The width the list lays its rows in: it keeps the scroll bar's room whether the bar shows or not.
    const int ancho = maximumViewportSize().width() - style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    // Kept for columnas() and for the gaps below: 8 pixels between rows in a single column, 10 in
    // a grid.
    _columnas = columnasPlantilla(ancho);
    const int separacion = _columnas == 1 ? 8 : 10;
    const int horizontal = _columnas == 1 ? 0 : kSeparacionColumnas;
    // Each grid cell carries the gap between columns (the card sits centred in it); the row must be strictly
    // narrower than the viewport or the list wraps.
    const int rejilla = std::max(200, ancho / _columnas - 1);
    // The floor of 200 above keeps this positive even when the list has almost no width yet: 200
    // in one column, 186 in a grid.
    const int celda = rejilla - horizontal;
    setSpacing(0);
    // Before the tab installs its delegate the cast gives null and only the grid is set; that is
    // why the tab calls ajustar again once the delegate is in place.
    if (auto* delegado = qobject_cast<EmpleadoCardDelegate*>(itemDelegate())) {
        delegado->setAncho(celda);
    }
    // The grid cell carries the gaps; the delegate paints inside it without them.
    setGridSize(QSize(rejilla, EmpleadoCardDelegate::kAltoCelda + separacion));
    doItemsLayout();
}

void ListaPlantilla::resizeEvent(QResizeEvent* event) {
    QListView::resizeEvent(event);
    ajustar();
}

// A left release on a row ends here and does not reach the base class, so the view's own clicked
// signal does not fire for it. Listen to interruptor and abrir instead. Other buttons and empty
// space keep the default handling.
void ListaPlantilla::mouseReleaseEvent(QMouseEvent* event) {
    const QModelIndex index = indexAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && index.isValid()) {
        // The row's rectangle loses a pixel on each side, so 300 x 100 becomes 298 x 98, and the
        // delegate's own function then places the switch inside it. The hit area thus follows the
        // delegate.
        const QRect celda = visualRect(index).adjusted(1, 1, -1, -1);
        if (EmpleadoCardDelegate::rectInterruptor(celda).contains(event->position().toPoint())) {
            emit interruptor(index.row());
        } else {
            emit abrir(index.row());
        }
        event->accept();
        return;
    }
    QListView::mouseReleaseEvent(event);
}

// servicios.empleados is required, as it is used without a check. activo, printers, cortes and
// abrirFormulario may be empty; each use of them is guarded.
PlantillaEmpleadosTab::PlantillaEmpleadosTab(Servicios servicios, QString idNegocio, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)), _idNegocio(std::move(idNegocio)) {
    setObjectName(QStringLiteral("PlantillaEmpleadosTab"));
    auto* exterior = new QHBoxLayout(this);
    exterior->setContentsMargins(16, 16, 16, 0);
    auto* centro = new QWidget(this);
    centro->setMaximumWidth(1200);
    exterior->addWidget(centro);
    auto* col = new QVBoxLayout(centro);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(12);

    // Statistics.
    auto* stats = new QFrame(centro);
    stats->setObjectName(QStringLiteral("estadisticasPlantilla"));
    theme::aplicarEstilo(stats, theme::Estilo::tarjeta);
    auto* fila = new QBoxLayout(QBoxLayout::LeftToRight, stats);
    fila->setContentsMargins(16, 12, 16, 12);
    // On a phone the two buttons go under the figures.
    apilarSiNoCabe(fila, stats);
    auto* cifras = new QVBoxLayout;
    cifras->setSpacing(0);
    auto* titulo = new QLabel(QStringLiteral("CON ACCESO"), stats);
    titulo->setStyleSheet(theme::hoja("font-size: 11px; font-weight: 700; color: @textoSecundario;"));
    cifras->addWidget(titulo);
    auto* numeros = new QHBoxLayout;
    _conAcceso = new QLabel(stats);
    _conAcceso->setObjectName(QStringLiteral("conAcceso"));
    _conAcceso->setStyleSheet(theme::hoja("font-size: 28px; font-weight: 800; color: @textoPrincipal;"));
    numeros->addWidget(_conAcceso);
    _total = new QLabel(stats);
    _total->setObjectName(QStringLiteral("totalPlantilla"));
    _total->setStyleSheet(theme::hoja("font-size: 14px; color: @textoSecundario;"));
    numeros->addWidget(_total, 0, Qt::AlignBottom);
    numeros->addStretch(1);
    cifras->addLayout(numeros);
    fila->addLayout(cifras, 1);
    auto* botones = new QHBoxLayout;
    fila->addLayout(botones);
    _activar = new QPushButton(QStringLiteral("Activar todos"), stats);
    _activar->setObjectName(QStringLiteral("activarTodos"));
    _activar->setMinimumHeight(44);
    theme::aplicarEstilo(_activar, theme::Estilo::botonSecundario);
    botones->addWidget(_activar);
    _desactivar = new QPushButton(QStringLiteral("Desactivar todos"), stats);
    _desactivar->setObjectName(QStringLiteral("desactivarTodos"));
    _desactivar->setMinimumHeight(44);
    theme::aplicarEstilo(_desactivar, theme::Estilo::botonPeligro);
    botones->addWidget(_desactivar);
    col->addWidget(stats);
    // The result is dropped and no label is touched here: figures and buttons change when the
    // provider emits changed.
    connect(_activar, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        (void)_s.empleados->cambiarAccesoTodos(_idNegocio, true);
    });
    connect(_desactivar, &QPushButton::clicked, this, [this] {
        Haptics::medium();
        (void)_s.empleados->cambiarAccesoTodos(_idNegocio, false);
    });

    // Search.
    auto* buscar = new QHBoxLayout;
    _busqueda = new QLineEdit(centro);
    _busqueda->setObjectName(QStringLiteral("buscarEmpleado"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar empleado o teléfono..."));
    _busqueda->setMaximumWidth(480);
    _busqueda->setMinimumHeight(44);
    _busqueda->addAction(core::MaterialIcon("search").icon(18, theme::color(theme::Rol::textoSecundario)),
                         QLineEdit::LeadingPosition);
    theme::aplicarEstilo(_busqueda, theme::Estilo::campo);
    buscar->addWidget(_busqueda, 1);
    _limpiar = new QToolButton(centro);
    _limpiar->setObjectName(QStringLiteral("limpiarBusqueda"));
    _limpiar->setToolTip(QStringLiteral("Limpiar búsqueda"));
    _limpiar->setAutoRaise(true);
    _limpiar->setMinimumSize(44, 44);
    _limpiar->setIcon(core::MaterialIcon("close").icon(18, theme::color(theme::Rol::textoSecundario)));
    _limpiar->setVisible(false);
    buscar->addWidget(_limpiar);
    buscar->addStretch(0);
    col->addLayout(buscar);
    // Runs on each edit, including the clear button's, which only empties the box and lets this
    // handler pass the empty query on.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) {
        _limpiar->setVisible(!t.isEmpty());
        _s.empleados->setQueryBusqueda(t);
    });
    connect(_limpiar, &QToolButton::clicked, this, [this] { _busqueda->clear(); });

    // Role filter: one row that scrolls sideways on a narrow window.
    auto* filaChips = new QWidget;
    auto* chips = new QHBoxLayout(filaChips);
    chips->setContentsMargins(0, 0, 0, 0);
    chips->setSpacing(8);
    // Each string is the filter value given to the provider, the end of the object name and, with
    // its first letter raised, the label: "cajero" shows as "Cajero". refrescar compares it with
    // filtroRol(), so the spelling must be the provider's.
    const QStringList valores{QStringLiteral("todos"),       QStringLiteral("admin"),   QStringLiteral("cajero"),
                              QStringLiteral("mesero"),      QStringLiteral("lavador"), QStringLiteral("cocinero"),
                              QStringLiteral("autoservicio")};
    for (const QString& valor : valores) {
        QString etiqueta = valor;
        etiqueta[0] = etiqueta[0].toUpper();
        auto* chip = new QPushButton(etiqueta, filaChips);
        chip->setObjectName(QStringLiteral("filtroRol_%1").arg(valor));
        chip->setCheckable(true);
        chip->setMinimumHeight(36);
        theme::aplicarEstilo(chip, theme::Estilo::chip);
        // The chips are not in an exclusive button group; refrescar sets every chip's checked
        // state from the provider's filter.
        connect(chip, &QPushButton::clicked, this, [this, valor] {
            Haptics::light();
            _s.empleados->setFiltroRol(valor);
        });
        chips->addWidget(chip);
        _chips.emplace_back(valor, chip);
    }
    chips->addStretch(1);
    auto* desliza = new QScrollArea(centro);
    desliza->setObjectName(QStringLiteral("filtrosRol"));
    desliza->setFrameShape(QFrame::NoFrame);
    desliza->setWidgetResizable(true);
    desliza->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desliza->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The row has no parent until this call, which gives it to the scroll area. It comes after the
    // chips are added so that the row already has its layout and size.
    desliza->setWidget(filaChips);
    // Measured once, with all chips in place: a hint of 36 gives a height of 46.
    desliza->setFixedHeight(filaChips->sizeHint().height() + 10);
    desliza->setStyleSheet(theme::hoja("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    col->addWidget(desliza);

    // The list, or the spinner of a first load.
    _cuerpo = new QStackedWidget(centro);
    _lista = new ListaPlantilla(_cuerpo);
    _modelo = new EmpleadosListaModel(_lista);
    _delegado = new EmpleadoCardDelegate(_lista);
    _lista->setModel(_modelo);
    _lista->setItemDelegate(_delegado);
    _lista->ajustar();
    _cuerpo->addWidget(_lista);
    auto* cargando = new QWidget(_cuerpo);
    auto* cCol = new QVBoxLayout(cargando);
    cCol->addStretch(1);
    cCol->addWidget(new RuedaCarga(theme::color(theme::Rol::primario), 32, cargando), 0, Qt::AlignHCenter);
    cCol->addStretch(1);
    _cuerpo->addWidget(cargando);
    col->addWidget(_cuerpo, 1);
    connect(_lista, &ListaPlantilla::interruptor, this, &PlantillaEmpleadosTab::alInterruptor);
    // The list only knows row numbers, so the kind of row is settled here: the create row opens an
    // empty form, an employee's row opens that employee, and a row with no entry does nothing.
    connect(_lista, &ListaPlantilla::abrir, this, [this](int fila) {
        if (!_s.abrirFormulario) {
            return;
        }
        Haptics::light();
        if (_modelo->esCrear(fila)) {
            _s.abrirFormulario(std::nullopt);
        } else if (const auto* f = _modelo->fila(fila)) {
            _s.abrirFormulario(f->empleado);
        }
    });

    // With this as the receiver, Qt drops the connections when the tab is destroyed, even if the
    // shared providers live on.
    connect(_s.empleados.get(), &EmpleadosProvider::changed, this, &PlantillaEmpleadosTab::refrescar);
    if (_s.activo) {
        connect(_s.activo.get(), &ActiveEmpleadoProvider::changed, this, &PlantillaEmpleadosTab::refrescar);
    }
    if (_s.printers) {
        connect(_s.printers.get(), &PrintersProvider::changed, this, &PlantillaEmpleadosTab::refrescar);
    }
    // Fills the tab the first time, without waiting for a provider to signal.
    refrescar();
}

PlantillaEmpleadosTab::~PlantillaEmpleadosTab() = default;

QPushButton* PlantillaEmpleadosTab::chipFiltro(const QString& valor) const {
    for (const auto& [v, chip] : _chips) {
        if (v == valor) {
            return chip;
        }
    }
    return nullptr;
}

bool PlantillaEmpleadosTab::cargando() const {
    return _cuerpo->currentIndex() == 1;
}

void PlantillaEmpleadosTab::refrescar() {
    // The figures and the two buttons count the whole staff, while the cards below take the
    // filtered list, so searching does not alter the totals.
    const auto todos = _s.empleados->empleados();
    const auto e = estadisticasPlantilla(todos);
    _conAcceso->setText(QString::number(e.conAcceso));
    _total->setText(QStringLiteral("de %1").arg(e.total));
    _activar->setEnabled(e.puedeActivarTodos);
    _desactivar->setEnabled(e.puedeDesactivarTodos);
    for (const auto& [valor, chip] : _chips) {
        chip->setChecked(valor == _s.empleados->filtroRol());
        theme::aplicarEstilo(chip, chip->isChecked() ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
    }
    // While the user types, box and query already agree and the text is left alone, which keeps
    // the cursor in place. When they differ, signals are blocked so that setText does not send the
    // query back and start another refresh; the clear button must then be updated by hand.
    if (_busqueda->text() != _s.empleados->queryBusqueda()) {
        const QSignalBlocker b(_busqueda);
        _busqueda->setText(_s.empleados->queryBusqueda());
        _limpiar->setVisible(!_busqueda->text().isEmpty());
    }
    // The spinner needs both a load in progress and no staff: loading with 5 employees keeps the
    // list on screen, and an empty staff that is not loading shows the list too.
    _cuerpo->setCurrentIndex(_s.empleados->isLoading() && todos.empty() ? 1 : 0);
    // The conditional yields a temporary optional, which the const reference keeps alive until the
    // end of the method.
    const auto& operador = _s.activo ? _s.activo->empleadoActivo() : std::nullopt;
    // Read before the model is refilled and put back afterwards, so that a refresh does not throw
    // the user to another place. setValue clamps to the bar's current range.
    const int desplazamiento = _lista->verticalScrollBar()->value();
    // Missing services become empty station lists, no operator and no open till. The time is taken
    // once, so all cards are worked out for the same moment.
    _modelo->setDatos(_s.empleados->empleadosFiltrados(),
                      _s.printers ? _s.printers->cocinas() : std::vector<domain::EstacionCocina>{},
                      _s.printers ? _s.printers->cajas() : std::vector<domain::EstacionCaja>{},
                      operador ? std::optional(operador->id) : std::nullopt,
                      _s.cortes && _s.cortes->hayCajaAbiertaNegocio(), QDateTime::currentDateTime());
    _lista->verticalScrollBar()->setValue(desplazamiento);
}

void PlantillaEmpleadosTab::alInterruptor(int fila) {
    const auto* f = _modelo->fila(fila);
    // Rows without an employee, and those the model marks as propia, ignore the switch, with no
    // haptic feedback either.
    if (!f || f->propia) {
        return;
    }
    Haptics::light();
    (void)_s.empleados->alternarEstadoAcceso(f->empleado);
}

} // namespace korvel::ui
