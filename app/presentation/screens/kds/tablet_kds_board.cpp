/*
 * Builds and runs a kitchen board: a header with side switch, search and bell, then a strip, a
 * filter bar, a prediction alert and a body holding two horizontal rows of ticket cards. State
 * lives in the controller; user actions go to it, and its change signal brings control back to
 * actualizar, which redraws the header, models and pages from the controller's lists. The active
 * and finished rows are pages 1 and 0 of one stack, and wheel, arrow buttons and refresh all
 * depend on those indexes. A lighter clock signal renews the prediction and repaints the active
 * cards. The controller is activated when the board is shown and deactivated when it is hidden.
 */
#include "app/presentation/screens/kds/tablet_kds_board.h"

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
#include "app/presentation/widgets/pos/alerta_prediccion_cocina.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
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

// Returns a complete sheet for either state, so setting it on a button replaces the previous look
// outright. actualizar calls it once per side with opposite flags, which keeps exactly one of the
// two buttons marked.
QString estiloBotonLado(bool marcado) {
    return marcado
               ? theme::hoja(
                     "QPushButton { background: @panelOscuro; color: @textoInverso; border: none; border-radius: 12px;"
                     " padding: 8px 16px; font-weight: 700; }")
               : theme::hoja("QPushButton { background: transparent; color: @textoFuerte; border: none;"
                             " border-radius: 12px; padding: 8px 16px; font-weight: 700; }");
}

// Both rows come from here so that they scroll alike. Selection and focus are off because taps
// reach the board as delegate signals, not as a current item.
QListView* filaDeTarjetas(QWidget* parent) {
    auto* v = new QListView(parent);
    v->setFlow(QListView::LeftToRight);
    v->setWrapping(false);
    v->setSpacing(8);
    // Uniform sizes let the view measure one card and reuse the result, which holds only while the
    // delegate gives every card in the row the same size.
    v->setUniformItemSizes(true);
    // Pixel scrolling is what gives the numbers used elsewhere their meaning: the 534 step of the
    // arrows and the wheel deltas are added straight to the scroll bar value. With per-item
    // scrolling the same numbers would count cards.
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A permanent bar keeps the viewport height constant. If it came and went with the number of
    // tickets, the cards, which take the row's height, would change size with it.
    v->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setFocusPolicy(Qt::NoFocus);
    v->setFrameShape(QFrame::NoFrame);
    v->setMouseTracking(true);
    v->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
    return v;
}

// The fixed 48 px side and the 24 px radius together make a circle, so they must change together;
// colocarBotones also counts on the 48 px when it places the right button.
QToolButton* nub(const char* nombre, core::MaterialIcon icono, QWidget* parent) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(nombre));
    b->setIcon(icono.icon(26, core::brand::text));
    b->setFixedSize(48, 48);
    b->setCursor(Qt::PointingHandCursor);
    b->setStyleSheet(
        theme::hoja("QToolButton { background: @superficie; border: 1px solid @borde; border-radius: 24px; }"));
    return b;
}

} // namespace

