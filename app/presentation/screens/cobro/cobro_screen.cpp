#include "app/presentation/screens/cobro/cobro_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/cobro/widgets/cobro_cupon_section.h"
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"
#include "app/presentation/screens/cobro/widgets/cobro_estilo.h"
#include "app/presentation/screens/cobro/widgets/cobro_impresion_switches.h"
#include "app/presentation/screens/cobro/widgets/cobro_metodos.h"
#include "app/presentation/screens/cobro/widgets/cobro_paneles.h"
#include "app/presentation/screens/cobro/widgets/cobro_selector_envio.h"
#include "app/presentation/screens/cobro/widgets/cobro_totales.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPromise>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

using domain::MetodoPago;

namespace {

const QString kLogTag = QStringLiteral("CobroScreen");
constexpr int kAnchoContenido = 480;

} // namespace

QFuture<void> CobroScreen::abrir(QWidget* contexto, const EntradaCheckout& entrada, const ContextoCobro& ctx) {
    PageStack* pila = contexto ? PageStack::of(contexto) : nullptr;
    if (pila == nullptr) {
        return CobroDialog::show(contexto, entrada, ctx);
    }
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    QWidget* pagina = pila->push([entrada, ctx] { return new CobroScreen(entrada, ctx); },
                                 [promesa](const QVariant&) { promesa->finish(); });
    if (pagina == nullptr) {
        promesa->finish();
    }
    return promesa->future();
}

CobroScreen::CobroScreen(EntradaCheckout entrada, const ContextoCobro& ctx, QWidget* parent)
    : QWidget(parent), _estado(new CobroState(std::move(entrada), CobroState::Cara::telefono, ctx, this)) {
    setObjectName(QStringLiteral("CobroScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CobroScreen { background: %1; }").arg(cobro::css(core::brand::pageBackground)));
    setFocusPolicy(Qt::StrongFocus);
    construir();
    connect(_estado, &CobroState::changed, this, &CobroScreen::refrescar);
    connect(_estado, &CobroState::recibidoReemplazado, this, [this](const QString& texto) {
        if (_efectivo->campo()->text() != texto) {
            _efectivo->campo()->setText(texto);
        }
    });
    connect(_estado, &CobroState::cerrarSolicitado, this, &CobroScreen::cerrar);
    _estado->abrir(this);
    refrescar();
}

CobroScreen::~CobroScreen() {
    _estado->marcarCerrada();
}

