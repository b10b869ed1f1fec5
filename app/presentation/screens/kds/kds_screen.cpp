/*
 * Builds the phone-sized kitchen view in its constructor and afterwards mirrors the controller's
 * state. The controller's cambio signal runs actualizar, which pushes lists, counts and texts into
 * the widgets, while its reloj signal mostly repaints, because elapsed minutes are worked out when
 * a card is painted. Taps travel the other way: the delegate shared by both lists emits a signal,
 * and the screen hands it to the controller or to an action function. Two nested stacks decide
 * what is seen: history or active tickets outside, card list or blank zone inside. Show and hide
 * events switch the controller on and off.
 */
#include "app/presentation/screens/kds/kds_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/kds/kds_controlador.h"
#include "app/presentation/screens/kds/kds_tarjetas.h"
#include "app/presentation/screens/kds/kds_widgets.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/icon_btn.h"
#include "app/presentation/widgets/notification_badge.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/alerta_prediccion_cocina.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace korvel::ui {

using domain::KdsStation;

namespace {

// Cards differ in height and can be taller than the window, hence scrolling by pixel rather than
// by item. Adjust makes the view lay its items out again on a resize, which is needed because the
// delegate derives a card's width and height from the viewport. The view has no parent yet; the
// layout it is added to gives it one.
QListView* columnaDeTarjetas() {
    auto* v = new QListView;
    v->setFlow(QListView::TopToBottom);
    v->setSpacing(5);
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->setResizeMode(QListView::Adjust);
    v->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    return v;
}

// Both variants keep the same radius, padding and weight, so switching the marked option changes
// colours and border but not the text's style.
QString estiloOpcion(bool marcada) {
    return marcada ? theme::hoja(
                         "QPushButton { background: @primario; color: @textoInverso; border: none; border-radius: 12px;"
                         " padding: 8px; font-weight: 700; }")
                   : theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid @borde;"
                                 " border-radius: 12px; padding: 8px; font-weight: 700; }");
}

} // namespace

