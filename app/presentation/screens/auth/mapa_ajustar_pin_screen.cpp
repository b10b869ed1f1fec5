/*
 * Lets the user place a point by moving a map under a fixed pin, and returns that point with its
 * address if one is known. Map signals keep _centro up to date, and a short wait after the map
 * comes to rest triggers a reverse lookup whose answer fills the card and the search field. The
 * device position and the search page both go through irA(), which animates the map and then looks
 * the address up. Lookups are numbered and each address is stamped with the point it was asked
 * for, so late answers and addresses of other points are not handed on.
 */
#include "app/presentation/screens/auth/mapa_ajustar_pin_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/screens/auth/buscador_direcciones_modal.h"
#include "app/presentation/screens/auth/widgets/map_center_pin.h"
#include "app/presentation/widgets/map/map_view.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using theme::Rol;

// This and the two methods below give an empty string when the point has no address, so callers
// can fill their fields without testing the optional.
QString ResultadoMapaPin::calleNumero() const {
    return direccionGeocodificada ? direccionGeocodificada->calleNumero() : QString();
}

QString ResultadoMapaPin::colonia() const {
    return direccionGeocodificada ? direccionGeocodificada->colonia : QString();
}

QString ResultadoMapaPin::direccionFormulario() const {
    return direccionGeocodificada ? direccionGeocodificada->direccionFormulario() : QString();
}

namespace {

// The widget owns the effect and can hold only one, so this replaces any effect set before. A
// negative dy throws the shadow upwards.
void sombraSuave(QWidget* w, int blur, int dy) {
    auto* sombra = new QGraphicsDropShadowEffect(w);
    sombra->setBlurRadius(blur);
    sombra->setOffset(0, dy);
    sombra->setColor(theme::color(Rol::sombra, 40));
    w->setGraphicsEffect(sombra);
}

// A circular 44 px map control: white with a dark icon, or filled blue with a white one when highlighted.
QPushButton* botonMapa(core::MaterialIcon icono, const QString& nombre, bool resaltado) {
    auto* b = new QPushButton;
    b->setObjectName(nombre);
    // The radius of 22 in the style sheets is half of this side, which is what makes the button
    // round. Change them together.
    b->setFixedSize(44, 44);
    b->setCursor(Qt::PointingHandCursor);
    b->setIcon(icono.icon(22, theme::color(resaltado ? Rol::textoInverso : Rol::textoPrincipal)));
    b->setIconSize(QSize(22, 22));
    b->setStyleSheet(resaltado
                         ? theme::hoja("QPushButton { background: @primario; border: none; border-radius: 22px; }")
                         : theme::hoja("QPushButton { background: @superficie; border: none; border-radius: 22px; }"
                                       "QPushButton:pressed { background: @superficieApagada; }"));
    sombraSuave(b, 14, 3);
    return b;
}

} // namespace

