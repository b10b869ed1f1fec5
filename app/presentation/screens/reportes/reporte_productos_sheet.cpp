/*
 * Builds and drives a sales report panel: filters at the top, a body that shows loading, an error
 * or the rows, and ticket and PDF buttons at the bottom. The filters live in _estado, while rows,
 * totals and the partner percentage live in the shared dashboard provider. A filter action changes
 * _estado, refreshes the affected controls and calls consultarReporte; the provider's changed
 * signal then leads to actualizar, which repaints from both sources. The first query waits until
 * the sheet has been shown. Pickers, dialogs and the PDF job answer later through callbacks that
 * hold a QPointer, because the sheet may be gone by then.
 */
#include "app/presentation/screens/reportes/reporte_productos_sheet.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_styles.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/formatters.h"
#include "app/platform/documents/salida_documentos.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/printers/cashier_receipt_coordinator.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/socios_provider.h"
#include "app/presentation/screens/reportes/reporte_productos_filas.h"
#include "app/presentation/screens/reportes/reportes_formato.h"
#include "app/presentation/screens/reportes/selector_filtro_widget.h"
#include "app/presentation/screens/reportes/socio_calculator_card.h"
#include "app/presentation/screens/reportes/socio_form_dialog.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pagina_cargando.h"
#include "app/presentation/widgets/selector_fechas.h"
#include "app/presentation/widgets/snack_bar.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QStandardItemModel>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

namespace korvel::ui {

using theme::Rol;

namespace {

// Returns a label without a parent; the layout it is added to gives it one. Background and border
// are cleared in the label's own style so that a style sheet set on an ancestor does not draw a
// box around the text.
QLabel* etiqueta(const QString& texto, int tam, core::FontWeight peso, Rol rol, const QString& nombre = {}) {
    auto* l = new QLabel(texto);
    l->setObjectName(nombre);
    l->setFont(core::AppFonts::font(tam, peso));
    l->setStyleSheet(QStringLiteral("color: %1; background: transparent; border: none;").arg(theme::css(rol)));
    return l;
}

QPushButton* chip(const QString& texto, const QString& nombre) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(b, theme::Estilo::chip);
    return b;
}

// Swaps the whole style instead of toggling a checked state, so the chips hold no selection of
// their own and _estado remains the one source for what is marked.
void marcar(QPushButton* b, bool marcado) {
    theme::aplicarEstilo(b, marcado ? theme::Estilo::chipSeleccionado : theme::Estilo::chip);
}

QPushButton* menuBoton(const QString& texto, const QString& nombre, theme::Estilo estilo) {
    auto* b = new QPushButton(texto);
    b->setObjectName(nombre);
    b->setMinimumHeight(44);
    theme::aplicarEstilo(b, estilo);
    return b;
}

// A row of chips that scrolls sideways over the sheet's own ground.
QScrollArea* filaDeslizable(QWidget* contenido, int alto) {
    auto* desliza = new QScrollArea;
    desliza->setWidgetResizable(true);
    desliza->setFrameShape(QFrame::NoFrame);
    desliza->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desliza->setFixedHeight(alto);
    desliza->setWidget(contenido);
    desliza->viewport()->setAutoFillBackground(false);
    // Has to follow setWidget, which turns autoFillBackground on for the widget it receives. Set
    // earlier, this would be undone and the row would paint its own background.
    contenido->setAutoFillBackground(false);
    return desliza;
}

// Units: the whole number when it has no fraction, else one decimal.
QString totalUnidades(double piezas) {
    // Drops the decimals of a whole quantity: 3.0 gives "3" and 2.5 gives "2.5". A small fraction
    // still takes the decimal branch, so 2.04 reads "2.0".
    return piezas == std::floor(piezas) ? QString::number(static_cast<qint64>(piezas))
                                        : QString::number(piezas, 'f', 1);
}

// Filter key and visible text of each quick period. The key goes to _estado, is compared with
// filtroRapido to mark the chip, and forms the button's object name, as in "rapido_hoy"; changing
// one affects all three uses.
const std::pair<const char*, const char*> kRapidos[] = {
    {"hoy", "Hoy"}, {"ayer", "Ayer"}, {"semana", "Esta Semana"}, {"mes", "Este Mes"}};

} // namespace

