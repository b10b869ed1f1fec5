/*
 * Runs the kiosk screen: header, banner of the table's open order, search, menu or results, and a
 * floating cart bar. The providers' changed signals meet in pedirRedibujo, which merges them into
 * one redibujar on a later turn of the event loop. redibujar reads the state afresh, picks the
 * page to show and ends by matching the cart's table to the station's. Typed text becomes the
 * catalogue's query, except that six digits are first tried as the exit PIN in the background.
 * Deferred work holds a weak pointer or uses the screen as its context, since the screen may be
 * gone by then.
 */
#include "app/presentation/screens/autoservicio/autoservicio_screen.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/pedido_cart_hydrator.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/autoservicio/autoservicio_logica.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_cart_sheet.h"
#include "app/presentation/screens/autoservicio/widgets/autoservicio_catalog.h"
#include "app/presentation/screens/autoservicio/widgets/rejilla_secciones.h"
#include "app/presentation/widgets/gradient_thumb.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/pos_search_bar.h"
#include "app/presentation/widgets/pos/product_card_values.h"
#include "app/presentation/widgets/pos/product_image_store.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/snack_bar.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPromise>
#include <QPushButton>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::Producto;
using theme::Rol;

namespace {

// One line cut with an ellipsis at whatever width it gets; the whole text is its tooltip.
class LineaRecortada : public QLabel {
public:
    using QLabel::QLabel;
    // The tooltip doubles as the store of the whole text. Cutting starts from it and not from the
    // label's text, so a label that grows wider gets its lost words back.
    void setTextoCompleto(const QString& texto) {
        setToolTip(texto);
        recortar();
    }

protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        recortar();
    }

private:
    void recortar() {
        // The lower bound of 1 keeps the width positive while the label has not been laid out or
        // is narrower than its margins.
        setText(fontMetrics().elidedText(toolTip(), Qt::ElideRight, std::max(1, contentsRect().width())));
    }
};

// Returns the active business unless it is missing or empty, then the profile's own. That second
// id is not tested for being empty, so the caller must do it.
std::optional<QString> idNegocioDe(const ProfileProvider* perfil) {
    if (perfil == nullptr) {
        return std::nullopt;
    }
    if (auto activo = perfil->idNegocioActivo(); activo && !activo->isEmpty()) {
        return activo;
    }
    return perfil->profile() ? perfil->profile()->idNegocio : std::nullopt;
}

} // namespace

