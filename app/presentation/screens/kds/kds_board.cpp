/*
 * Draws the kitchen display board in one of two layouts, a column for the phone and a row for the
 * tablet, and turns taps and wheel turns into controller calls. The controller holds the lists,
 * side, search and clock; its cambio signal leads to actualizar, which rewrites headers, models
 * and visible pages, while reloj just repaints cards and reevaluates the prediction. Finished
 * tickets are page 0 and active ones page 1 in both layouts. The constructor's order matters: the
 * controller comes before the headers that read its services, and paginas comes before delegados,
 * which attaches models and filters to the lists made there.
 */
#include "app/presentation/screens/kds/kds_board.h"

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

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace korvel::ui {

using domain::KdsStation;

namespace {

// The cards' list: one under the other in a column, side by side in a row.
QListView* listaDeTarjetas(KdsBoard::Forma forma, QWidget* parent) {
    // Both forms scroll by pixel rather than by item, which the edge tests of the wheel handlers
    // and the animated scroll work on.
    auto* v = new QListView(parent);
    if (forma == KdsBoard::Forma::columna) {
        v->setFlow(QListView::TopToBottom);
        v->setSpacing(5);
        v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // Adjust lays the cards out again when the width of the view changes.
        v->setResizeMode(QListView::Adjust);
    } else {
        v->setFlow(QListView::LeftToRight);
        v->setWrapping(false);
        v->setSpacing(8);
        // One size serves all the cards of a row, so it has to be measured anew when the height
        // changes; resizeEvent does that.
        v->setUniformItemSizes(true);
        v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
        v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // An always visible bar keeps the viewport height the same for two tickets or twenty, so
        // the cards do not change height as orders come and go.
        v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        // Without tracking, the view gets mouse moves just while a button is held.
        v->setMouseTracking(true);
    }
    // Cards are acted on through the delegate's signals, so selection is off, and with no focus
    // policy a tap does not take the keyboard from the search field.
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    return v;
}

// The side buttons: filled blue chips under the phone's header, a dark pill in the row's toggle.
QString estiloLado(KdsBoard::Forma forma, bool marcado) {
    if (forma == KdsBoard::Forma::columna) {
        return marcado ? theme::hoja("QPushButton { background: @primario; color: @textoInverso; border: none;"
                                     " border-radius: 12px; padding: 8px; font-weight: 700; }")
                       : theme::hoja("QPushButton { background: @superficie; color: @textoFuerte; border: 1px solid"
                                     " @borde; border-radius: 12px; padding: 8px; font-weight: 700; }");
    }
    return marcado ? theme::hoja("QPushButton { background: @panelOscuro; color: @textoInverso; border: none;"
                                 " border-radius: 12px; padding: 8px 16px; font-weight: 700; }")
                   : theme::hoja("QPushButton { background: transparent; color: @textoFuerte; border: none;"
                                 " border-radius: 12px; padding: 8px 16px; font-weight: 700; }");
}

QToolButton* nub(const char* nombre, core::MaterialIcon icono, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setIcon(icono.icon(26, core::brand::text));
    // The radius of 24 in the style is half of this size, which makes the button round.
    // colocarBotones also counts on the 48 pixels.
    b->setFixedSize(48, 48);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        theme::hoja("QToolButton { background: @superficie; border: 1px solid @borde; border-radius: 24px; }"));
    return b;
}

// "ESTACIÓN" over "KDS".
QVBoxLayout* titulos(int tamEstacion, int tamKds) {
    auto* col = new QVBoxLayout;
    col->setSpacing(0);
    auto* estacion = new QLabel(QStringLiteral("ESTACIÓN"));
    // hoja fills in the @ colours and leaves %1 for arg, so the size goes in last.
    estacion->setStyleSheet(
        theme::hoja("color: @textoTenue; font-size: %1px; font-weight: 700; letter-spacing: 2px;").arg(tamEstacion));
    auto* kds = new QLabel(QStringLiteral("KDS"));
    kds->setFont(core::AppFonts::font(tamKds, core::FontWeight::black));
    col->addWidget(estacion);
    col->addWidget(kds);
    return col;
}

QString textoLado(const QString& nombre, int n) {
    // A count of zero leaves the bare name, so "Cocina" with 0 reads just "Cocina".
    return n > 0 ? nombre + QStringLiteral("  ") + kds::textoConteo(n) : nombre;
}

} // namespace