// Builds every widget first and fills them last: actualizar and actualizarFiltros use the pointers
// set here and in the three construir methods without null checks, so they can run only once those
// exist. The dashboard is required, whereas the partners provider may be null.
ReporteProductosSheet::ReporteProductosSheet(ReporteProductosServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("ReporteProductosSheet"));
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(16, 12, 16, 12);
    raiz->setSpacing(10);
    raiz->addWidget(construirCabecera());
    raiz->addWidget(construirFiltros());

    // The order of the addWidget calls fixes the page numbers that actualizar selects: 0 is
    // loading, 1 is the error and 2 is the report. A page inserted between them shifts those
    // indexes.
    _cuerpo = new QStackedLayout;
    _cuerpo->addWidget(crearPaginaCargando());
    _error = etiqueta(QString(), 13, core::FontWeight::medium, Rol::peligro, QStringLiteral("errorReporte"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _cuerpo->addWidget(_error);

    auto* contenido = new QWidget;
    auto* col = new QVBoxLayout(contenido);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(10);
    // These callbacks capture a plain this, which holds because the card ends up inside the
    // sheet's widget tree and is destroyed with it.
    SocioCalculatorCard::Acciones acciones;
    acciones.socioElegido = [this](const std::optional<domain::SocioNegocio>& s) { onSocioSelected(s); };
    // The percentage is stored in the dashboard and not in _estado, so the card's figures are read
    // back from there by actualizar. No new query is made, since the rows do not depend on it.
    acciones.porcentajeElegido = [this](double p) { _s.dashboard->setPorcentajeSocio(p); };
    acciones.nuevoSocio = [this] { abrirDialogoSocio(std::nullopt); };
    acciones.editarSocio = [this](const domain::SocioNegocio& s) { abrirDialogoSocio(s); };
    acciones.filtroAvanzado = [this] { abrirFiltroAvanzado(); };
    _calculadora = new SocioCalculatorCard(std::move(acciones));
    col->addWidget(_calculadora);

    _vacio = new QWidget;
    auto* vacio = new QVBoxLayout(_vacio);
    auto* t1 = etiqueta(QStringLiteral("Sin ventas para los filtros seleccionados"), 14, core::FontWeight::bold,
                        Rol::textoPrincipal, QStringLiteral("sinVentas"));
    auto* t2 = etiqueta(QStringLiteral("Prueba ampliando el rango de fechas, horarios o categorías."), 12,
                        core::FontWeight::regular, Rol::textoSecundario);
    for (auto* t : {t1, t2}) {
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        vacio->addWidget(t);
    }
    col->addWidget(_vacio);

    auto* encabezado = new QHBoxLayout;
    _encabezadoFilas =
        etiqueta(QString(), 14, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("productosVendidos"));
    _totalUnidades =
        etiqueta(QString(), 12, core::FontWeight::semiBold, Rol::textoSecundario, QStringLiteral("totalUnidades"));
    encabezado->addWidget(_encabezadoFilas, 1);
    encabezado->addWidget(_totalUnidades);
    col->addLayout(encabezado);
    _modeloFilas = new QStandardItemModel(this);
    _filas = new QListView;
    _filas->setObjectName(QStringLiteral("filasReporte"));
    _filas->setModel(_modeloFilas);
    _filas->setItemDelegate(new FilaReporteDelegate(_filas));
    // The view measures one row and takes that height for the rest, which keeps long reports quick
    // to lay out. It holds only while the delegate gives every row the same size.
    _filas->setUniformItemSizes(true);
    _filas->setSelectionMode(QAbstractItemView::NoSelection);
    _filas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    _filas->setMinimumHeight(220);
    _filas->setFrameShape(QFrame::NoFrame);
    _filas->viewport()->setAutoFillBackground(false);
    col->addWidget(_filas, 1);
    _filaAjuste = new QWidget;
    _filaAjuste->setObjectName(QStringLiteral("filaAjusteTicket"));
    auto* ajuste = new QHBoxLayout(_filaAjuste);
    ajuste->setContentsMargins(12, 4, 12, 4);
    _etiquetaAjuste = etiqueta(QString(), 13, core::FontWeight::semiBold, Rol::textoSecundario,
                               QStringLiteral("etiquetaAjusteTicket"));
    _montoAjuste =
        etiqueta(QString(), 14, core::FontWeight::bold, Rol::textoPrincipal, QStringLiteral("montoAjusteTicket"));
    ajuste->addWidget(_etiquetaAjuste, 1);
    ajuste->addWidget(_montoAjuste);
    // Stays hidden until actualizar finds a ticket adjustment among the rows.
    _filaAjuste->hide();
    col->addWidget(_filaAjuste);
    auto* desliza = new QScrollArea;
    desliza->setWidgetResizable(true);
    desliza->setFrameShape(QFrame::NoFrame);
    desliza->setWidget(contenido);
    desliza->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    desliza->viewport()->setAutoFillBackground(false);
    // As with the chip row, this comes after setWidget because that call switches the background
    // fill on.
    contenido->setAutoFillBackground(false);
    _cuerpo->addWidget(desliza);
    raiz->addLayout(_cuerpo, 1);
    raiz->addWidget(construirPie());

    // The period must be set before actualizarFiltros paints the chips. It goes straight to
    // _estado and not through the sheet's own establecerFiltroRapido, whose default would also
    // launch a query before the sheet is visible.
    _estado.establecerFiltroRapido(QStringLiteral("hoy"), core::Clock::nowUtc());
    // Passing this as the context drops the connection when the sheet is destroyed; the provider
    // is shared and can outlive it.
    connect(_s.dashboard.get(), &DashboardProvider::changed, this, [this] { actualizar(); });
    if (_s.socios) {
        connect(_s.socios.get(), &SociosProvider::changed, this, [this] { actualizar(); });
    }
    actualizarFiltros();
    actualizar();
}

// Leaves the subtitle empty, as its text depends on the chosen partner and is written by
// actualizar.
QWidget* ReporteProductosSheet::construirCabecera() {
    auto* cabeza = new QWidget;
    auto* fila = new QHBoxLayout(cabeza);
    fila->setContentsMargins(0, 0, 0, 0);
    auto* textos = new QVBoxLayout;
    auto* titulo = etiqueta(QStringLiteral("Reporte de Ventas y Liquidación a Socios"), 17, core::FontWeight::bold,
                            Rol::textoPrincipal, QStringLiteral("tituloReporte"));
    titulo->setWordWrap(true);
    textos->addWidget(titulo);
    _subtitulo =
        etiqueta(QString(), 12, core::FontWeight::regular, Rol::textoSecundario, QStringLiteral("subtituloReporte"));
    _subtitulo->setWordWrap(true);
    textos->addWidget(_subtitulo);
    fila->addLayout(textos, 1);
    auto* cerrar = new QPushButton(QStringLiteral("✕"));
    cerrar->setObjectName(QStringLiteral("cerrarReporte"));
    cerrar->setFixedSize(44, 44);
    theme::aplicarEstilo(cerrar, theme::Estilo::botonDiscreto);
    connect(cerrar, &QPushButton::clicked, this, [this] {
        // Inside a BottomSheet the host has to be finished, since closing this widget alone would
        // leave the host around it. Placed anywhere else, the sheet closes as an ordinary widget.
        if (auto* hoja = BottomSheet::of(this)) {
            hoja->finish();
        } else {
            close();
        }
    });
    fila->addWidget(cerrar, 0, Qt::AlignTop);
    return cabeza;
}

// Creates the date and hour controls without their changing texts or marks, which come from
// actualizarFiltros. The four quick chips are also kept in _chipsRapidos with their keys so that
// it can find the one to mark.
QWidget* ReporteProductosSheet::construirFiltros() {
    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("ReporteProductosFiltrosBar"));
    auto* col = new QVBoxLayout(barra);
    col->setContentsMargins(0, 0, 0, 0);
    auto* chips = new QWidget;
    auto* fila = new QHBoxLayout(chips);
    fila->setContentsMargins(0, 0, 0, 0);
    for (const auto& [clave, texto] : kRapidos) {
        auto* b = chip(QString::fromUtf8(texto), QStringLiteral("rapido_") + QLatin1String(clave));
        // Each click handler keeps its own copy of the key, because the click arrives long after
        // the loop has ended.
        const QString k = QString::fromLatin1(clave);
        connect(b, &QPushButton::clicked, this, [this, k] {
            Haptics::light();
            establecerFiltroRapido(k);
        });
        fila->addWidget(b);
        _chipsRapidos.emplace_back(k, b);
    }
    _chipCalendario = chip(QString(), QStringLiteral("rangoPersonalizado"));
    connect(_chipCalendario, &QPushButton::clicked, this, [this] {
        Haptics::light();
        seleccionarRangoFechas();
    });
    fila->addWidget(_chipCalendario);
    fila->addStretch();
    col->addWidget(filaDeslizable(chips, 50));

    auto* horas = new QHBoxLayout;
    horas->addWidget(etiqueta(QStringLiteral("Horario:"), 12, core::FontWeight::semiBold, Rol::textoSecundario));
    _chipDe = chip(QString(), QStringLiteral("horaInicio"));
    _chipA = chip(QString(), QStringLiteral("horaFin"));
    connect(_chipDe, &QPushButton::clicked, this, [this] {
        Haptics::light();
        seleccionarHora(true);
    });
    connect(_chipA, &QPushButton::clicked, this, [this] {
        Haptics::light();
        seleccionarHora(false);
    });
    _todoElDia = new QPushButton(QStringLiteral("Todo el día"));
    _todoElDia->setObjectName(QStringLiteral("todoElDia"));
    theme::aplicarEstilo(_todoElDia, theme::Estilo::botonDiscreto);
    connect(_todoElDia, &QPushButton::clicked, this, [this] {
        Haptics::light();
        resetearHorasDiaCompleto();
    });
    horas->addWidget(_chipDe);
    horas->addWidget(_chipA);
    horas->addWidget(_todoElDia);
    horas->addStretch();
    col->addLayout(horas);
    return barra;
}