AutoservicioScreen::AutoservicioScreen(AutoservicioServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("AutoservicioScreen"));
    // A subclass of QWidget does not paint its style sheet background by itself; this attribute
    // makes it do so.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#AutoservicioScreen { background: @fondoPagina; }"));
    // The store made here is a child of the screen and goes with it; one passed in by the services
    // stays with its owner.
    _imagenes = _s.imagenes != nullptr ? _s.imagenes : new ProductImageStore(nullptr, this);
    // The code that adds products needs a cart of its own; without one it gets this screen's, so
    // that taps and the cart bar act on the same order.
    if (_s.agregar.carrito == nullptr) {
        _s.agregar.carrito = _s.cart.get();
    }
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(8);

    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("cabeceraAutoservicio"));
    auto* filaCabecera = new QHBoxLayout(cabecera);
    filaCabecera->setContentsMargins(18, 14, 18, 0);
    filaCabecera->setSpacing(12);
    _miniatura = new QWidget(cabecera);
    _miniatura->setFixedSize(52, 52);
    // Left empty here: redibujar adds the thumbnail once it knows the business name and logo.
    new QVBoxLayout(_miniatura);
    _miniatura->layout()->setContentsMargins(0, 0, 0, 0);
    filaCabecera->addWidget(_miniatura);
    auto* textos = new QVBoxLayout;
    textos->setSpacing(2);
    _leyenda = new QLabel(cabecera);
    _leyenda->setObjectName(QStringLiteral("leyendaAutoservicio"));
    _leyenda->setStyleSheet(theme::hoja("font-size: 11px; font-weight: bold; color: @primario; letter-spacing: 1px;"));
    textos->addWidget(_leyenda);
    _bienvenida = new LineaRecortada(cabecera);
    _bienvenida->setObjectName(QStringLiteral("bienvenidaAutoservicio"));
    _bienvenida->setStyleSheet(theme::hoja("font-size: 20px; font-weight: 800; color: @textoPrincipal;"));
    _bienvenida->setMinimumWidth(40);
    // The ignored width policy keeps the label's text out of the layout's sums. Otherwise the cut
    // text would set the size hint that in turn decides where the text is cut.
    _bienvenida->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    textos->addWidget(_bienvenida);
    filaCabecera->addLayout(textos, 1);
    _pildora = new QLabel(cabecera);
    _pildora->setObjectName(QStringLiteral("pildoraPedido"));
    _pildora->setStyleSheet(theme::hoja("background: @primarioFondo; color: @primario; font-weight: bold; "
                                        "border-radius: 14px; padding: 6px 12px;"));
    filaCabecera->addWidget(_pildora);
    col->addWidget(cabecera);

    _banner = new QWidget(this);
    _banner->setObjectName(QStringLiteral("bannerCuentaActiva"));
    _banner->setAttribute(Qt::WA_StyledBackground, true);
    _banner->setStyleSheet(theme::hoja("#bannerCuentaActiva { background: @exitoFondo; border: 1px solid "
                                       "@exitoBorde; border-radius: 14px; }"));
    auto* filaBanner = new QHBoxLayout(_banner);
    filaBanner->setContentsMargins(14, 10, 10, 10);
    auto* textosBanner = new QVBoxLayout;
    _bannerFolio = new QLabel(_banner);
    _bannerFolio->setObjectName(QStringLiteral("bannerFolio"));
    _bannerFolio->setStyleSheet(theme::hoja("font-weight: bold; color: @exitoProfundo;"));
    textosBanner->addWidget(_bannerFolio);
    _bannerTotal = new QLabel(_banner);
    _bannerTotal->setObjectName(QStringLiteral("bannerTotal"));
    _bannerTotal->setStyleSheet(theme::hoja("font-size: 12px; color: @exitoTexto;"));
    textosBanner->addWidget(_bannerTotal);
    filaBanner->addLayout(textosBanner, 1);
    _pedirMas = new QPushButton(QStringLiteral("Pedir algo más"), _banner);
    _pedirMas->setObjectName(QStringLiteral("pedirAlgoMas"));
    _pedirMas->setMinimumHeight(44);
    _pedirMas->setStyleSheet(theme::hoja("QPushButton { background: @exito; color: @textoInverso; border: none; "
                                         "border-radius: 10px; padding: 8px 14px; font-weight: bold; }"));
    filaBanner->addWidget(_pedirMas);
    auto* bannerMargen = new QHBoxLayout;
    bannerMargen->setContentsMargins(18, 0, 18, 0);
    bannerMargen->addWidget(_banner);
    col->addLayout(bannerMargen);

    PosSearchBar::Opciones opciones;
    opciones.sugerencia = QStringLiteral("Buscar en el menú…");
    opciones.alCambiar = [this](const QString& texto) { onSearchChanged(texto); };
    // Clearing the box resets the query directly, without passing through onSearchChanged.
    opciones.alLimpiar = [this] {
        if (_s.catalogo) {
            _s.catalogo->clearQueryBusqueda();
        }
    };
    _busqueda = new PosSearchBar(opciones, this);
    auto* busquedaMargen = new QHBoxLayout;
    busquedaMargen->setContentsMargins(18, 0, 18, 0);
    busquedaMargen->addWidget(_busqueda);
    col->addLayout(busquedaMargen);

    auto* cuerpo = new QWidget(this);
    _cuerpo = new QStackedLayout(cuerpo);
    _cuerpo->setContentsMargins(0, 0, 0, 0);
    _carga = new QWidget(cuerpo);
    auto* colCarga = new QVBoxLayout(_carga);
    colCarga->addWidget(new RuedaCarga(theme::color(Rol::primario), 36, _carga), 0, Qt::AlignCenter);
    _cuerpo->addWidget(_carga);
    _error = new QLabel(cuerpo);
    _error->setObjectName(QStringLiteral("errorMenu"));
    _error->setAlignment(Qt::AlignCenter);
    _error->setWordWrap(true);
    _error->setStyleSheet(theme::hoja("color: @peligroFuerte; font-size: 15px;"));
    _cuerpo->addWidget(_error);
    _paginaResultados = new QWidget(cuerpo);
    // A stack within the stack: the results page shows either the grid or the "Sin resultados"
    // label.
    auto* pilaResultados = new QStackedLayout(_paginaResultados);
    // The grid asks for a card's values through this function, so quantities, prices and images
    // come from the current state and are not stored with the product.
    _resultados = new RejillaSecciones([this](const Producto& p) { return vistaDe(p); }, _paginaResultados);
    _resultados->setObjectName(QStringLiteral("resultadosBusqueda"));
    connect(_resultados, &RejillaSecciones::tocado, this, &AutoservicioScreen::tocarProducto);
    pilaResultados->addWidget(_resultados);
    _sinResultados = new QLabel(QStringLiteral("Sin resultados"), _paginaResultados);
    _sinResultados->setObjectName(QStringLiteral("sinResultados"));
    _sinResultados->setAlignment(Qt::AlignCenter);
    _sinResultados->setStyleSheet(theme::hoja("color: @textoApagado; font-size: 15px;"));
    pilaResultados->addWidget(_sinResultados);
    _cuerpo->addWidget(_paginaResultados);
    col->addWidget(cuerpo, 1);

    _barra = new CartBar(
        _s.cart, [this] { abrirCarrito(); }, this);
    // The bar belongs to no layout. It floats over the menu, so it has to be raised above its
    // siblings, and colocarBarra places it on each resize.
    _barra->raise();

    connect(_pedirMas, &QPushButton::clicked, this, [this] {
        if (!_s.cart || !_s.pedidos) {
            return;
        }
        const auto& mesa = _s.cart->state().mesaId();
        if (!mesa) {
            return;
        }
        // The order is looked up again at the click and not kept from the last redraw, so one that
        // has been paid or cancelled meanwhile is not reopened.
        if (const auto venta = autoservicio::cuentaAbierta(_s.pedidos->ventas(), *mesa)) {
            pedirAlgoMas(*venta);
        }
    });
    // A generic lambda because the providers are different types that have a changed signal in
    // common. A provider that was not supplied is skipped.
    const auto observar = [this](auto* holder) {
        if (holder != nullptr) {
            connect(holder, &std::remove_pointer_t<decltype(holder)>::changed, this,
                    &AutoservicioScreen::pedirRedibujo);
        }
    };
    observar(_s.catalogo.get());
    observar(_s.negocio.get());
    observar(_s.cart.get());
    observar(_s.pedidos.get());
    observar(_s.printers.get());
    observar(_s.operador.get());
    observar(_s.profile.get());
    observar(_s.ajustes.get());
    // A finished image changes no data, so the cards are refreshed without a full redraw.
    // _catalogo is null while a search is shown and before the menu first appears.
    connect(_imagenes, &ProductImageStore::imagenLista, this, [this] {
        if (_catalogo != nullptr) {
            _catalogo->refrescar();
        }
        _resultados->refrescar();
    });
    // Drawn at once and not through pedirRedibujo, so the screen already has its content when it
    // is first shown.
    redibujar();
}