void CobroScreen::construir() {
    auto* raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);

    // Header: back, "COBRO", "Total a cobrar".
    auto* cabecera = new QWidget(this);
    cabecera->setObjectName(QStringLiteral("CobroScreenCabecera"));
    cabecera->setStyleSheet(
        theme::hoja("#CobroScreenCabecera { background: @superficie; }"
                    "QToolButton#CobroScreenAtras { border: none; border-radius: 12px; background: transparent; }"
                    "QToolButton#CobroScreenAtras:hover { background: %1; }")
            .arg(cobro::css(core::brand::pageBackground)));
    auto* fila = new QHBoxLayout(cabecera);
    fila->setContentsMargins(8, 8, 16, 8);
    _atras = new QToolButton(cabecera);
    _atras->setObjectName(QStringLiteral("CobroScreenAtras"));
    _atras->setIcon(core::MaterialIcon("arrow_back").icon(24, core::brand::text));
    _atras->setIconSize(QSize(24, 24));
    _atras->setFixedSize(44, 44);
    _atras->setAutoRaise(true);
    _atras->setToolTip(QStringLiteral("Regresar"));
    connect(_atras, &QToolButton::clicked, this, &CobroScreen::atras);
    fila->addWidget(_atras);
    auto* titulos = new QVBoxLayout;
    titulos->setSpacing(0);
    titulos->addWidget(cobro::etiqueta(QStringLiteral("COBRO"), 11, true, core::brand::textSecondary, cabecera));
    titulos->addWidget(cobro::etiqueta(QStringLiteral("Total a cobrar"), 18, true, core::brand::text, cabecera));
    fila->addLayout(titulos, 1);
    raiz->addWidget(cabecera);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lienzo = new QWidget;
    lienzo->setObjectName(QStringLiteral("CobroScreenLienzo"));
    lienzo->setStyleSheet(
        QStringLiteral("#CobroScreenLienzo { background: %1; }").arg(cobro::css(core::brand::pageBackground)));
    auto* centrado = new QHBoxLayout(lienzo);
    centrado->setContentsMargins(16, 16, 16, 16);
    auto* cuerpo = new QWidget(lienzo);
    cuerpo->setMaximumWidth(kAnchoContenido);
    centrado->addWidget(cuerpo);
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);

    _total = new CobroTotalCard(cuerpo);
    columna->addWidget(_total);

    const auto& fuentes = _estado->contexto().fuentes;
    BuscarCupon buscar = fuentes.buscarCupon;
    if (!buscar) {
        buscar = [](const QString&, bool) -> std::optional<domain::Cupon> { return std::nullopt; };
    }
    EstaEnLinea enLinea = fuentes.enLinea ? fuentes.enLinea : [] { return true; };
    _cupon = new CobroCuponSection(buscar, enLinea, cuerpo);
    connect(_cupon, &CobroCuponSection::cuponCambiado, _estado, &CobroState::setCupon);
    columna->addWidget(_cupon);

    _metodos = new CobroMetodoSelector(cuerpo);
    connect(_metodos, &CobroMetodosGrid::metodoElegido, _estado, &CobroState::setMetodo);
    columna->addWidget(_metodos);

    _selectorEnvio = new CobroSelectorEnvio(cuerpo);
    connect(_selectorEnvio, &CobroSelectorEnvio::elegido, _estado, &CobroState::setCobroSoloComida);
    columna->addWidget(_selectorEnvio);

    IdentificarCliente identificar = fuentes.identificarCliente;
    if (!identificar) {
        identificar = [](QWidget*, std::function<void()> alCerrar) { alCerrar(); };
    }
    _credito = new CobroCreditoInfoCard(identificar, cuerpo);
    connect(_credito, &CobroCreditoInfoCard::identificacionCerrada, this, &CobroScreen::refrescar);
    columna->addWidget(_credito);

    _panelEfectivo = new QWidget(cuerpo);
    auto* efectivo = new QVBoxLayout(_panelEfectivo);
    efectivo->setContentsMargins(0, 0, 0, 0);
    efectivo->setSpacing(10);
    _efectivo = new CobroInputEfectivo(_panelEfectivo);
    connect(_efectivo, &CobroInputEfectivo::textoCambiado, _estado, &CobroState::setRecibidoTexto);
    connect(_efectivo, &CobroInputEfectivo::limpiar, this, [this] {
        _efectivo->campo()->clear();
        _estado->setRecibidoTexto(QString());
    });
    efectivo->addWidget(_efectivo);
    _rapidos = new CobroMontosRapidos(_panelEfectivo);
    connect(_rapidos, &CobroMontosRapidos::montoElegido, this, [this](const QString& monto) {
        _efectivo->campo()->setText(monto);
        _efectivo->campo()->setCursorPosition(static_cast<int>(monto.size()));
        _estado->setRecibidoTexto(monto);
    });
    efectivo->addWidget(_rapidos);
    columna->addWidget(_panelEfectivo);

    _digital = new CobroDigitalPlaceholder(cuerpo);
    columna->addWidget(_digital);

    _aviso = new CobroAvisoRepartidor(true, cuerpo);
    columna->addWidget(_aviso);

    _puntos = new CobroPuntosLoyaltyTile(cuerpo);
    columna->addWidget(_puntos);

    _switches = new CobroImpresionSwitches(cuerpo);
    connect(_switches, &CobroImpresionSwitches::imprimirCambiado, _estado, &CobroState::setImprimirTicket);
    connect(_switches, &CobroImpresionSwitches::ivaCambiado, _estado, &CobroState::setAplicarIva);
    columna->addWidget(_switches);
    columna->addStretch(1);
    scroll->setWidget(lienzo);
    raiz->addWidget(scroll, 1);

    // The confirm bar, fixed below the scrolling column.
    auto* barra = new QWidget(this);
    barra->setObjectName(QStringLiteral("CobroScreenBarra"));
    barra->setStyleSheet(theme::hoja("#CobroScreenBarra { background: @superficie; }"));
    auto* filaBarra = new QHBoxLayout(barra);
    filaBarra->setContentsMargins(16, 10, 16, 16);
    _cta = new CobroCtaButton(barra);
    _cta->setMaximumWidth(kAnchoContenido);
    connect(_cta, &CobroCtaButton::confirmar, this, [this] {
        if (!_estado->pricing().puedeConfirmar()) {
            return;
        }
        Haptics::heavy();
        _estado->confirmar(kLogTag);
    });
    filaBarra->addWidget(_cta);
    raiz->addWidget(barra);
}