// forma is stored before the body runs because the helpers called from here read _forma to choose
// names, margins and widgets. It does not change afterwards.
KdsBoard::KdsBoard(Forma forma, KdsServicios servicios, std::function<void()> menu, QWidget* parent)
    : QWidget(parent), _forma(forma) {
    const bool columna = forma == Forma::columna;
    // The object name is also the selector of the style sheet below, which keeps the background on
    // the board itself and off its children. Renaming it must go through this variable.
    const QString nombre = columna ? QStringLiteral("KdsScreen") : QStringLiteral("TabletKdsBoard");
    setObjectName(nombre);
    // A plain QWidget subclass does not paint a style sheet background without this attribute.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#%1 { background: @superficieApagada; }").arg(nombre));
    _ctrl = new KdsControlador(std::move(servicios), this);
    // servicios has been moved into the controller, so from here on the services are read through
    // it.
    const auto& s = _ctrl->servicios();

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    col->addWidget(columna ? cabeceraColumna(menu) : cabeceraFila());

    _franja = new KdsFranjaFijada(columna ? QStringLiteral("Pantalla KDS: ")
                                          : QStringLiteral("Pantalla KDS vinculada en este equipo: "),
                                  s.liberarCocina);
    col->addWidget(_franja);
    // The bar just reports the chosen kitchen, or none, to the controller; actualizar later sets
    // the bar from the controller's state.
    _filtro = new KdsKitchenFilterBar([this](const std::optional<QString>& id) { _ctrl->setSeleccionada(id); });
    col->addWidget(_filtro);
    _prediccion = new AlertaPrediccionCocina;
    col->addWidget(_prediccion);

    _cuerpo = crearCuerpoKds(_error);
    paginas();
    // The tickets go in after the pages crearCuerpoKds made. colocarBotones takes body index 3 for
    // the ticket pages, so adding or removing a page before this one means changing that number
    // too.
    _cuerpo->addWidget(_paginas);
    col->addWidget(_cuerpo, 1);
    delegados();

    // The round buttons are children of the board but sit in no layout, so they can float over the
    // cards; colocarBotones places them. In the column form they are not made.
    if (!columna) {
        _nubIzq = nub("nubIzquierda", core::MaterialIcon("chevron_left"), this);
        _nubDer = nub("nubDerecha", core::MaterialIcon("chevron_right"), this);
        connect(_nubIzq, &QToolButton::clicked, this, [this] { desplazar(-534); });
        connect(_nubDer, &QToolButton::clicked, this, [this] { desplazar(534); });
    }

    connect(_ctrl, &KdsControlador::cambio, this, &KdsBoard::actualizar);
    // A clock tick changes no ticket, so repainting the viewports is enough and the models stay
    // untouched. In the row form the finished cards are not repainted.
    connect(_ctrl, &KdsControlador::reloj, this, [this] {
        evaluarPrediccion();
        _activa->viewport()->update();
        if (_forma == Forma::columna) {
            _historial->viewport()->update();
        }
    });
    // The first fill needs every widget, model and delegate above to exist already.
    actualizar();
}

KdsBoard::~KdsBoard() = default;

QWidget* KdsBoard::cabeceraColumna(const std::function<void()>& menu) {
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("KdsHeaderMobile"));
    cabecera->setAttribute(Qt::WA_StyledBackground, true);
    cabecera->setStyleSheet(
        theme::hoja("#KdsHeaderMobile { background: @superficie; border-bottom: 1px solid @borde; }"));
    auto* colCab = new QVBoxLayout(cabecera);
    colCab->setContentsMargins(12, 8, 12, 8);
    auto* fila = new QHBoxLayout;
    // An empty menu function means the board was not opened from the main menu, and a back button
    // takes its place.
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
        connect(atras, &QToolButton::clicked, this, [this] {
            if (PageStack* pila = PageStack::of(this)) {
                pila->pop();
            }
        });
        fila->addWidget(atras);
    }
    fila->addLayout(titulos(10, 22));
    fila->addStretch(1);
    // The icon is not set here: actualizarLados picks it from whether the search field is visible.
    _btnBuscar = new QToolButton;
    _btnBuscar->setObjectName(QStringLiteral("buscarKds"));
    _btnBuscar->setToolTip(QStringLiteral("Buscar en KDS"));
    _btnBuscar->setFixedSize(40, 40);
    _btnBuscar->setAutoRaise(true);
    connect(_btnBuscar, &QToolButton::clicked, this, &KdsBoard::alternarBusqueda);
    fila->addWidget(_btnBuscar);
    campanaYChip(fila, 40);
    colCab->addLayout(fila);

    _selector = new QWidget;
    auto* filaSel = new QHBoxLayout(_selector);
    filaSel->setContentsMargins(0, 6, 0, 0);
    botonesLado(filaSel);
    colCab->addWidget(_selector);
    _busqueda = campoBusqueda();
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& t) { _ctrl->setConsulta(t); });
    colCab->addWidget(_busqueda);
    return cabecera;
}