// The ticket button works in two ways. With no partner a click prints at once; with a partner,
// actualizar attaches a menu offering the summary or the detailed ticket. The PDF button keeps its
// menu permanently.
QWidget* ReporteProductosSheet::construirPie() {
    auto* pie = new QWidget;
    pie->setObjectName(QStringLiteral("ReporteProductosBottomBar"));
    auto* fila = new QHBoxLayout(pie);
    fila->setContentsMargins(0, 4, 0, 0);
    _ticket = menuBoton(QString(), QStringLiteral("ticketTermico"), theme::Estilo::botonSecundario);
    connect(_ticket, &QPushButton::clicked, this, [this] {
        // With a partner chosen the menu entries do the printing, so a click that still reaches
        // this handler must not print a second, free ticket.
        if (!_estado.socio) {
            imprimirTicket(QStringLiteral("libre"));
        }
    });
    auto* menuTicket = new QMenu(_ticket);
    menuTicket->setObjectName(QStringLiteral("menuTicket"));
    menuTicket
        ->addAction(QStringLiteral("Ticket Resumen (Liquidación corta con firmas)"), this,
                    [this] { imprimirTicket(QStringLiteral("resumen")); })
        ->setData(QStringLiteral("resumen"));
    menuTicket
        ->addAction(QStringLiteral("Ticket Detallado (Todos los productos)"), this,
                    [this] { imprimirTicket(QStringLiteral("completo")); })
        ->setData(QStringLiteral("completo"));
    // Parks the menu on the button so that actualizar can attach or detach it. QPushButton does
    // not take ownership in setMenu; the menu is a child of _ticket and therefore survives being
    // detached. It is stored as QObject*, the type that is read back before the cast to QMenu.
    _ticket->setProperty("menuSocio", QVariant::fromValue(static_cast<QObject*>(menuTicket)));
    _pdf = menuBoton(QStringLiteral("Reporte PDF"), QStringLiteral("reportePdf"), theme::Estilo::botonPrimario);
    _pdf->setToolTip(QStringLiteral("Reporte PDF"));
    auto* menuPdf = new QMenu(_pdf);
    menuPdf->setObjectName(QStringLiteral("menuPdf"));
    // The menu only chooses the flag for generarPdf: false prints or views, true shares. The data
    // strings label the actions and are not read by the handlers.
    menuPdf->addAction(QStringLiteral("Ver / Imprimir PDF formal"), this, [this] { generarPdf(false); })
        ->setData(QStringLiteral("ver"));
    menuPdf->addAction(QStringLiteral("Compartir por WhatsApp (PDF)"), this, [this] { generarPdf(true); })
        ->setData(QStringLiteral("compartir"));
    _pdf->setMenu(menuPdf);
    fila->addWidget(_ticket, 1);
    fila->addWidget(_pdf, 1);
    return pie;
}