// Show events come again when the screen is hidden and brought back, so the flag limits the
// opening table to the first one. It is set before the timer starts, which keeps a second show
// from queueing another binding.
void AutoservicioScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!_vinculadaAlAbrir) {
        _vinculadaAlAbrir = true;
        // After the first frame, while the screen is still shown.
        QTimer::singleShot(0, this, &AutoservicioScreen::vincularMesaAlAbrir);
    }
}

AutoservicioScreen::~AutoservicioScreen() = default;

QLineEdit* AutoservicioScreen::campoBusqueda() const {
    return _busqueda->campo();
}

bool AutoservicioScreen::mostrandoCarga() const {
    return _cuerpo->currentWidget() == _carga;
}

void AutoservicioScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    colocarBarra();
}

// Leaves 16 pixels on each side up to a maximum width of 560. A screen 400 wide gives a bar of 368
// at x = 16; one 1000 wide gives 560 at x = 220.
void AutoservicioScreen::colocarBarra() {
    const int ancho = std::min(width() - 32, 560);
    _barra->setGeometry((width() - ancho) / 2, height() - CartBar::kAltura - 16, ancho, CartBar::kAltura);
}

ProductCardView AutoservicioScreen::vistaDe(const Producto& p) {
    ProductCardView v;
    v.nombre = p.nombre;
    v.iniciales = GradientThumb::initialsOf(p.nombre);
    v.precio = textoPrecioTarjeta(p, std::nullopt, _s.agregar.precioFinal);
    v.insignia = resolverInsignia(p, std::nullopt, std::nullopt);
    // Taken from the cart at the time of the call, so a card shows its new count only after a
    // refresh.
    v.cantidad = _s.cart ? _s.cart->state().qtyOf(p.id) : 0;
    v.sinStock = estaSinStock(p);
    v.pocoStock = tienePocoStock(p);
    // The compact card goes with three columns, which is also the value assumed without settings;
    // redibujar uses the same default for the menu.
    v.compacta = (_s.ajustes ? _s.ajustes->posColumns() : 3) == 3;
    const QString url = p.imagenUrl.value_or(QString());
    v.tieneImagen = !url.isEmpty();
    // Only a product with an address asks the store for its image. One that becomes ready later is
    // announced by imagenLista, which refreshes the cards.
    if (v.tieneImagen) {
        v.imagen = _imagenes->imagen(url);
    }
    return v;
}