QWidget* KdsBoard::cabeceraFila() {
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("TabletKdsHeader"));
    cabecera->setAttribute(Qt::WA_StyledBackground, true);
    cabecera->setStyleSheet(
        theme::hoja("#TabletKdsHeader { background: @superficie; border-bottom: 1px solid @borde; }"));
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(20, 10, 16, 10);
    fila->setSpacing(12);
    fila->addLayout(titulos(11, 24));
    _selector = new QWidget;
    _selector->setObjectName(QStringLiteral("toggleLado"));
    _selector->setAttribute(Qt::WA_StyledBackground, true);
    _selector->setStyleSheet(theme::hoja("#toggleLado { background: @superficieApagada; border-radius: 14px; }"));
    auto* filaToggle = new QHBoxLayout(_selector);
    filaToggle->setContentsMargins(4, 4, 4, 4);
    filaToggle->setSpacing(4);
    botonesLado(filaToggle);
    fila->addWidget(_selector);
    fila->addStretch(1);
    _busqueda = campoBusqueda();
    _busqueda->setMaximumWidth(320);
    _busqueda->setMinimumWidth(240);
    // The slot reads _btnBuscar when the text changes, by which time the button created below
    // exists.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _ctrl->setConsulta(texto);
        // Field and button take turns. Deleting the text by hand keeps the field open because it
        // still has the focus; a text emptied while the focus is elsewhere brings the button back.
        if (texto.isEmpty() && !_busqueda->hasFocus()) {
            _busqueda->hide();
            _btnBuscar->show();
        }
    });
    fila->addWidget(_busqueda);
    _btnBuscar = new QToolButton;
    _btnBuscar->setObjectName(QStringLiteral("abrirBusqueda"));
    _btnBuscar->setIcon(core::MaterialIcon("search").icon(22, core::brand::text));
    _btnBuscar->setFixedSize(44, 44);
    _btnBuscar->setToolTip(QStringLiteral("Buscar en KDS"));
    _btnBuscar->setStyleSheet(
        theme::hoja("QToolButton { background: @superficie; border: 1px solid @borde; border-radius: 14px; }"));
    connect(_btnBuscar, &QToolButton::clicked, this, [this] {
        _btnBuscar->hide();
        _busqueda->show();
        _busqueda->setFocus();
    });
    fila->addWidget(_btnBuscar);
    campanaYChip(fila, 44);
    return cabecera;
}

QLineEdit* KdsBoard::campoBusqueda() {
    auto* campo = new QLineEdit;
    campo->setObjectName(QStringLiteral("busquedaKds"));
    campo->setPlaceholderText(QStringLiteral("Buscar folio, cliente, mesa o producto..."));
    campo->setClearButtonEnabled(true);
    campo->addAction(core::MaterialIcon("search").icon(18, core::brand::textSecondary), QLineEdit::LeadingPosition);
    // An explicit hide keeps the field closed when its header is shown, until a search button
    // opens it.
    campo->hide();
    return campo;
}