// The map, the pin and the three overlays are direct children without a common layout;
// resizeEvent() gives them their places and their stacking order.
MapaAjustarPinScreen::MapaAjustarPinScreen(MapaServicios servicios, core::Coordenadas posicionInicial, QWidget* parent)
    : QWidget(parent), _servicios(std::move(servicios)), _centro(posicionInicial), _mapa(new MapView(this)),
      _pin(new MapCenterPin(this)), _espera(new QTimer(this)) {
    setObjectName(QStringLiteral("MapaAjustarPinScreen"));
    // The camera is placed before its signals are connected, so this first position does not start
    // the wait. The first lookup comes from showEvent().
    _mapa->setCamara(_centro, 16.5);
    _mapa->setTileSource(_servicios.tiles);
    // Starting a running timer restarts it, so several short moves in a row end in a single lookup
    // after the last rest.
    _espera->setSingleShot(true);
    _espera->setInterval(kEsperaBusqueda);
    // Reads _centro when the wait is over, so the lookup is for the point where the map finally
    // stopped.
    connect(_espera, &QTimer::timeout, this, [this] { buscarDireccion(_centro); });
    // A new move cancels the pending lookup, which would have asked for a point the map is
    // leaving.
    connect(_mapa, &MapView::cameraMoveStarted, this, [this] {
        _espera->stop();
        _pin->setMoving(true);
    });
    // Followed throughout the move, not only at rest, so confirming in the middle of a drag still
    // returns the point under the pin.
    connect(_mapa, &MapView::cameraMove, this, [this](const core::Coordenadas& c) { _centro = c; });
    connect(_mapa, &MapView::cameraIdle, this, [this] {
        _pin->setMoving(false);
        _espera->start();
    });

    _barra = new QWidget(this);
    auto* filaBarra = new QHBoxLayout(_barra);
    filaBarra->setContentsMargins(0, 0, 0, 0);
    filaBarra->setSpacing(10);
    auto* atras = botonMapa("arrow_back", QStringLiteral("atras"), false);
    connect(atras, &QPushButton::clicked, this, [this] {
        // Pops only when this screen is the top page, so a click cannot close another page that
        // lies over it. No value is handed back, unlike in confirmar().
        if (PageStack* stack = PageStack::of(this); stack != nullptr && stack->top() == this) {
            stack->pop();
        }
    });
    filaBarra->addWidget(atras);
    _busqueda = new QPushButton;
    _busqueda->setObjectName(QStringLiteral("campoBusqueda"));
    _busqueda->setMinimumHeight(48);
    _busqueda->setCursor(Qt::PointingHandCursor);
    _busqueda->setIconSize(QSize(20, 20));
    sombraSuave(_busqueda, 14, 3);
    connect(_busqueda, &QPushButton::clicked, this, &MapaAjustarPinScreen::abrirBuscador);
    filaBarra->addWidget(_busqueda, 1);

    _controles = new QWidget(this);
    auto* columna = new QVBoxLayout(_controles);
    columna->setContentsMargins(8, 8, 8, 8);
    columna->setSpacing(10);
    auto* mas = botonMapa("add", QStringLiteral("acercar"), false);
    connect(mas, &QPushButton::clicked, _mapa, &MapView::acercar);
    auto* menos = botonMapa("remove", QStringLiteral("alejar"), false);
    connect(menos, &QPushButton::clicked, _mapa, &MapView::alejar);
    _miUbicacion = botonMapa("my_location", QStringLiteral("miUbicacion"), true);
    connect(_miUbicacion, &QPushButton::clicked, this, &MapaAjustarPinScreen::usarUbicacionActual);
    columna->addWidget(mas);
    columna->addWidget(menos);
    columna->addWidget(_miUbicacion);

    _tarjeta = new QWidget(this);
    _tarjeta->setObjectName(QStringLiteral("tarjetaDireccion"));
    // Makes the widget paint the background from its style sheet, rounded corners included.
    _tarjeta->setAttribute(Qt::WA_StyledBackground, true);
    _tarjeta->setStyleSheet(theme::hoja("#tarjetaDireccion { background: @superficie; border-top-left-radius: 24px; "
                                        "border-top-right-radius: 24px; }"));
    // The card sits on the bottom edge, so its shadow goes up, over the map.
    sombraSuave(_tarjeta, 24, -4);
    auto* capa = new QVBoxLayout(_tarjeta);
    capa->setContentsMargins(20, 20, 20, 20);
    capa->setSpacing(14);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(12);
    auto* icono = new QLabel;
    icono->setPixmap(core::MaterialIcon("location_on").pixmap(28, theme::color(Rol::primario), devicePixelRatioF()));
    fila->addWidget(icono, 0, Qt::AlignTop);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _titulo = new QLabel;
    _titulo->setObjectName(QStringLiteral("tituloDireccion"));
    _titulo->setStyleSheet(theme::hoja("color: @tinta; font-size: 17px; font-weight: 700;"));
    // Lets the layout make the label narrower than its text; otherwise a long street name would
    // set the minimum width of the card. actualizarTarjeta() shortens the text to the width that
    // is left.
    _titulo->setMinimumWidth(10);
    _subtitulo = new QLabel;
    _subtitulo->setObjectName(QStringLiteral("subtituloDireccion"));
    _subtitulo->setWordWrap(true);
    // The text wraps, and this cap stops a long address from making the card ever taller, since
    // the card's height follows its size hint.
    _subtitulo->setMaximumHeight(40);
    _subtitulo->setStyleSheet(theme::hoja("color: @textoSecundario; font-size: 13px;"));
    textos->addWidget(_titulo);
    textos->addWidget(_subtitulo);
    fila->addLayout(textos, 1);
    capa->addLayout(fila);
    auto* confirmarBoton = new QPushButton(QStringLiteral("Confirmar Ubicación"));
    confirmarBoton->setObjectName(QStringLiteral("confirmarUbicacion"));
    confirmarBoton->setMinimumHeight(52);
    confirmarBoton->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(confirmarBoton, theme::Estilo::botonPrimario);
    connect(confirmarBoton, &QPushButton::clicked, this, &MapaAjustarPinScreen::confirmar);
    capa->addWidget(confirmarBoton);
    // There is no address yet, so this fills the search field and the card with their hints.
    actualizarTarjeta();
}

void MapaAjustarPinScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first showing starts a lookup. Showing the screen again later, for instance after
    // another page covered it, keeps the address already found.
    if (!_primeraBusqueda) {
        _primeraBusqueda = true;
        // Deferred to the event loop so that the show event finishes before the lookup starts.
        QTimer::singleShot(0, this, [this] { buscarDireccion(_centro); });
    }
}

void MapaAjustarPinScreen::buscarDireccion(core::Coordenadas punto) {
    // Without a lookup service the screen still works: the pin moves and confirmar() returns the
    // bare coordinates.
    if (!_servicios.reverseGeocode) {
        return;
    }
    // Numbers each lookup so that only the latest may answer. If lookup 5 starts while 4 is
    // pending, the answer to 4 finds _ultimaBusqueda at 5 and is dropped, and the loading state
    // stays on until 5 answers.
    const int etiqueta = ++_ultimaBusqueda;
    _buscando = true;
    _pin->setLoading(true);
    actualizarTarjeta();
    QPointer<MapaAjustarPinScreen> vivo(this);
    _servicios.reverseGeocode(punto.latitud, punto.longitud, this,
                              [vivo, etiqueta, punto](std::optional<data::DireccionGeocodificada> direccion) {
                                  if (vivo.isNull() || etiqueta != vivo->_ultimaBusqueda) {
                                      return; // an older point's answer: a newer lookup is on its way
                                  }
                                  // Loading ends before the point is compared, since this was the
                                  // latest lookup. Otherwise a map that had moved would leave the
                                  // pin loading with no lookup running.
                                  vivo->_buscando = false;
                                  vivo->_pin->setLoading(false);
                                  if (!(punto == vivo->_centro)) {
                                      vivo->actualizarTarjeta(); // the map left the point: its rest brings a new lookup
                                      return;
                                  }
                                  // The address belongs to the point it was asked for; a point without one shows none.
                                  vivo->_direccion = std::move(direccion);
                                  if (vivo->_direccion) {
                                      // Overwrites the coordinates in the answer with the ones
                                      // asked for. A service may place the address slightly off,
                                      // say 20.50003 for 20.5, and resultado() compares exactly,
                                      // so the address would then never match its point.
                                      vivo->_direccion->latitud = punto.latitud;
                                      vivo->_direccion->longitud = punto.longitud;
                                  }
                                  vivo->actualizarTarjeta();
                              });
}