// Chooses the placement from the width of the whole window, not of the contexto widget: 750 pixels
// or more gives the centred dialog, 749 the bottom sheet. The choice is made once, on opening. A
// null contexto counts as width 0 and so takes the bottom branch.
ReporteProductosSheet* ReporteProductosSheet::show(QWidget* contexto, ReporteProductosServicios servicios) {
    auto* hoja = new ReporteProductosSheet(std::move(servicios));
    BottomSheet::Options o;
    const int ancho = contexto != nullptr ? contexto->window()->width() : 0;
    if (ancho >= kAnchoDialogo) {
        o.placement = BottomSheet::Placement::centre;
        o.maxWidth = 720;
        o.maxHeightFactor = 0.9;
        o.margin = 24;
    } else {
        o.placement = BottomSheet::Placement::bottom;
        o.maxWidth = ancho;
        o.maxHeightFactor = 0.94;
    }
    // Example for the centred dialog: a window 800 high gives 800 * 0.9 - 48 = 672, and one 1200
    // high gives 1032, which is capped at 860.
    if (contexto != nullptr) {
        // The body scrolls inside the sheet, so it opens as tall as the window allows.
        hoja->setMinimumHeight(std::min(860, static_cast<int>(contexto->window()->height() * o.maxHeightFactor) - 48));
    }
    BottomSheet::show(contexto, hoja, o);
    return hoja;
}

// Qt sends this event each time the widget becomes visible again, so _iniciado limits the initial
// load to the first one.
void ReporteProductosSheet::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_iniciado) {
        return;
    }
    _iniciado = true;
    // After the first frame: the partners, then the query.
    QTimer::singleShot(0, this, [this] {
        // Without a business id neither load starts here. Later filter actions ask for the id
        // again through consultarReporte, so the report can still load once one is available.
        const auto id = resolverIdNegocio();
        if (!id) {
            return;
        }
        if (_s.socios) {
            QPointer<ReporteProductosSheet> yo(this);
            _s.socios->cargarSocios(*id);
        }
        consultarReporte();
    });
}