void KdsBoard::botonesLado(QHBoxLayout* fila) {
    const bool columna = _forma == Forma::columna;
    _btnCocina = new QPushButton;
    _btnCocina->setObjectName(columna ? QStringLiteral("vistaCocina") : QStringLiteral("ladoCocina"));
    _btnEntrega = new QPushButton;
    _btnEntrega->setObjectName(columna ? QStringLiteral("vistaEntrega") : QStringLiteral("ladoEntrega"));
    for (auto* b : {_btnCocina, _btnEntrega}) {
        b->setCursor(Qt::PointingHandCursor);
        // The phone splits the width evenly between the two buttons; the row gives each at least
        // 128 pixels and leaves the rest of the header free.
        if (columna) {
            fila->addWidget(b, 1);
        } else {
            b->setMinimumWidth(128);
            fila->addWidget(b);
        }
    }
    const auto elegir = [this](QPushButton* boton, KdsStation lado) {
        connect(boton, &QPushButton::clicked, this, [this, lado] {
            Haptics::light();
            _ctrl->setLado(lado);
            // The row goes back to the live tickets of the side chosen.
            if (_forma == Forma::fila) {
                // Comes after setLado so that the page shown is that of the new side. The column
                // keeps whichever page it was on.
                setPagina(1);
            }
        });
    };
    elegir(_btnCocina, KdsStation::cocina);
    elegir(_btnEntrega, KdsStation::empaque);
}

void KdsBoard::campanaYChip(QHBoxLayout* fila, int lado) {
    const auto& s = _ctrl->servicios();
    // Both the service and the chip it returns are optional, and the header closes up without
    // them.
    if (s.chipPendientes) {
        if (auto* chip = s.chipPendientes()) {
            fila->addWidget(chip);
        }
    }
    _campana = new IconBtn(
        core::MaterialIcon("notifications").icon(22, core::brand::text),
        [this] { abrirNotificacionesKds(*_ctrl, this); }, QStringLiteral("Notificaciones"), new NotificationBadge(0),
        lado);
    _campana->setObjectName(QStringLiteral("campanaKds"));
    if (s.seguirNotificaciones) {
        // The service gets the badge itself, in addition to the count that actualizar writes on
        // each change.
        s.seguirNotificaciones(_campana->badge());
    }
    fila->addWidget(_campana);
}

void KdsBoard::paginas() {
    const bool columna = _forma == Forma::columna;
    // Page order is a fixed rule here: finished tickets at 0, active ones at 1. setPagina,
    // desplazar, colocarBotones and the wheel handlers use these numbers directly.
    _paginas = new QStackedWidget;
    auto* paginaHistorial = new QWidget;
    if (columna) {
        auto* colHist = new QVBoxLayout(paginaHistorial);
        colHist->setContentsMargins(10, 4, 10, 0);
        // Just the column makes this header and just the row makes _divisor further down, so
        // actualizar tests each pointer before using it.
        _cabeceraHistorial = new KdsHistorialHeader;
        colHist->addWidget(_cabeceraHistorial);
        _historial = listaDeTarjetas(_forma, paginaHistorial);
        _historial->setObjectName(QStringLiteral("listaHistorial"));
        colHist->addWidget(_historial, 1);
    } else {
        auto* filaHist = new QHBoxLayout(paginaHistorial);
        filaHist->setContentsMargins(16, 12, 16, 12);
        _historial = listaDeTarjetas(_forma, paginaHistorial);
        _historial->setObjectName(QStringLiteral("filaHistorial"));
        filaHist->addWidget(_historial, 1);
        _divisor = new KdsDivisorHistorial;
        filaHist->addWidget(_divisor);
    }
    _paginas->addWidget(paginaHistorial);
    // A second stack inside page 1: index 0 holds the cards, index 1 the empty zone, and
    // actualizar switches between them by whether there are active tickets.
    _activaPila = new QStackedWidget;
    auto* contActiva = new QWidget;
    auto* colAct = new QVBoxLayout(contActiva);
    if (columna) {
        colAct->setContentsMargins(10, 6, 10, 0);
    } else {
        colAct->setContentsMargins(16, 12, 16, 12);
    }
    _activa = listaDeTarjetas(_forma, contActiva);
    _activa->setObjectName(columna ? QStringLiteral("listaActiva") : QStringLiteral("filaActiva"));
    colAct->addWidget(_activa);
    _activaPila->addWidget(contActiva);
    _vacia = new KdsBlankZone(!columna);
    _activaPila->addWidget(_vacia);
    _paginas->addWidget(_activaPila);
    // The board opens on the active tickets, though the finished ones were added first.
    _paginas->setCurrentIndex(1);
}