// Several providers changing in the same turn cost one redraw: the first call starts the timer and
// the others return at the flag.
void AutoservicioScreen::pedirRedibujo() {
    if (_redibujoPendiente) {
        return;
    }
    _redibujoPendiente = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before drawing, so a change raised by the drawing itself queues another redraw
        // and is not lost.
        _redibujoPendiente = false;
        redibujar();
    });
}

// Safe to repeat at any time, since it derives what it shows from the providers' state. Without a
// business name it greets with the built-in one.
void AutoservicioScreen::redibujar() {
    const auto& negocio = _s.negocio ? _s.negocio->negocio() : std::nullopt;
    const QString nombre = negocio && !negocio->nombre.isEmpty() ? negocio->nombre : QStringLiteral("Korvel");
    const QString logo = negocio ? negocio->urlLogo.value_or(QString()) : QString();
    // The thumbnail is rebuilt only when the name or the logo differs from the last one drawn. The
    // line break keeps the two parts apart in the signature.
    if (_firmaMiniatura != nombre + u'\n' + logo) {
        _firmaMiniatura = nombre + u'\n' + logo;
        if (auto* anterior = _miniatura->findChild<GradientThumb*>()) {
            anterior->deleteLater();
        }
        GradientThumb::Options o;
        o.radius = 14;
        o.imageUrl = logo;
        _miniatura->layout()->addWidget(new GradientThumb(nombre, 52, o, _miniatura));
    }
    const CartState* carrito = _s.cart ? &_s.cart->state() : nullptr;
    const auto mesa = carrito ? carrito->mesa() : std::nullopt;
    _leyenda->setText(mesa ? QStringLiteral("AUTOSERVICIO · MESA ") + mesa->toUpper() : QStringLiteral("AUTOSERVICIO"));
    // The cast relies on _bienvenida being created as a LineaRecortada in the constructor;
    // changing the type there would break it here.
    static_cast<LineaRecortada*>(_bienvenida)->setTextoCompleto(QStringLiteral("¡Bienvenido a ") + nombre + u'!');
    const int unidades = carrito ? carrito->count() : 0;
    _pildora->setVisible(unidades > 0);
    _pildora->setText(QString::number(unidades) + QStringLiteral(" en tu pedido"));

    std::optional<domain::Venta> cuenta;
    // Once the cart is editing a stored order the banner goes away, as its button would load an
    // order on top of that one.
    if (carrito && carrito->mesaId() && !carrito->editingVentaId() && _s.pedidos) {
        cuenta = autoservicio::cuentaAbierta(_s.pedidos->ventas(), *carrito->mesaId());
    }
    _banner->setVisible(cuenta.has_value());
    if (cuenta) {
        _bannerFolio->setText(QStringLiteral("Cuenta Activa · Folio #") + cuenta->folio);
        _bannerTotal->setText(QStringLiteral("Total acumulado: ") + autoservicio::pesosConCentavos(cuenta->total));
    }

    if (_s.catalogo) {
        const CatalogoProvider& cat = *_s.catalogo;
        const QString& busqueda = cat.queryBusqueda();
        // The spinner is for a first load. A reload with products already present leaves the menu
        // in place.
        if (cat.status() == CatalogoProvider::Status::loading && cat.productos().empty()) {
            _cuerpo->setCurrentWidget(_carga);
        } else if (cat.status() == CatalogoProvider::Status::error) {
            // An error wins over the search and the menu, even when products from an earlier load
            // are still there.
            _error->setText(QStringLiteral("Error al cargar el menú:\n") + cat.error().value_or(QString()));
            _cuerpo->setCurrentWidget(_error);
        } else if (!busqueda.trimmed().isEmpty()) {
            if (_catalogo != nullptr) {
                // Clearing the search later starts a fresh menu at the top.
                _catalogo->hide();
                _catalogo->deleteLater();
                // deleteLater destroys the menu only later, so the pointer is cleared now; the
                // rest of the class takes a non-null _catalogo as a live menu.
                _catalogo = nullptr;
            }
            auto encontrados = autoservicio::candidatos(cat, busqueda);
            auto* pila = static_cast<QStackedLayout*>(_paginaResultados->layout());
            pila->setCurrentWidget(encontrados.empty() ? static_cast<QWidget*>(_sinResultados) : _resultados);
            // The results form one section with neither id nor title, which lets them use the same
            // grid as sectioned lists.
            std::vector<autoservicio::Seccion> una;
            una.push_back(autoservicio::Seccion{std::nullopt, QString(), std::move(encontrados)});
            _resultados->setSecciones(std::move(una), false, RejillaSecciones::medidasPara(2));
            _cuerpo->setCurrentWidget(_paginaResultados);
        } else {
            // The menu is made on first need and then reused, so later redraws update its products
            // without replacing the widget.
            if (_catalogo == nullptr) {
                _catalogo = new AutoservicioCatalog([this](const Producto& p) { return vistaDe(p); });
                connect(_catalogo, &AutoservicioCatalog::tocado, this, &AutoservicioScreen::tocarProducto);
                _cuerpo->addWidget(_catalogo);
            }
            // An empty search text asks for the whole offer in catalogue order; the sections are
            // worked out from the categories passed along.
            _catalogo->setProductos(autoservicio::candidatos(cat, QString()), cat.categorias(),
                                    _s.ajustes ? _s.ajustes->posColumns() : 3);
            _cuerpo->setCurrentWidget(_catalogo);
        }
    }
    // Comes last and runs on every redraw, because a change in the printers or in the cart may
    // have left the cart's table out of step with the station.
    vincularMesaEnRedibujo();
}