// The order matters: the controller comes first because the header already asks its services for
// optional parts, and actualizar comes last because it touches widgets, models and delegate
// without testing that they exist.
KdsScreen::KdsScreen(KdsServicios servicios, std::function<void()> menu, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("KdsScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#KdsScreen { background: @superficieApagada; }"));
    // The parameter may be left empty by this move, so everything below reads the services through
    // s.
    _ctrl = new KdsControlador(std::move(servicios), this);
    const auto& s = _ctrl->servicios();

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("KdsHeaderMobile"));
    cabecera->setAttribute(Qt::WA_StyledBackground, true);
    cabecera->setStyleSheet(
        theme::hoja("#KdsHeaderMobile { background: @superficie; border-bottom: 1px solid @borde; }"));
    auto* colCab = new QVBoxLayout(cabecera);
    colCab->setContentsMargins(12, 8, 12, 8);
    auto* fila = new QHBoxLayout;
    // An empty callable selects the back button instead of the menu button, so the header starts
    // with exactly one of the two.
    if (menu) {
        auto* btnMenu = new QToolButton;
        btnMenu->setObjectName(QStringLiteral("menuKds"));
        btnMenu->setIcon(core::MaterialIcon("menu").icon(24, core::brand::text));
        btnMenu->setFixedSize(40, 40);
        btnMenu->setAutoRaise(true);
        connect(btnMenu, &QToolButton::clicked, this, [menu] { menu(); });
        fila->addWidget(btnMenu);
    } else {
        // Opened over another screen: the way back is on screen, not only behind Escape.
        auto* atras = new QToolButton;
        atras->setObjectName(QStringLiteral("atrasKds"));
        atras->setIcon(core::MaterialIcon("arrow_back").icon(24, core::brand::text));
        atras->setToolTip(QStringLiteral("Regresar"));
        atras->setFixedSize(44, 44);
        atras->setAutoRaise(true);
        atras->setCursor(Qt::PointingHandCursor);
        // The page stack is looked up at the click, not at construction, when this widget may not
        // sit in one yet. Without a stack the click does nothing.
        connect(atras, &QToolButton::clicked, this, [this] {
            if (PageStack* pila = PageStack::of(this)) {
                pila->pop();
            }
        });
        fila->addWidget(atras);
    }
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    auto* estacion = new QLabel(QStringLiteral("ESTACIÓN"));
    estacion->setStyleSheet(theme::hoja("color: @textoTenue; font-size: 10px; font-weight: 700; letter-spacing: 2px;"));
    auto* kds = new QLabel(QStringLiteral("KDS"));
    kds->setFont(core::AppFonts::font(22, core::FontWeight::black));
    titulos->addWidget(estacion);
    titulos->addWidget(kds);
    fila->addLayout(titulos);
    fila->addStretch(1);
    _btnBuscar = new QToolButton;
    _btnBuscar->setObjectName(QStringLiteral("buscarKds"));
    _btnBuscar->setToolTip(QStringLiteral("Buscar en KDS"));
    _btnBuscar->setFixedSize(40, 40);
    _btnBuscar->setAutoRaise(true);
    connect(_btnBuscar, &QToolButton::clicked, this, &KdsScreen::alternarBusqueda);
    fila->addWidget(_btnBuscar);
    // Two separate absences are allowed: no callable at all, or a callable that returns null.
    if (s.chipPendientes) {
        if (auto* chip = s.chipPendientes()) {
            fila->addWidget(chip);
        }
    }
    _campana = new IconBtn(
        core::MaterialIcon("notifications").icon(22, core::brand::text),
        [this] { abrirNotificacionesKds(*_ctrl, this); }, QStringLiteral("Notificaciones"), new NotificationBadge(0),
        40);
    _campana->setObjectName(QStringLiteral("campanaKds"));
    if (s.seguirNotificaciones) {
        s.seguirNotificaciones(_campana->badge());
    }
    fila->addWidget(_campana);
    colCab->addLayout(fila);

    _selector = new QWidget;
    auto* filaSel = new QHBoxLayout(_selector);
    filaSel->setContentsMargins(0, 6, 0, 0);
    _optCocina = new QPushButton;
    _optCocina->setObjectName(QStringLiteral("vistaCocina"));
    _optEntrega = new QPushButton;
    _optEntrega->setObjectName(QStringLiteral("vistaEntrega"));
    // The equal stretch factor gives both options half of the row, whatever their counts add to
    // the text.
    for (auto* b : {_optCocina, _optEntrega}) {
        b->setCursor(Qt::PointingHandCursor);
        filaSel->addWidget(b, 1);
    }
    // Neither handler restyles the options; that is left to actualizar, which reads the side back
    // from the controller.
    connect(_optCocina, &QPushButton::clicked, this, [this] {
        Haptics::light();
        _ctrl->setLado(KdsStation::cocina);
    });
    connect(_optEntrega, &QPushButton::clicked, this, [this] {
        Haptics::light();
        _ctrl->setLado(KdsStation::empaque);
    });
    colCab->addWidget(_selector);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("busquedaKds"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar folio, cliente, mesa o producto..."));
    _busqueda->setClearButtonEnabled(true);
    _busqueda->addAction(core::MaterialIcon("search").icon(18, core::brand::textSecondary), QLineEdit::LeadingPosition);
    _busqueda->hide();
    // textChanged also fires when the text is cleared by the field's own button, so the query
    // follows that path too.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) { _ctrl->setConsulta(t); });
    colCab->addWidget(_busqueda);
    col->addWidget(cabecera);

    _franja = new KdsFranjaFijada(QStringLiteral("Pantalla KDS: "), s.liberarCocina);
    col->addWidget(_franja);
    _filtro = new KdsKitchenFilterBar([this](const std::optional<QString>& id) { _ctrl->setSeleccionada(id); });
    col->addWidget(_filtro);
    _prediccion = new AlertaPrediccionCocina;
    col->addWidget(_prediccion);

    // The same _error goes to paginaCuerpoKds in actualizar, so the two calls belong together.
    _cuerpo = crearCuerpoKds(_error);

    // Page order is a contract: index 0 is history and index 1 the active tickets.
    // setPaginaVertical, actualizar and eventFilter all use these numbers.
    _paginas = new QStackedWidget;
    auto* paginaHistorial = new QWidget;
    auto* colHist = new QVBoxLayout(paginaHistorial);
    colHist->setContentsMargins(10, 4, 10, 0);
    _cabeceraHistorial = new KdsHistorialHeader;
    colHist->addWidget(_cabeceraHistorial);
    _historial = columnaDeTarjetas();
    _historial->setObjectName(QStringLiteral("listaHistorial"));
    colHist->addWidget(_historial, 1);
    _paginas->addWidget(paginaHistorial);
    // Inner stack: index 0 holds the card list, index 1 the blank zone shown when nothing is
    // active.
    _activaPila = new QStackedWidget;
    auto* contActiva = new QWidget;
    auto* colAct = new QVBoxLayout(contActiva);
    colAct->setContentsMargins(10, 6, 10, 0);
    _activa = columnaDeTarjetas();
    _activa->setObjectName(QStringLiteral("listaActiva"));
    colAct->addWidget(_activa);
    _activaPila->addWidget(contActiva);
    _vacia = new KdsBlankZone(false);
    _activaPila->addWidget(_vacia);
    _paginas->addWidget(_activaPila);
    // A QStackedWidget shows the first page added to it, which is history here, so the active page
    // must be chosen explicitly.
    _paginas->setCurrentIndex(1);
    _cuerpo->addWidget(_paginas);
    col->addWidget(_cuerpo, 1);

    _modeloActivo = new KdsTicketsModel(this);
    _modeloHistorial = new KdsTicketsModel(this);
    _delegado = new KdsCardDelegate(KdsCardDelegate::Cara::telefono, _ctrl, this);
    // One delegate serves both lists, so a single set of signal connections covers active and
    // finished cards. The filter goes on the viewport because that is the widget that receives an
    // item view's wheel events.
    for (auto [vista, modelo] : {std::pair{_activa, _modeloActivo}, std::pair{_historial, _modeloHistorial}}) {
        vista->setModel(modelo);
        vista->setItemDelegate(_delegado);
        vista->viewport()->installEventFilter(this);
    }
    // With no active tickets the list is hidden behind this zone, so it needs its own filter or
    // the wheel could not reach the history.
    _vacia->installEventFilter(this);
    // linea is an index into t.items: the delegate creates one rectangle per item, in the same
    // order, and reports the position of the one hit.
    connect(_delegado, &KdsCardDelegate::lineaTocada, this, [this](const domain::TicketKds& t, int linea) {
        _ctrl->alternarLinea(t, t.items[static_cast<std::size_t>(linea)], false, this);
    });
    // Completing needs a business id; while there is none the tap is ignored.
    connect(_delegado, &KdsCardDelegate::botonTocado, this, [this](const domain::TicketKds& t) {
        if (_ctrl->idNegocio()) {
            ejecutarCompletarTicketKds(this, *_ctrl->idNegocio(), _ctrl->servicios().acciones, t,
                                       _ctrl->lado() == KdsStation::cocina);
        }
    });
    connect(_delegado, &KdsCardDelegate::reimprimirTocado, this,
            [this](const domain::TicketKds& t) { reimprimirComandaDesdeKds(this, _ctrl->servicios().acciones, t); });
    connect(_ctrl, &KdsControlador::cambio, this, &KdsScreen::actualizar);
    // A tick changes no list, so the models are left alone. Repainting the viewports is enough to
    // refresh the minutes and the late marking.
    connect(_ctrl, &KdsControlador::reloj, this, [this] {
        evaluarPrediccion();
        _activa->viewport()->update();
        _historial->viewport()->update();
    });
    actualizar();
}