void KdsBoard::delegados() {
    const bool columna = _forma == Forma::columna;
    _modeloActivo = new KdsTicketsModel(this);
    _modeloHistorial = new KdsTicketsModel(this);
    _delegadoActivo = new KdsCardDelegate(
        columna ? KdsCardDelegate::Cara::telefono : KdsCardDelegate::Cara::tabletaActiva, _ctrl, this);
    // The phone shares one delegate between both lists, so the signals connected below also carry
    // taps on its finished cards. The row has a delegate of its own for them.
    _delegadoHistorial =
        columna ? _delegadoActivo : new KdsCardDelegate(KdsCardDelegate::Cara::tabletaHistorial, _ctrl, this);
    _activa->setModel(_modeloActivo);
    _activa->setItemDelegate(_delegadoActivo);
    _historial->setModel(_modeloHistorial);
    _historial->setItemDelegate(_delegadoHistorial);
    for (auto* v : {_activa, _historial}) {
        // Scroll areas receive wheel events on their viewport, so a filter on the view itself
        // would miss them.
        v->viewport()->installEventFilter(this);
    }
    if (columna) {
        // Scrolling up on the empty zone opens the finished tickets too.
        _vacia->installEventFilter(this);
    }

    connect(_delegadoActivo, &KdsCardDelegate::lineaTocada, this, [this](const domain::TicketKds& t, int linea) {
        // linea is a position in t.items, so the delegate must send it together with the same
        // ticket it was counted on.
        _ctrl->alternarLinea(t, t.items[static_cast<std::size_t>(linea)], _forma == Forma::fila, this);
    });
    connect(_delegadoActivo, &KdsCardDelegate::botonTocado, this, [this](const domain::TicketKds& t) {
        // Without a business id there is nothing to write against, and the tap does nothing.
        if (!_ctrl->idNegocio()) {
            return;
        }
        // The two calls lead to the same routes. On the delivery side the phone passes esCocina
        // false and the row passes station empaque; neither is the kitchen, so both go to
        // delivery.
        if (_forma == Forma::columna) {
            ejecutarCompletarTicketKds(this, *_ctrl->idNegocio(), _ctrl->servicios().acciones, t,
                                       _ctrl->lado() == KdsStation::cocina);
        } else {
            ejecutarCompletarTicketKds(this, *_ctrl->idNegocio(), _ctrl->servicios().acciones, t, std::nullopt,
                                       _ctrl->lado());
        }
    });
    connect(_delegadoActivo, &KdsCardDelegate::reimprimirTocado, this,
            [this](const domain::TicketKds& t) { reimprimirComandaDesdeKds(this, _ctrl->servicios().acciones, t); });
    if (!columna) {
        // The button of a finished card in the row sends the ticket back instead of completing it.
        connect(_delegadoHistorial, &KdsCardDelegate::botonTocado, this,
                [this](const domain::TicketKds& t) { _ctrl->regresar(t, this); });
    }
}

int KdsBoard::pagina() const {
    return _paginas->currentIndex();
}

void KdsBoard::setPagina(int pagina) {
    // The finished page is refused while it would be empty; the active page has no such test
    // because it has its own empty zone.
    if (pagina == 0 && _ctrl->listas().historial.empty()) {
        return;
    }
    _paginas->setCurrentIndex(pagina);
    // Whether the round buttons show depends on the current page, so each change of page has to
    // place them again.
    colocarBotones();
}

void KdsBoard::alternarBusqueda() {
    const bool abrir = !_busqueda->isVisible();
    _busqueda->setVisible(abrir);
    if (abrir) {
        _busqueda->setFocus();
    } else {
        _busqueda->clear();
        // clear emits no signal when the field was already empty, so the query is reset explicitly
        // too.
        _ctrl->setConsulta(QString());
    }
    // Runs after the visibility has changed, since the search icon is chosen from it.
    actualizar();
}