// Tries the injected callback first and falls back to the dashboard's id. An empty string counts
// as missing in both, so callers need only test whether there is a value.
std::optional<QString> ReporteProductosSheet::resolverIdNegocio() const {
    // Calling an empty std::function throws, so an unset callback is treated as one that has no
    // answer.
    auto id = _s.idNegocio ? _s.idNegocio() : std::nullopt;
    if (!id || id->isEmpty()) {
        id = _s.dashboard->idNegocio();
    }
    if (!id || id->isEmpty()) {
        return std::nullopt;
    }
    return id;
}

// Sends the current filters to the dashboard and returns nothing; the rows are picked up in
// actualizar when the provider signals a change. Every filter action ends here after updating
// _estado, because the query is built from that state at this moment.
void ReporteProductosSheet::consultarReporte() {
    const auto id = resolverIdNegocio();
    if (!id) {
        return;
    }
    const auto q = _estado.consulta();
    _s.dashboard->cargarReporteProductos(q.inicio, q.fin, *id, q.idsCategorias, q.idsExcluidos, q.idsIncluidos);
}

// With ejecutarConsulta false only the period and the chips change, and the rows on screen stay
// those of the previous query. The current time is passed in so that _estado can work out the
// period from it.
void ReporteProductosSheet::establecerFiltroRapido(const QString& clave, bool ejecutarConsulta) {
    _estado.establecerFiltroRapido(clave, core::Clock::nowUtc());
    actualizarFiltros();
    if (ejecutarConsulta) {
        consultarReporte();
    }
}

// _estado decides whether the hour is acceptable. When it refuses, the warning is shown and the
// method ends there, so neither the chips nor the rows are refreshed.
void ReporteProductosSheet::elegirHora(bool esInicio, const QTime& hora) {
    if (!_estado.elegirHora(esInicio, hora)) {
        SnackBar::show(this, QStringLiteral("La hora final debe ser igual o posterior a la hora inicial."),
                       SnackBar::Kind::warning, 4000);
        return;
    }
    actualizarFiltros();
    consultarReporte();
}

void ReporteProductosSheet::elegirRango(const QDate& desde, const QDate& hasta) {
    _estado.elegirRango(desde, hasta);
    actualizarFiltros();
    consultarReporte();
}

void ReporteProductosSheet::resetearHorasDiaCompleto() {
    _estado.resetearHorasDiaCompleto();
    actualizarFiltros();
    consultarReporte();
}

// Both sets replace the previous ones instead of being merged with them. Repainting before the
// query lets the card show the new category and exception counts without waiting for the rows. The
// period chips are left alone because dates and hours do not change.
void ReporteProductosSheet::aplicarFiltro(const QSet<QString>& categorias, const QSet<QString>& excluidos) {
    _estado.idsCategorias = categorias;
    _estado.idsExcluidos = excluidos;
    actualizar();
    consultarReporte();
}

void ReporteProductosSheet::onSocioSelected(const std::optional<domain::SocioNegocio>& socio) {
    _estado.elegirSocio(socio);
    // Choosing a partner loads that partner's commission into the dashboard before the repaint, so
    // the card is drawn with it. Clearing the partner leaves the last percentage in place.
    if (socio) {
        _s.dashboard->setPorcentajeSocio(socio->porcentajeComision);
    }
    actualizar();
    consultarReporte();
}

// Opens the picker on the current range, with a limit 365 days after the business day. An empty
// answer, or one that arrives after the sheet is destroyed, changes nothing.
void ReporteProductosSheet::seleccionarRangoFechas() {
    const QDate hoy = ReporteProductosEstado::fechaNegocio(core::Clock::nowUtc());
    QPointer<ReporteProductosSheet> yo(this);
    SelectorRangoFechas::elegir(this, QStringLiteral("Periodo del reporte"), {_estado.fechaInicio, _estado.fechaFin},
                                QDate(2022, 1, 1), hoy.addDays(365), [yo](std::optional<RangoFechas> r) {
                                    if (yo && r) {
                                        yo->elegirRango(r->desde, r->hasta);
                                    }
                                });
}

// One method serves both ends of the window: esInicio selects the hour the picker starts from and
// its title, and travels in the callback so that elegirHora changes the same end.
void ReporteProductosSheet::seleccionarHora(bool esInicio) {
    QPointer<ReporteProductosSheet> yo(this);
    const QTime actual = esInicio ? _estado.horaInicio : _estado.horaFin;
    pickTime12Hour(
        this, core::TimeOfDay::fromQTime(actual),
        [yo, esInicio](std::optional<core::TimeOfDay> t) {
            if (yo && t) {
                yo->elegirHora(esInicio, t->toQTime());
            }
        },
        esInicio ? QStringLiteral("Hora de inicio (AM/PM)") : QStringLiteral("Hora de fin (AM/PM)"));
}