void AutoservicioScreen::vincularMesaAlAbrir() {
    // The call comes from a timer, and the screen may have been hidden in between.
    if (!_s.cart || !isVisible()) {
        return;
    }
    const auto estacion = _s.printers ? _s.printers->localAutoservicio() : std::nullopt;
    std::optional<QString> idOperador;
    std::optional<QString> nombreOperador;
    if (_s.operador && _s.operador->empleadoActivo()) {
        idOperador = _s.operador->empleadoActivo()->mesaId();
        nombreOperador = _s.operador->empleadoActivo()->mesaNombre();
    }
    if (const auto mesa = autoservicio::mesaAlAbrir(estacion, idOperador, nombreOperador)) {
        // setMesa takes the name first and the id second, the reverse of the order in Mesa.
        _s.cart->setMesa(mesa->nombre, mesa->id);
    } else {
        // Finding no table clears the cart's, so a table left by earlier use of the shared cart is
        // not charged.
        _s.cart->setMesa(std::nullopt, std::nullopt);
    }
}

void AutoservicioScreen::vincularMesaEnRedibujo() {
    if (!_s.cart || !_s.printers) {
        return;
    }
    const auto estacion = _s.printers->localAutoservicio();
    const CartState& carrito = _s.cart->state();
    // The table follows the station only while the cart is empty and not tied to a stored order.
    // Moving it later would send a started order to another table.
    if (!estacion || carrito.editingVentaId() || !carrito.isEmpty()) {
        return;
    }
    const auto buscada = autoservicio::mesaDeEstacion(*estacion);
    const std::optional<QString> idBuscado = buscada ? std::optional(buscada->id) : std::nullopt;
    // This comparison ends the cycle. With the station at table "7" and a cart without one,
    // setMesa is called, the cart's signal brings another redraw, and this time the ids match and
    // nothing more is done.
    if (carrito.mesaId() == idBuscado) {
        return;
    }
    QPointer<AutoservicioScreen> yo(this);
    // Changing the cart here would raise its signal in the middle of a redraw, so it waits for the
    // event loop. The table is captured by value, and a hidden screen leaves the cart alone.
    QTimer::singleShot(0, this, [yo, buscada] {
        if (!yo || !yo->isVisible()) {
            return;
        }
        if (buscada) {
            yo->_s.cart->setMesa(buscada->nombre, buscada->id);
        } else {
            yo->_s.cart->setMesa(std::nullopt, std::nullopt);
        }
    });
}