void KdsBoard::actualizarLados() {
    const auto lado = _ctrl->lado();
    const bool cocina = lado == KdsStation::cocina;
    // A board locked to one side hides the buttons that would change it.
    _selector->setVisible(!_ctrl->visor().bloqueado);
    if (_forma == Forma::columna) {
        // The phone counts what each view lists as active (after the date and the search).
        _delegadoActivo->setVistaTelefono(lado);
        _btnCocina->setText(textoLado(QStringLiteral("Cocina"), _ctrl->activosDe(KdsStation::cocina)));
        _btnEntrega->setText(textoLado(QStringLiteral("Entrega"), _ctrl->activosDe(KdsStation::empaque)));
        _btnBuscar->setIcon(_busqueda->isVisible() ? core::MaterialIcon("search_off").icon(22, core::brand::info)
                                                   : core::MaterialIcon("search").icon(22, core::brand::textSecondary));
    } else {
        // The row takes both counts ready made from the lists instead of asking for each view's
        // active tickets.
        const auto& listas = _ctrl->listas();
        _btnCocina->setText(textoLado(QStringLiteral("Cocina"), listas.conteoCocina));
        _btnEntrega->setText(textoLado(QStringLiteral("Entrega"), listas.conteoEntrega));
        // The chosen button has a dark background, so its icon takes the inverse text colour and
        // the other keeps the normal one.
        _btnCocina->setIcon(core::MaterialIcon("soup_kitchen")
                                .icon(18, cocina ? theme::color(theme::Rol::textoInverso) : core::brand::text));
        _btnEntrega->setIcon(core::MaterialIcon("takeout_dining")
                                 .icon(18, cocina ? core::brand::text : theme::color(theme::Rol::textoInverso)));
    }
    _btnCocina->setStyleSheet(estiloLado(_forma, cocina));
    _btnEntrega->setStyleSheet(estiloLado(_forma, !cocina));
}

// Rewrites the whole board from the controller's state, so it can run after any change without
// knowing which one. The steps follow an order: sides first, then models, then the pages that
// depend on how many tickets there are, and the round buttons last.
void KdsBoard::actualizar() {
    const auto& s = _ctrl->servicios();
    const auto& listas = _ctrl->listas();
    actualizarLados();
    if (_campana->badge()) {
        // Without a notification service the badge is set to 0.
        _campana->badge()->setCount(s.notificaciones ? s.notificaciones() : 0);
    }
    actualizarFranjaYFiltro(*_ctrl, _franja, _filtro);
    evaluarPrediccion();
    _cuerpo->setCurrentIndex(paginaCuerpoKds(
        *_ctrl, _error, _forma == Forma::columna ? QStringLiteral("Error KDS: ") : QStringLiteral("Error: ")));
    const QString vista = _ctrl->vistaDeListas();
    // The flag tells the model whether these tickets belong to the same view as the last ones.
    // _vistaActiva must be updated after this comparison, or the flag would be true each time.
    _modeloActivo->setTickets(listas.activos, vista == _vistaActiva);
    _vistaActiva = vista;
    _modeloHistorial->setTickets(listas.historial);
    const int terminados = static_cast<int>(listas.historial.size());
    if (_cabeceraHistorial) {
        _cabeceraHistorial->setConteo(terminados);
    }
    _activaPila->setCurrentIndex(listas.activos.empty() ? 1 : 0);
    _vacia->setHayHistorial(terminados > 0);
    if (_divisor) {
        _divisor->setConteo(terminados);
        _divisor->setVisible(terminados > 0);
    }
    // When the last finished ticket leaves while its page is open, the board returns to the active
    // ones; otherwise it would stay on a page that setPagina refuses to open.
    if (terminados == 0 && _paginas->currentIndex() == 0) {
        _paginas->setCurrentIndex(1);
    }
    colocarBotones();
}