// Needs the catalogue for its lists and does nothing without it. The dialog receives the current
// selection, and an empty answer leaves the filter as it was.
void ReporteProductosSheet::abrirFiltroAvanzado() {
    if (!_s.catalogo) {
        return;
    }
    QPointer<ReporteProductosSheet> yo(this);
    SelectorFiltroDialog::show(this, _s.catalogo->categorias(), _estado.idsCategorias, _estado.idsExcluidos,
                               _s.catalogo->productos(), [yo](std::optional<SelectorFiltroDialogResult> r) {
                                   if (yo && r) {
                                       yo->aplicarFiltro(r->categorias, r->excluidos);
                                   }
                               });
}

// An empty socio opens the form for a new partner, a filled one for editing. A business id and the
// partners provider are required; the catalogue is not, and without it the form simply receives
// empty lists.
void ReporteProductosSheet::abrirDialogoSocio(const std::optional<domain::SocioNegocio>& socio) {
    const auto id = resolverIdNegocio();
    if (!id || !_s.socios) {
        return;
    }
    std::vector<domain::Categoria> categorias;
    std::vector<domain::Producto> productos;
    if (_s.catalogo) {
        categorias = _s.catalogo->categorias();
        productos = _s.catalogo->productos();
    }
    QPointer<ReporteProductosSheet> yo(this);
    SocioFormDialog::show(this, _s.socios, *id, socio, std::move(categorias), std::move(productos),
                          [yo](std::optional<domain::SocioNegocio> guardado) {
                              if (!yo) {
                                  return;
                              }
                              // A saved partner becomes the selected one, even when it was already
                              // selected, so that edited data and commission reach _estado and the
                              // dashboard and a new query runs.
                              if (guardado) {
                                  yo->onSocioSelected(guardado);
                                  return;
                              }
                              // With no partner returned, the selection is checked against the
                              // provider's list, since the selected one may no longer be there.
                              // With A selected, a list of B and C clears it, while a list that
                              // still holds A keeps it and avoids a needless query.
                              const auto& lista = yo->_s.socios->socios();
                              if (yo->_estado.socio &&
                                  std::none_of(lista.begin(), lista.end(), [&](const domain::SocioNegocio& s) {
                                      return s.idSocio == yo->_estado.socio->idSocio;
                                  })) {
                                  yo->onSocioSelected(std::nullopt);
                              }
                          });
}

// Maps the key to one of two tickets. "resumen" with a partner prints the settlement from totals
// alone; everything else prints the product rows. Without a cashier printer it returns before the
// haptic feedback, so nothing suggests that printing began.
void ReporteProductosSheet::imprimirTicket(const QString& tipo) {
    if (!_s.printers || _s.printers->cashier() == nullptr) {
        return;
    }
    Haptics::medium();
    const auto& d = *_s.dashboard;
    auto* caja = _s.printers->cashier();
    if (tipo == QLatin1String("resumen") && _estado.socio) {
        caja->printTicketResumenLiquidacion(this, _estado.inicio(), _estado.fin(), _estado.socio->nombre,
                                            _estado.socio->telefono, d.porcentajeSocio(), d.totalVentaReporte(),
                                            d.totalPiezasVendidas());
        return;
    }
    // The detailed ticket of a partner carries the partner's name in the category argument. For
    // "libre", or when no partner is chosen, that argument stays empty.
    const std::optional<QString> categoria =
        tipo == QLatin1String("completo") && _estado.socio ? std::optional(_estado.socio->nombre) : std::nullopt;
    caja->printReporteProductosTicket(this, _estado.inicio(), _estado.fin(), d.reporteProductos(), d.porcentajeSocio(),
                                      categoria);
}

// Repaints the date and hour controls from _estado. It is separate from actualizar because
// provider changes do not touch these controls, so methods that alter dates or hours must call it
// themselves.
void ReporteProductosSheet::actualizarFiltros() {
    for (const auto& [clave, b] : _chipsRapidos) {
        marcar(b, _estado.filtroRapido == clave);
    }
    // No quick chip has the key "custom", so in that case the loop above has unmarked all four and
    // the calendar chip is marked instead, showing a range such as "03/02 - 09/02".
    const bool custom = _estado.filtroRapido == QLatin1String("custom");
    _chipCalendario->setText(custom ? _estado.fechaInicio.toString(QStringLiteral("dd/MM")) + QStringLiteral(" - ") +
                                          _estado.fechaFin.toString(QStringLiteral("dd/MM"))
                                    : QStringLiteral("Personalizado..."));
    marcar(_chipCalendario, custom);
    _chipDe->setText(QStringLiteral("De: ") + core::formatTime12h(_estado.horaInicio));
    _chipA->setText(QStringLiteral("A: ") + core::formatTime12h(_estado.horaFin));
    // Both hour chips are marked together as soon as the window is narrower than the full day, and
    // only then is there something for the reset button to undo.
    const bool ventana = !_estado.diaCompleto();
    marcar(_chipDe, ventana);
    marcar(_chipA, ventana);
    _todoElDia->setVisible(ventana);
}