KdsScreen::~KdsScreen() = default;

int KdsScreen::paginaVertical() const {
    return _paginas->currentIndex();
}

// History cannot be opened while it is empty; the current page then stays as it is.
void KdsScreen::setPaginaVertical(int pagina) {
    if (pagina == 0 && _ctrl->listas().historial.empty()) {
        return;
    }
    _paginas->setCurrentIndex(pagina);
}

// Closing also drops the query, otherwise a hidden field would keep filtering the lists. The
// closing call to actualizar swaps the button's icon, which depends on the field's visibility and
// not on controller state.
void KdsScreen::alternarBusqueda() {
    const bool abrir = !_busqueda->isVisible();
    _busqueda->setVisible(abrir);
    if (abrir) {
        _busqueda->setFocus();
    } else {
        _busqueda->clear();
        _ctrl->setConsulta(QString());
    }
    actualizar();
}

// Safe to repeat at any time: it derives everything from the controller and keeps only the
// identity of the last view shown.
void KdsScreen::actualizar() {
    const auto& s = _ctrl->servicios();
    const auto& visor = _ctrl->visor();
    const auto& listas = _ctrl->listas();
    const auto lado = _ctrl->lado();
    // Must precede the model updates below, since the view decides whether a card has a button and
    // therefore how tall it is.
    _delegado->setVistaTelefono(lado);
    _selector->setVisible(!visor.bloqueado);
    // The phone counts what each view lists as active (after the date and the search).
    const int cuentaCocina = _ctrl->activosDe(KdsStation::cocina);
    const int cuentaEntrega = _ctrl->activosDe(KdsStation::empaque);
    // A zero count is left out: with n = 0 the option reads just "Cocina", with n = 3 the count
    // text follows after two spaces.
    const auto texto = [](const QString& nombre, int n) {
        return n > 0 ? nombre + QStringLiteral("  ") + kds::textoConteo(n) : nombre;
    };
    _optCocina->setText(texto(QStringLiteral("Cocina"), cuentaCocina));
    _optEntrega->setText(texto(QStringLiteral("Entrega"), cuentaEntrega));
    _optCocina->setStyleSheet(estiloOpcion(lado == KdsStation::cocina));
    _optEntrega->setStyleSheet(estiloOpcion(lado == KdsStation::empaque));
    _btnBuscar->setIcon(_busqueda->isVisible() ? core::MaterialIcon("search_off").icon(22, core::brand::info)
                                               : core::MaterialIcon("search").icon(22, core::brand::textSecondary));
    if (_campana->badge()) {
        _campana->badge()->setCount(s.notificaciones ? s.notificaciones() : 0);
    }
    actualizarFranjaYFiltro(*_ctrl, _franja, _filtro);
    evaluarPrediccion();
    _cuerpo->setCurrentIndex(paginaCuerpoKds(*_ctrl, _error, QStringLiteral("Error KDS: ")));
    const QString vista = _ctrl->vistaDeListas();
    // Departing cards keep their slot only if the lists still belong to the same view. After a
    // change of view the old cards have not been finished, so holding slots for them would leave
    // meaningless gaps. _vistaActiva is updated after the comparison for that reason.
    _modeloActivo->setTickets(listas.activos, vista == _vistaActiva);
    _vistaActiva = vista;
    _modeloHistorial->setTickets(listas.historial);
    _cabeceraHistorial->setConteo(static_cast<int>(listas.historial.size()));
    // Decided by the real list, not by the model's rows: when the last active ticket leaves, the
    // blank zone appears at once even if the model still holds its slot.
    _activaPila->setCurrentIndex(listas.activos.empty() ? 1 : 0);
    _vacia->setHayHistorial(!listas.historial.empty());
    // The history may empty while it is on screen, a case the guard in setPaginaVertical cannot
    // catch.
    if (listas.historial.empty() && _paginas->currentIndex() == 0) {
        _paginas->setCurrentIndex(1);
    }
}

// Without a statistics source the banner is evaluated with no rows rather than skipped, so it does
// not keep an earlier result unexamined.
void KdsScreen::evaluarPrediccion() {
    const auto& s = _ctrl->servicios();
    _prediccion->evaluar(s.estadisticasDemanda ? s.estadisticasDemanda() : std::vector<core::json::Json>{},
                         _ctrl->ahora());
}

void KdsScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _ctrl->activar();
}

void KdsScreen::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _ctrl->desactivar();
}

// A positive delta is a turn upwards. Past the top of the active list it leads to history, past
// the bottom of history back to the active list; elsewhere the list scrolls as usual. Returning
// true consumes the event, so the turn that changes page does not scroll as well.
bool KdsScreen::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
        if (watched == _activa->viewport() || watched == _vacia) {
            auto* barra = _activa->verticalScrollBar();
            // Scrolling further up at the top opens the finished tickets.
            if (delta > 0 && (watched == _vacia || barra->value() <= barra->minimum())) {
                setPaginaVertical(0);
                return true;
            }
        } else if (watched == _historial->viewport()) {
            auto* barra = _historial->verticalScrollBar();
            if (delta < 0 && barra->value() >= barra->maximum()) {
                setPaginaVertical(1);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::ui