void KdsBoard::desplazar(int paso) {
    // Moves whichever row is on screen. With no active tickets the empty zone covers the list, and
    // the visibility test leaves the bar alone.
    QListView* fila = _paginas->currentIndex() == 0 ? _historial : _activa;
    if (!fila->isVisible()) {
        return;
    }
    auto* barra = fila->horizontalScrollBar();
    auto* anim = new QPropertyAnimation(barra, "value", barra);
    anim->setDuration(320);
    anim->setEasingCurve(QEasingCurve::InOutCubic);
    anim->setStartValue(barra->value());
    // The target is kept within the bar's range so the easing ends where the movement does. From
    // 300 a step of -534 gives -234, which becomes 0 when the minimum is 0; from 300 with a
    // maximum of 700, +534 gives 834 and becomes 700.
    anim->setEndValue(std::clamp(barra->value() + paso, barra->minimum(), barra->maximum()));
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// The row's round buttons ride over the lower corners of the cards.
void KdsBoard::colocarBotones() {
    // The column form has no round buttons, and callers need not check the form first.
    if (_nubIzq == nullptr) {
        return;
    }
    // Needs both the ticket pages in the body and at least one card on the current page, so the
    // buttons do not float over an error or an empty zone.
    const bool hayFila =
        _cuerpo->currentIndex() == 3 &&
        (_paginas->currentIndex() == 0 ? !_ctrl->listas().historial.empty() : !_ctrl->listas().activos.empty());
    _nubIzq->setVisible(hayFila);
    _nubDer->setVisible(hayFila);
    // The geometry is in the board's coordinates, the same ones the buttons use as its children.
    const QRect area = _cuerpo->geometry();
    _nubIzq->move(area.left() + 12, area.bottom() - 64);
    // 60 is the button's 48 plus a margin of 12, matching the left side; 64 is 48 plus 16 up from
    // the lower edge.
    _nubDer->move(area.right() - 60, area.bottom() - 64);
    // Raised on each placement so that the cards do not cover them.
    _nubIzq->raise();
    _nubDer->raise();
}

void KdsBoard::evaluarPrediccion() {
    const auto& s = _ctrl->servicios();
    // Without a demand service the alert is evaluated with an empty list, and the time is the
    // controller's, not the system's read here.
    _prediccion->evaluar(s.estadisticasDemanda ? s.estadisticasDemanda() : std::vector<core::json::Json>{},
                         _ctrl->ahora());
}

void KdsBoard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Paired with desactivar in hideEvent, so the controller is active while the board is shown.
    // The buttons are placed again because the size may have been settled while it was hidden.
    _ctrl->activar();
    colocarBotones();
}

void KdsBoard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _ctrl->desactivar();
}

void KdsBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (_forma == Forma::fila) {
        colocarBotones();
        // The cards take the row's height.
        _activa->doItemsLayout();
        _historial->doItemsLayout();
    }
}

bool KdsBoard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        // Returning true swallows the wheel event, which keeps the list from scrolling as well;
        // false leaves it to the list's normal handling.
        const bool tomado = _forma == Forma::columna ? ruedaColumna(watched, event) : ruedaFila(watched, event);
        if (tomado) {
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Takes over the wheel just at the edges, and elsewhere returns false so the list scrolls by
// itself. A positive delta is a turn upwards: at bar value 0 a delta of 120 asks for the finished
// page, at value 40 it scrolls. A list too short to scroll has equal minimum and maximum, so its
// first turn in the right direction changes page.
bool KdsBoard::ruedaColumna(QObject* watched, QEvent* event) {
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    if (watched == _activa->viewport() || watched == _vacia) {
        auto* barra = _activa->verticalScrollBar();
        // Scrolling further up at the top opens the finished tickets.
        if (delta > 0 && (watched == _vacia || barra->value() <= barra->minimum())) {
            // The event is taken even when setPagina refuses because there are no finished
            // tickets.
            setPagina(0);
            return true;
        }
    } else if (watched == _historial->viewport()) {
        auto* barra = _historial->verticalScrollBar();
        // The way back mirrors this: a turn downwards at the end of the finished list returns to
        // the active ones.
        if (delta < 0 && barra->value() >= barra->maximum()) {
            setPagina(1);
            return true;
        }
    }
    return false;
}

bool KdsBoard::ruedaFila(QObject* watched, QEvent* event) {
    // The cast relies on eventFilter having checked the event type first.
    auto* rueda = static_cast<QWheelEvent*>(event);
    // A sideways movement wins; with none, the ordinary vertical wheel drives the row.
    const int delta = rueda->angleDelta().x() != 0 ? rueda->angleDelta().x() : rueda->angleDelta().y();
    if (watched == _activa->viewport()) {
        auto* barra = _activa->horizontalScrollBar();
        // Past the start of the active row: the finished ones.
        if (delta > 0 && barra->value() <= barra->minimum() && !_ctrl->listas().historial.empty()) {
            setPagina(0);
            return true;
        }
        // Subtracting makes a downward turn move right: from 300 a delta of -120 gives 420, and
        // +120 gives 180. setValue itself keeps the result within the bar's range.
        barra->setValue(barra->value() - delta);
        return true;
    }
    if (watched == _historial->viewport()) {
        auto* barra = _historial->horizontalScrollBar();
        // Finished cards lie to the left of the active ones, so running past their right end leads
        // to the active page.
        if (delta < 0 && barra->value() >= barra->maximum()) {
            setPagina(1);
            return true;
        }
        barra->setValue(barra->value() - delta);
        return true;
    }
    return false;
}

} // namespace korvel::ui