// Repaints everything except the period controls, computing each value afresh from _estado and the
// dashboard. It keeps no result between calls, so it can run after any change and as often as the
// providers signal.
void ReporteProductosSheet::actualizar() {
    const auto& d = *_s.dashboard;
    if (_estado.socio) {
        // Shows the commission stored with the partner, whereas the card below shows the
        // dashboard's percentage. The two can differ after the percentage is changed on the card.
        _subtitulo->setText(QStringLiteral("Liquidación: ") + _estado.socio->nombre + QStringLiteral(" (") +
                            calculadora_socio::formatPct(_estado.socio->porcentajeComision) + QStringLiteral("%)"));
    } else {
        _subtitulo->setText(QStringLiteral("Filtro por múltiples categorías, horarios y excepciones"));
    }
    // Loading is tested before the error, so an error left from an earlier query does not cover
    // the loading page. The code below still refreshes the report page while another page is in
    // front.
    if (d.cargandoReporte()) {
        _cuerpo->setCurrentIndex(0);
    } else if (d.errorReporte()) {
        _error->setText(QStringLiteral("Error: ") + *d.errorReporte());
        _cuerpo->setCurrentIndex(1);
    } else {
        _cuerpo->setCurrentIndex(2);
    }
    SocioCalculatorCard::Datos datos;
    datos.seleccionado = _estado.socio;
    if (_s.socios) {
        datos.socios = _s.socios->socios();
    }
    datos.porcentaje = d.porcentajeSocio();
    datos.ventaTotal = d.totalVentaReporte();
    datos.montoSocio = d.montoSocio();
    datos.montoNegocio = d.montoNegocio();
    datos.categorias = static_cast<int>(_estado.idsCategorias.size());
    datos.excepciones = static_cast<int>(_estado.idsExcluidos.size());
    _calculadora->setDatos(datos);

    // Separates the ticket adjustment from the products, so that it appears in its own row below
    // the list and is left out of the product count.
    const auto filas = domain::FilasReporteProductos::de(d.reporteProductos());
    // Looks at the rows before that separation. This one flag decides between the empty message
    // and the list, and also enables the ticket and PDF buttons.
    const bool hay = !d.reporteProductos().empty();
    _vacio->setVisible(!hay);
    _encabezadoFilas->setVisible(hay);
    _totalUnidades->setVisible(hay);
    _filas->setVisible(hay);
    _encabezadoFilas->setText(QStringLiteral("Productos Vendidos (%1)").arg(filas.productos.size()));
    _totalUnidades->setText(QStringLiteral("Total: ") + totalUnidades(d.totalPiezasVendidas()) +
                            QStringLiteral(" un."));
    llenarFilas(*_modeloFilas, filas.productos);
    _filaAjuste->setVisible(hay && filas.ajusteDelTicket.has_value());
    if (filas.ajusteDelTicket) {
        _etiquetaAjuste->setText(filas.ajusteDelTicket->nombreProducto);
        _montoAjuste->setText(core::formatMoney(filas.ajusteDelTicket->totalGenerado));
    }

    _ticket->setText(_estado.socio ? QStringLiteral("Ticket Térmico") : QStringLiteral("Imprimir Ticket"));
    _ticket->setToolTip(_estado.socio ? QStringLiteral("Opciones de Impresión Térmica") : QString());
    // Attaching the menu makes the button open it; passing null returns it to a plain button whose
    // click prints directly.
    _ticket->setMenu(_estado.socio ? qobject_cast<QMenu*>(_ticket->property("menuSocio").value<QObject*>()) : nullptr);
    _ticket->setEnabled(hay);
    // Disabled during generation as well, so a second job cannot be started from the button.
    _pdf->setEnabled(hay && !_estado.generandoPdf);
    _pdf->setText(_estado.generandoPdf ? QStringLiteral("Preparando PDF…") : QStringLiteral("Reporte PDF"));
}

} // namespace korvel::ui