// Common path for a point chosen by other means than dragging. _centro takes the target at once,
// and the lookup waits for the animation's callback. If the map has moved elsewhere by the time
// the answer comes, buscarDireccion() does not store it.
void MapaAjustarPinScreen::irA(core::Coordenadas punto) {
    _centro = punto;
    QPointer<MapaAjustarPinScreen> vivo(this);
    _mapa->animarA(punto, 17.5, 400, [vivo, punto] {
        if (!vivo.isNull()) {
            vivo->buscarDireccion(punto);
        }
    });
}

void MapaAjustarPinScreen::usarUbicacionActual() {
    // One position request at a time, and none without a location service. The button is disabled
    // as well, to show that a request is running.
    if (_localizando || !_servicios.geolocalizacion) {
        return;
    }
    _localizando = true;
    _miUbicacion->setEnabled(false);
    QPointer<MapaAjustarPinScreen> vivo(this);
    _servicios.geolocalizacion->posicionActual([vivo](platform::Geolocalizacion::Resultado r) {
        if (vivo.isNull()) {
            return;
        }
        using Estado = platform::Geolocalizacion::Estado;
        // Both kinds of denial share one message. An ok state without a position falls into the
        // general failure below, so r.posicion is read only when it holds a value.
        if (r.estado == Estado::permisoDenegado || r.estado == Estado::permisoDenegadoSiempre) {
            SnackBar::show(vivo, QStringLiteral("Permiso de ubicación GPS denegado."), SnackBar::Kind::error);
        } else if (r.estado != Estado::ok || !r.posicion) {
            SnackBar::show(vivo, QStringLiteral("No se pudo obtener la ubicación GPS."), SnackBar::Kind::error);
        } else {
            const auto punto = coordenadaDeMapa(r.posicion->latitud, r.posicion->longitud);
            vivo->_mapa->setPosicionDispositivo(punto);
            vivo->irA(punto);
        }
        // Reached after success and after either failure, so the button can be used again whatever
        // the outcome.
        vivo->_localizando = false;
        vivo->_miUbicacion->setEnabled(true);
    });
}

void MapaAjustarPinScreen::abrirBuscador() {
    // The search page needs a page stack to open in; outside one, the click does nothing.
    PageStack* stack = PageStack::of(this);
    if (stack == nullptr) {
        return;
    }
    QPointer<MapaAjustarPinScreen> vivo(this);
    // The stack gets a function that builds the page, with its own copy of the services, so the
    // page does not depend on this screen's members.
    stack->push([servicios = _servicios] { return new BuscadorDireccionesModal(servicios); },
                [vivo](const QVariant& resultado) {
                    const QVariantMap lugar = resultado.toMap();
                    // A page closed without a choice gives an empty map, and the point stays where
                    // it was. Both coordinates are required, because a missing one would read as 0
                    // and send the map there.
                    if (vivo.isNull() || !lugar.contains(QStringLiteral("lat")) ||
                        !lugar.contains(QStringLiteral("lng"))) {
                        return;
                    }
                    vivo->irA(coordenadaDeMapa(lugar.value(QStringLiteral("lat")).toDouble(),
                                               lugar.value(QStringLiteral("lng")).toDouble()));
                });
}