void CobroScreen::refrescar() {
    const CobroFlowPricing p = _estado->pricing();
    const MetodoPago metodo = _estado->metodo();
    const double totalBase = p.totalBase();
    const double recVal = p.recVal();

    DatosTotales datos;
    datos.total = totalBase;
    datos.esRecobro = p.esRecobro();
    datos.pagadoAntes = _estado->pagadoAntes();
    datos.tipoEntrega = _estado->tipoEntrega();
    datos.costoEnvio = _estado->costoEnvio();
    datos.metodo = metodo;
    datos.soloComida = _estado->cobroSoloComida();
    _total->actualizar(datos);

    const bool conCupon = _estado->muestraCupon();
    _cupon->setVisible(conCupon);
    if (conCupon) {
        _cupon->actualizar(_estado->cupon(), _estado->descuento(), _estado->subtotal(), _estado->idCliente());
    }
    _metodos->actualizar(metodo, _estado->ofreceCredito());

    const bool elegir = p.puedeElegirSoloComida();
    _selectorEnvio->setVisible(elegir);
    if (elegir) {
        _selectorEnvio->actualizar(_estado->cobroSoloComida(), p.totalTodoConRedondeo(), p.totalSoloComidaConRedondeo(),
                                   p.envioPendienteUI());
    }

    _credito->setVisible(metodo == MetodoPago::credito);
    if (metodo == MetodoPago::credito) {
        _credito->actualizar(_estado->nombreClienteMostrador(), _estado->telefonoCliente(), _estado->idCliente());
    }
    _panelEfectivo->setVisible(metodo == MetodoPago::efectivo);
    if (metodo == MetodoPago::efectivo) {
        _efectivo->actualizar(recVal, p.cambio());
        _rapidos->actualizar(totalBase);
    }
    const bool electronico = metodo == MetodoPago::tarjeta || metodo == MetodoPago::transferencia;
    _digital->setVisible(electronico);
    if (electronico) {
        _digital->actualizar(metodo);
    }

    const bool conAviso = _estado->muestraAvisoRepartidor();
    _aviso->setVisible(conAviso);
    if (conAviso) {
        const auto r = p.calcularPrioridad({.abonoActual = recVal > 0 ? recVal : totalBase});
        DatosAvisoRepartidor a;
        a.comidaPendiente = r.pendienteComida;
        a.envioPendiente = r.pendienteEnvio;
        a.puntosEnvioPendientes = r.envioPorPuntos;
        a.soloComida = _estado->cobroSoloComida();
        a.costoEnvio = _estado->costoEnvio();
        a.montoRecibido = recVal;
        a.totalBase = totalBase;
        _aviso->actualizar(a);
    }

    const bool conPuntos = _estado->muestraPuntos();
    _puntos->setVisible(conPuntos);
    if (conPuntos) {
        _puntos->actualizar(_estado->puntosCliente(), _estado->puntosCliente() * _estado->valorPunto(),
                            _estado->puntosCanjeados(), _estado->descuentoPuntos());
    }
    const auto& fuentes = _estado->contexto().fuentes;
    _switches->actualizar(_estado->imprimirTicket(), _estado->aplicarIva(), p.ivaMonto(),
                          fuentes.hostImpresionApagado ? fuentes.hostImpresionApagado() : std::nullopt);

    _cta->actualizar(_estado->ocupado(), p.puedeConfirmar(), p.esAbonoParcial(), metodo, recVal, p.cambio(), totalBase,
                     _estado->cobroSoloComida());
    _atras->setEnabled(!_estado->procesando());
}

void CobroScreen::atras() {
    if (_estado->procesando() || _cerrada) {
        return;
    }
    cerrar();
}

void CobroScreen::cerrar() {
    if (_cerrada) {
        return;
    }
    _cerrada = true;
    _estado->marcarCerrada();
    if (PageStack* pila = PageStack::of(this); pila != nullptr && pila->top() == this) {
        pila->pop();
    } else {
        close();
    }
}

void CobroScreen::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Busy: the page stays; the stack must not pop it either.
        atras();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void CobroScreen::mousePressEvent(QMouseEvent* event) {
    // A tap on empty space takes the keyboard focus off the cash field.
    setFocus(Qt::MouseFocusReason);
    QWidget::mousePressEvent(event);
}

} // namespace korvel::ui