namespace korvel::ui {

// Takes a snapshot on the calling side, builds the document in the background and hands it to
// entregarPdf. Since the method is public and can be called without the button, it repeats the
// checks for a running job and for an empty report.
void ReporteProductosSheet::generarPdf(bool compartir) {
    if (_estado.generandoPdf || _s.dashboard->reporteProductos().empty()) {
        return;
    }
    // Set before actualizar, which reads it to disable the button and show the progress text.
    _estado.generandoPdf = true;
    actualizar();
    // Everything the job needs is copied here, so changing filters or loading another report
    // meanwhile does not alter the document. The file name is fixed at the same moment and matches
    // the data.
    data::ReportePdfDatos datos;
    datos.inicio = _estado.inicio();
    datos.fin = _estado.fin();
    datos.filas = _s.dashboard->reporteProductos();
    datos.negocio = _s.negocio ? _s.negocio() : std::nullopt;
    datos.socio = _estado.socio;
    datos.porcentaje = _s.dashboard->porcentajeSocio();
    const QString nombre = _estado.nombreDocumento(ReporteProductosEstado::fechaNegocio(core::Clock::nowUtc()));
    const QString prefijo =
        compartir ? QStringLiteral("Error al compartir PDF: ") : QStringLiteral("Error al preparar PDF: ");
    // Holds the generator by value, so the job does not reach into _s from another thread or after
    // the sheet has been destroyed.
    auto generar = _s.generarPdf ? _s.generarPdf : [](data::ReportePdfDatos d) {
        return data::ReportePdfService::generateReportePdfBytes(std::move(d));
    };
    QPointer<ReporteProductosSheet> yo(this);
    // The job uses nothing but its captures. It is mutable so that datos can really be moved out;
    // in a const lambda the same std::move would copy the rows. For that reason it is meant to run
    // once.
    enSegundoPlano(
        this, [generar, datos = std::move(datos)]() mutable { return generar(std::move(datos)); },
        [yo, compartir, nombre, prefijo](Resultado<data::ReportePdf> r) {
            if (!yo) {
                return;
            }
            // Cleared before the result is examined, so a failure also gives the button back and
            // the user can try again.
            yo->_estado.generandoPdf = false;
            yo->actualizar();
            if (!r.ok()) {
                SnackBar::show(yo, prefijo + r.error, SnackBar::Kind::error);
                return;
            }
            yo->entregarPdf(compartir, nombre, *r.valor, prefijo);
        });
}

// Sends the finished document to the print service or to the save and share service. Either may be
// absent, and then the user sees the reason after prefijo, for example "Error al compartir PDF: no
// se puede guardar en este equipo".
void ReporteProductosSheet::entregarPdf(bool compartir, const QString& nombre, const data::ReportePdf& documento,
                                        const QString& prefijo) {
    QPointer<ReporteProductosSheet> yo(this);
    if (!compartir) {
        if (!_s.impresion) {
            SnackBar::show(this, prefijo + QStringLiteral("no hay impresión de documentos en este equipo"),
                           SnackBar::Kind::error);
            return;
        }
        // The callback speaks up only when there is an error; a print that ends without one shows
        // no message.
        _s.impresion->imprimirPdf(this, data::ReportePdfService::documentoImpresion(nombre, documento),
                                  [yo, prefijo](const std::optional<QString>& error) {
                                      if (yo && error) {
                                          SnackBar::show(yo, prefijo + *error, SnackBar::Kind::error);
                                      }
                                  });
        return;
    }
    if (!_s.documentos) {
        SnackBar::show(this, prefijo + QStringLiteral("no se puede guardar en este equipo"), SnackBar::Kind::error);
        return;
    }
    // Captured by the callbacks below so that the service stays alive for the "Abrir" button,
    // which does not depend on the sheet.
    auto documentos = _s.documentos;
    _s.documentos->compartir(
        this, QStringLiteral("Compartir PDF"), nombre + QStringLiteral(".pdf"), QStringLiteral("pdf"), documento.bytes,
        [yo, prefijo, documentos](const platform::SalidaDocumentos::Resultado& r) {
            if (!yo) {
                return;
            }
            // Three outcomes: a path shows where the file was saved, an error text shows the
            // failure, and a result with neither ends without a message.
            if (r.ruta) {
                // Copied because r is a reference belonging to this callback, while the button may
                // be pressed much later.
                const QString ruta = *r.ruta;
                // The duration is one day in milliseconds, 86,400,000, which fits in a 32-bit int.
                // In practice the message stays up, leaving time to open the file.
                SnackBar::show(
                    yo, QStringLiteral("Guardado en: ") + ruta, SnackBar::Kind::info, QStringLiteral("Abrir"),
                    [documentos, ruta] { documentos->abrir(ruta); }, 24 * 60 * 60 * 1000);
            } else if (!r.error.isEmpty()) {
                SnackBar::show(yo, prefijo + r.error, SnackBar::Kind::error);
            }
        });
}

} // namespace korvel::ui