// Refreshes the search field and the card from _direccion and _buscando. During a lookup only the
// title changes to the waiting text; the field and the subtitle keep the last address until the
// answer arrives.
void MapaAjustarPinScreen::actualizarTarjeta() {
    const bool hay = _direccion.has_value();
    _busqueda->setText(hay ? _direccion->calleNumero() : QStringLiteral("Buscar calle, colonia o lugar..."));
    _busqueda->setIcon(hay ? core::MaterialIcon("check_circle").icon(20, theme::color(Rol::exito))
                           : core::MaterialIcon("search").icon(20, theme::color(Rol::textoPista)));
    _busqueda->setStyleSheet(
        hay ? theme::hoja("QPushButton { background: @superficie; color: @textoPrincipal; border: none; border-radius: "
                          "24px; text-align: left; padding: 0 16px; font-size: 15px; font-weight: 600; }")
            : theme::hoja("QPushButton { background: @superficie; color: @textoPista; border: none; border-radius: "
                          "24px; text-align: left; padding: 0 16px; font-size: 15px; }"));
    const QString titulo =
        _buscando ? QStringLiteral("Obteniendo calle y número...")
                  : (hay ? _direccion->calleNumero() : QStringLiteral("Mueve el mapa para ubicar tu negocio"));
    // Cuts the title to the label's current width, and the floor of 60 px leaves something
    // readable while the label is still narrow. The tooltip carries the full text.
    _titulo->setText(_titulo->fontMetrics().elidedText(titulo, Qt::ElideRight, std::max(60, _titulo->width())));
    _titulo->setToolTip(titulo);
    _subtitulo->setText(hay ? _direccion->subtituloUbicacion()
                            : QStringLiteral("Ubica el pin exactamente sobre la entrada de tu local"));
}

ResultadoMapaPin MapaAjustarPinScreen::resultado() const {
    // Only the address found for this very point: one of a point the map has left is not handed on.
    const bool deEstePunto =
        _direccion && _direccion->latitud == _centro.latitud && _direccion->longitud == _centro.longitud;
    // The coordinates are returned in any case; only the address is left out when it belongs to
    // another point. The exact comparison works because buscarDireccion() stamped the address with
    // the very values it asked for.
    return {_centro, deEstePunto ? _direccion : std::nullopt};
}

// The result is taken once, so the signal and the page stack deliver the same value even if a slot
// moves the map. A screen outside a stack delivers it by the signal alone.
void MapaAjustarPinScreen::confirmar() {
    const ResultadoMapaPin r = resultado();
    emit confirmado(r);
    if (PageStack* stack = PageStack::of(this); stack != nullptr && stack->top() == this) {
        stack->pop(QVariant::fromValue(r));
    }
}

// Places the children by hand, since they overlap and the map fills the whole area beneath them.
void MapaAjustarPinScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    _mapa->setGeometry(rect());
    // Puts the pin's tip, kPuntaY below its top edge, at the centre of the widget. In an 800 by
    // 600 window the tip is at 400, 300. The map fills the widget, so that is the point _centro
    // stands for.
    _pin->move(width() / 2 - _pin->width() / 2, height() / 2 - MapCenterPin::kPuntaY);
    // Narrow windows keep 16 px free on each side: 400 wide gives a 368 px bar at x = 16. From 750
    // up the bar stops at 560 px and is centred: 1000 wide gives x = 220.
    const int ancho = width() >= 750 ? std::min(560, width() - 32) : width() - 32;
    const int x = (width() - ancho) / 2;
    _barra->setGeometry(x, 10, ancho, 48);
    _controles->adjustSize();
    // The 8 added back cancels the 8 px margin inside the column's own layout, so the buttons
    // themselves end 16 px from the right edge. The column's bottom edge stays 180 px above the
    // window's, clear of the usual card height.
    _controles->move(width() - 16 - _controles->width() + 8, height() - 180 - _controles->height());
    // Unlike the bar, the card runs from edge to edge in a narrow window, as a sheet rising from
    // the bottom.
    const int anchoTarjeta = width() >= 750 ? std::min(560, width()) : width();
    const int altoTarjeta = _tarjeta->sizeHint().height();
    _tarjeta->setGeometry((width() - anchoTarjeta) / 2, height() - altoTarjeta, anchoTarjeta, altoTarjeta);
    // The last one raised is on top, so the card covers the controls, the bar and the pin where
    // they meet. The map is never raised and stays at the bottom.
    _pin->raise();
    _barra->raise();
    _controles->raise();
    _tarjeta->raise();
    // The width of the title may have changed, so it is cut again after the card has its new
    // geometry.
    actualizarTarjeta();
}

} // namespace korvel::ui