TabletKdsBoard::TabletKdsBoard(KdsServicios servicios, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("TabletKdsBoard"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#TabletKdsBoard { background: @superficieApagada; }"));
    // The services are moved into the controller, so from here on the parameter is spent and
    // everything reads them through _ctrl->servicios(). The controller has to exist before the
    // widgets below, which use its optional callbacks while they are being built.
    _ctrl = new KdsControlador(std::move(servicios), this);
    const auto& s = _ctrl->servicios();

    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    // Header.
    auto* cabecera = new QWidget;
    cabecera->setObjectName(QStringLiteral("TabletKdsHeader"));
    cabecera->setAttribute(Qt::WA_StyledBackground, true);
    cabecera->setStyleSheet(
        theme::hoja("#TabletKdsHeader { background: @superficie; border-bottom: 1px solid @borde; }"));
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(20, 10, 16, 10);
    fila->setSpacing(12);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    auto* estacion = new QLabel(QStringLiteral("ESTACIÓN"));
    estacion->setStyleSheet(theme::hoja("color: @textoTenue; font-size: 11px; font-weight: 700; letter-spacing: 2px;"));
    auto* kds = new QLabel(QStringLiteral("KDS"));
    kds->setFont(core::AppFonts::font(24, core::FontWeight::black));
    titulos->addWidget(estacion);
    titulos->addWidget(kds);
    fila->addLayout(titulos);
    _toggle = new QWidget;
    _toggle->setObjectName(QStringLiteral("toggleLado"));
    _toggle->setAttribute(Qt::WA_StyledBackground, true);
    _toggle->setStyleSheet(theme::hoja("#toggleLado { background: @superficieApagada; border-radius: 14px; }"));
    auto* filaToggle = new QHBoxLayout(_toggle);
    filaToggle->setContentsMargins(4, 4, 4, 4);
    filaToggle->setSpacing(4);
    _btnCocina = new QPushButton;
    _btnCocina->setObjectName(QStringLiteral("ladoCocina"));
    _btnEntrega = new QPushButton;
    _btnEntrega->setObjectName(QStringLiteral("ladoEntrega"));
    for (auto* b : {_btnCocina, _btnEntrega}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumWidth(128);
        filaToggle->addWidget(b);
    }
    // Picking a side also leaves the finished tickets: page 1 is requested whatever page was open.
    // setPagina refuses only page 0, so this request is never turned down.
    connect(_btnCocina, &QPushButton::clicked, this, [this] {
        Haptics::light();
        _ctrl->setLado(KdsStation::cocina);
        setPagina(1);
    });
    connect(_btnEntrega, &QPushButton::clicked, this, [this] {
        Haptics::light();
        _ctrl->setLado(KdsStation::empaque);
        setPagina(1);
    });
    fila->addWidget(_toggle);
    fila->addStretch(1);
    _busqueda = new QLineEdit;
    _busqueda->setObjectName(QStringLiteral("busquedaKds"));
    _busqueda->setPlaceholderText(QStringLiteral("Buscar folio, cliente, mesa o producto..."));
    _busqueda->setMaximumWidth(320);
    _busqueda->setMinimumWidth(240);
    _busqueda->setClearButtonEnabled(true);
    _busqueda->addAction(core::MaterialIcon("search").icon(18, core::brand::textSecondary), QLineEdit::LeadingPosition);
    _busqueda->hide();
    // Each keystroke goes to the controller as the new query. The field folds back into the search
    // button only if it is emptied while focus is elsewhere; clearing it while typing leaves it
    // open for the next word.
    connect(_busqueda, &QLineEdit::textChanged, this, [this](const QString& texto) {
        _ctrl->setConsulta(texto);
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
    // Button and field swap places in the header. The field has to be shown before it takes focus,
    // because a hidden widget cannot receive the keyboard.
    connect(_btnBuscar, &QToolButton::clicked, this, [this] {
        _btnBuscar->hide();
        _busqueda->show();
        _busqueda->setFocus();
    });
    fila->addWidget(_btnBuscar);
    // Two separate cases leave the header without a chip: the service was not supplied, or it was
    // supplied and returned null.
    if (s.chipPendientes) {
        if (auto* chip = s.chipPendientes()) {
            fila->addWidget(chip);
        }
    }
    _campana = new IconBtn(
        core::MaterialIcon("notifications").icon(22, core::brand::text),
        [this] { abrirNotificacionesKds(*_ctrl, this); }, QStringLiteral("Notificaciones"), new NotificationBadge(0));
    _campana->setObjectName(QStringLiteral("campanaKds"));
    // The service receives the badge itself, so it can follow the count outside this board's
    // refreshes. actualizar also writes the count, from the notificaciones service.
    if (s.seguirNotificaciones) {
        s.seguirNotificaciones(_campana->badge());
    }
    fila->addWidget(_campana);
    col->addWidget(cabecera);

    _franja = new KdsFranjaFijada(QStringLiteral("Pantalla KDS vinculada en este equipo: "), s.liberarCocina);
    col->addWidget(_franja);
    _filtro = new KdsKitchenFilterBar([this](const std::optional<QString>& id) { _ctrl->setSeleccionada(id); });
    col->addWidget(_filtro);
    _prediccion = new AlertaPrediccionCocina;
    col->addWidget(_prediccion);

    // Body.
    _cuerpo = crearCuerpoKds(_error);

    // The order of insertion fixes the indexes: the finished tickets become page 0 and the active
    // stack page 1. setPagina, desplazar, colocarBotones and the wheel filter compare against
    // these numbers, so swapping the two addWidget calls would send each of them to the wrong row.
    _paginas = new QStackedWidget;
    auto* paginaHistorial = new QWidget;
    auto* filaHist = new QHBoxLayout(paginaHistorial);
    filaHist->setContentsMargins(16, 12, 16, 12);
    _historial = filaDeTarjetas(paginaHistorial);
    _historial->setObjectName(QStringLiteral("filaHistorial"));
    filaHist->addWidget(_historial, 1);
    _divisor = new KdsDivisorHistorial;
    filaHist->addWidget(_divisor);
    _paginas->addWidget(paginaHistorial);
    // A second stack inside page 1 chooses between the cards at index 0 and the blank zone at
    // index 1. The blank zone therefore replaces the active row without changing which outer page
    // is open.
    _activaPila = new QStackedWidget;
    auto* contActiva = new QWidget;
    auto* colAct = new QVBoxLayout(contActiva);
    colAct->setContentsMargins(16, 12, 16, 12);
    _activa = filaDeTarjetas(contActiva);
    _activa->setObjectName(QStringLiteral("filaActiva"));
    colAct->addWidget(_activa);
    _activaPila->addWidget(contActiva);
    _vacia = new KdsBlankZone(true);
    _activaPila->addWidget(_vacia);
    _paginas->addWidget(_activaPila);
    _paginas->setCurrentIndex(1);
    _cuerpo->addWidget(_paginas);
    col->addWidget(_cuerpo, 1);

    _modeloActivo = new KdsTicketsModel(this);
    _modeloHistorial = new KdsTicketsModel(this);
    _delegadoActivo = new KdsCardDelegate(KdsCardDelegate::Cara::tabletaActiva, _ctrl, this);
    _delegadoHistorial = new KdsCardDelegate(KdsCardDelegate::Cara::tabletaHistorial, _ctrl, this);
    _activa->setModel(_modeloActivo);
    _activa->setItemDelegate(_delegadoActivo);
    _historial->setModel(_modeloHistorial);
    _historial->setItemDelegate(_delegadoHistorial);
    // Wheel events of a scroll area are delivered to its viewport, so the filter goes there and
    // not on the list itself. eventFilter tells the rows apart by comparing the same viewport
    // pointers.
    for (auto* v : {_activa, _historial}) {
        v->viewport()->installEventFilter(this);
    }

    // linea is used directly as an index into t.items, so the delegate must emit a zero-based
    // position within that same ticket.
    connect(_delegadoActivo, &KdsCardDelegate::lineaTocada, this, [this](const domain::TicketKds& t, int linea) {
        _ctrl->alternarLinea(t, t.items[static_cast<std::size_t>(linea)], true, this);
    });
    // Without a business id there is nothing to complete the ticket against, and the tap does
    // nothing. The current side goes along, so the same button completes a ticket for whichever
    // side is shown.
    connect(_delegadoActivo, &KdsCardDelegate::botonTocado, this, [this](const domain::TicketKds& t) {
        if (_ctrl->idNegocio()) {
            ejecutarCompletarTicketKds(this, *_ctrl->idNegocio(), _ctrl->servicios().acciones, t, std::nullopt,
                                       _ctrl->lado());
        }
    });
    connect(_delegadoActivo, &KdsCardDelegate::reimprimirTocado, this,
            [this](const domain::TicketKds& t) { reimprimirComandaDesdeKds(this, _ctrl->servicios().acciones, t); });
    connect(_delegadoHistorial, &KdsCardDelegate::botonTocado, this,
            [this](const domain::TicketKds& t) { _ctrl->regresar(t, this); });

    // The arrows are children of the board and belong to no layout, which lets them float over the
    // cards. In exchange, nothing moves them automatically: colocarBotones must run after each
    // change of size, page or lists.
    _nubIzq = nub("nubIzquierda", core::MaterialIcon("chevron_left"), this);
    _nubDer = nub("nubDerecha", core::MaterialIcon("chevron_right"), this);
    connect(_nubIzq, &QToolButton::clicked, this, [this] { desplazar(-534); });
    connect(_nubDer, &QToolButton::clicked, this, [this] { desplazar(534); });

    connect(_ctrl, &KdsControlador::cambio, this, &TabletKdsBoard::actualizar);
    // The clock tick does less than a full refresh: the models stay as they are and only the
    // active viewport is repainted, together with a new evaluation of the prediction.
    connect(_ctrl, &KdsControlador::reloj, this, [this] {
        evaluarPrediccion();
        _activa->viewport()->update();
    });
    // The first fill is done by hand, since no change signal has been handled yet and the side
    // buttons would otherwise have no text or style.
    actualizar();
}

TabletKdsBoard::~TabletKdsBoard() = default;

int TabletKdsBoard::pagina() const {
    return _paginas->currentIndex();
}

// Page 0 is refused while there are no finished tickets, leaving the current page in place. An
// accepted change ends by repositioning the arrows, because their visibility depends on the row
// being shown.
void TabletKdsBoard::setPagina(int pagina) {
    if (pagina == 0 && _ctrl->listas().historial.empty()) {
        return;
    }
    _paginas->setCurrentIndex(pagina);
    colocarBotones();
}

// Redraws everything that depends on the controller. It can run repeatedly at any moment, as it
// reads the current lists each time and keeps just one value between calls, _vistaActiva.
void TabletKdsBoard::actualizar() {
    const auto& s = _ctrl->servicios();
    const auto& visor = _ctrl->visor();
    const auto& listas = _ctrl->listas();
    const bool cocina = _ctrl->lado() == KdsStation::cocina;
    _toggle->setVisible(!visor.bloqueado);
    // The count is added only above zero: with n = 0 the button reads "Cocina", and with n = 3 it
    // reads "Cocina", two spaces and the text textoConteo gives for 3.
    const auto textoLado = [](const QString& nombre, int n) {
        return n > 0 ? nombre + QStringLiteral("  ") + kds::textoConteo(n) : nombre;
    };
    _btnCocina->setText(textoLado(QStringLiteral("Cocina"), listas.conteoCocina));
    _btnEntrega->setText(textoLado(QStringLiteral("Entrega"), listas.conteoEntrega));
    _btnCocina->setIcon(core::MaterialIcon("soup_kitchen")
                            .icon(18, cocina ? theme::color(theme::Rol::textoInverso) : core::brand::text));
    _btnEntrega->setIcon(core::MaterialIcon("takeout_dining")
                             .icon(18, cocina ? core::brand::text : theme::color(theme::Rol::textoInverso)));
    _btnCocina->setStyleSheet(estiloBotonLado(cocina));
    _btnEntrega->setStyleSheet(estiloBotonLado(!cocina));
    if (_campana->badge()) {
        _campana->badge()->setCount(s.notificaciones ? s.notificaciones() : 0);
    }

    actualizarFranjaYFiltro(*_ctrl, _franja, _filtro);
    evaluarPrediccion();
    _cuerpo->setCurrentIndex(paginaCuerpoKds(*_ctrl, _error, QStringLiteral("Error: ")));
    const QString vista = _ctrl->vistaDeListas();
    // The flag tells the model whether these tickets belong to the same view as the last refresh.
    // The comparison must come before _vistaActiva is overwritten; afterwards it would be true on
    // every call.
    _modeloActivo->setTickets(listas.activos, vista == _vistaActiva);
    _vistaActiva = vista;
    _modeloHistorial->setTickets(listas.historial);
    _activaPila->setCurrentIndex(listas.activos.empty() ? 1 : 0);
    _vacia->setHayHistorial(!listas.historial.empty());
    _divisor->setConteo(static_cast<int>(listas.historial.size()));
    _divisor->setVisible(!listas.historial.empty());
    // If the last finished ticket disappears while its page is open, the board goes back to the
    // active row. Otherwise the user would be left on an empty page that setPagina no longer lets
    // anyone open.
    if (listas.historial.empty() && _paginas->currentIndex() == 0) {
        _paginas->setCurrentIndex(1);
    }
    // This comes last because it reads the body index, the open page and the lists, all of which
    // may have changed above.
    colocarBotones();
}

// Moves the visible row by paso pixels, negative towards the start. The target is clamped to the
// bar's range: from value 200, a step of -534 gives -334, which becomes 0. A click during a
// running animation measures from where the bar is at that moment, not from the earlier target.
void TabletKdsBoard::desplazar(int paso) {
    QListView* fila = _paginas->currentIndex() == 0 ? _historial : _activa;
    if (!fila->isVisible()) {
        return;
    }
    auto* barra = fila->horizontalScrollBar();
    auto* anim = new QPropertyAnimation(barra, "value", barra);
    anim->setDuration(320);
    anim->setEasingCurve(QEasingCurve::InOutCubic);
    anim->setStartValue(barra->value());
    anim->setEndValue(std::clamp(barra->value() + paso, barra->minimum(), barra->maximum()));
    // The animation deletes itself when it ends, and being a child of the bar it also goes if the
    // row is destroyed halfway.
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// Shows the arrows only if the body is on index 3 and the open row has tickets, then places them
// near the lower corners of the body.
void TabletKdsBoard::colocarBotones() {
    const bool hayFila =
        _cuerpo->currentIndex() == 3 &&
        (_paginas->currentIndex() == 0 ? !_ctrl->listas().historial.empty() : !_ctrl->listas().activos.empty());
    _nubIzq->setVisible(hayFila);
    _nubDer->setVisible(hayFila);
    // The body's geometry is in the board's coordinates, the same ones the arrows use as its
    // children. The 60 on the right is the 48 px button plus a 12 px gap, matching the 12 on the
    // left; the 64 is 48 plus 16 below.
    const QRect area = _cuerpo->geometry();
    _nubIzq->move(area.left() + 12, area.bottom() - 64);
    _nubDer->move(area.right() - 60, area.bottom() - 64);
    _nubIzq->raise();
    _nubDer->raise();
}

// A missing statistics service counts as an empty history, so the alert is still evaluated. The
// time comes from the controller's own clock.
void TabletKdsBoard::evaluarPrediccion() {
    const auto& s = _ctrl->servicios();
    _prediccion->evaluar(s.estadisticasDemanda ? s.estadisticasDemanda() : std::vector<core::json::Json>{},
                         _ctrl->ahora());
}

// Paired with hideEvent: the controller is activated on each showing and deactivated on each
// hiding, so a board left in the background is not kept active.
void TabletKdsBoard::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _ctrl->activar();
    colocarBotones();
}

void TabletKdsBoard::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    _ctrl->desactivar();
}

void TabletKdsBoard::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    colocarBotones();
    // The cards take the row's height.
    _activa->doItemsLayout();
    _historial->doItemsLayout();
}

// Turns the wheel into sideways scrolling and into page changes at the ends where the two rows
// meet. Returning true keeps the list from also handling the event; other events go on to the base
// class.
bool TabletKdsBoard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        auto* rueda = static_cast<QWheelEvent*>(event);
        // A horizontal movement wins if there is one, otherwise the vertical wheel is used. A
        // positive delta moves towards the start: with the bar at 300, a delta of 120 takes it to
        // 180.
        const int delta = rueda->angleDelta().x() != 0 ? rueda->angleDelta().x() : rueda->angleDelta().y();
        if (watched == _activa->viewport()) {
            auto* barra = _activa->horizontalScrollBar();
            // Past the start of the active row: the finished ones.
            if (delta > 0 && barra->value() <= barra->minimum() && !_ctrl->listas().historial.empty()) {
                setPagina(0);
                return true;
            }
            barra->setValue(barra->value() - delta);
            return true;
        }
        if (watched == _historial->viewport()) {
            auto* barra = _historial->horizontalScrollBar();
            // The mirror of the active row: moving on past the end of the finished tickets returns
            // to page 1. A row too short to scroll has equal minimum and maximum, so the first
            // such movement already changes page.
            if (delta < 0 && barra->value() >= barra->maximum()) {
                setPagina(1);
                return true;
            }
            barra->setValue(barra->value() - delta);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace korvel::ui