void AutoservicioScreen::onSearchChanged(const QString& texto) {
    const QString recortado = texto.trimmed();
    // The trimmed text is used just for the PIN; a search gets the text as typed. While the check
    // runs the query stays as it was, so the digits do not show up as a search.
    if (autoservicio::esPinSalida(recortado)) {
        QPointer<AutoservicioScreen> yo(this);
        // A long-lived context: the screen may be gone when the answer comes.
        intentarSalirConPin(recortado).then(qApp, [yo, texto](bool salio) {
            // A refused PIN is then searched like other text, so a six-digit code can still find a
            // product.
            if (yo && !salio && yo->_s.catalogo) {
                yo->_s.catalogo->setQueryBusqueda(texto);
            }
        });
        return;
    }
    if (_s.catalogo) {
        _s.catalogo->setQueryBusqueda(texto);
        // A keystroke shows its results at once.
        redibujar();
    }
}

// The future gives true once the exit has been carried out and false when it was refused or could
// not be tried. The promise is shared because the callback must keep it alive after this method
// returns, and QPromise cannot be copied.
QFuture<bool> AutoservicioScreen::intentarSalirConPin(const QString& pin) {
    auto promesa = std::make_shared<QPromise<bool>>();
    promesa->start();
    auto salida = promesa->future();
    const auto negocio = idNegocioDe(_s.profile.get());
    // Without a business or a repository there is nothing to check against, so the answer is false
    // at once and the text goes on to the search.
    if (!negocio || negocio->isEmpty() || !_s.repositorio) {
        promesa->addResult(false);
        promesa->finish();
        return salida;
    }
    // Counts the checks actually sent; _intentosPinResueltos counts the answers, so the difference
    // is what is still pending.
    ++_intentosPin;
    QPointer<AutoservicioScreen> yo(this);
    // The background task captures copies of the repository pointer, the id and the PIN, so it
    // does not touch the screen from another thread.
    enSegundoPlano(
        this, [repo = _s.repositorio, id = *negocio, pin] { return repo->verificarPinAutorizacion(id, pin); },
        [yo, promesa](const Resultado<domain::VerificacionPinAutorizacion>& r) {
            if (yo) {
                ++yo->_intentosPinResueltos;
            }
            // All of it must hold: the call succeeded, it carries a value, the state is autorizado
            // and the name is not empty. A failed call therefore counts as a refusal.
            const bool aceptado = r.ok() && r.valor &&
                                  r.valor->estado == domain::VerificacionPinAutorizacion::Estado::autorizado &&
                                  !r.valor->nombre.isEmpty();
            if (!aceptado || !yo) {
                promesa->addResult(false);
                promesa->finish();
                return;
            }
            // With its signals blocked, emptying the field does not start a search for the empty
            // text. The query has to be cleared separately for the same reason.
            yo->_busqueda->campo()->blockSignals(true);
            yo->_busqueda->campo()->clear();
            yo->_busqueda->campo()->blockSignals(false);
            if (yo->_s.catalogo) {
                yo->_s.catalogo->clearQueryBusqueda();
            }
            if (yo->_s.cart) {
                yo->_s.cart->clear();
            }
            if (yo->_s.operador) {
                yo->_s.operador->logoutEmpleado();
            }
            // Reported after the cart, the query and the operator have been reset, so whoever
            // waits on the future finds the exit complete.
            promesa->addResult(true);
            promesa->finish();
        });
    return salida;
}

// Loads the order into the cart through the shared hydrator. With permitirListaVacia set, an order
// without lines is accepted as well.
void AutoservicioScreen::pedirAlgoMas(const domain::Venta& venta) {
    if (!_s.hidratador) {
        return;
    }
    PedidoCartHydrator::Opciones opciones;
    opciones.permitirListaVacia = true;
    (void)_s.hidratador->hidratarVentaEnCarrito(this, venta, opciones);
}

void AutoservicioScreen::abrirCarrito() {
    AutoservicioCartSheet::show(this, _s);
}

// The card gives an id and not a pointer, so the product is looked up in the current catalogue;
// one that has disappeared since the card was drawn makes the tap do nothing.
void AutoservicioScreen::tocarProducto(const QString& idProducto) {
    const Producto* p = _s.catalogo ? _s.catalogo->productoPorId(idProducto) : nullptr;
    if (p == nullptr) {
        return;
    }
    tocarTarjetaProducto(this, _s.agregar, *p);
}

} // namespace korvel::ui
