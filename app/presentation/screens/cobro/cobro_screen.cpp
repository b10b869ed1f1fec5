/*
 * Runs the checkout as a page: `abrir` pushes it and returns a future, the constructor builds the
 * widgets and then starts the charge, and `refrescar` redraws them from the state. Input travels
 * from widget signals into `_estado`, whose changes come back as a call to `refrescar` through the
 * controller base. The total, the cash panel, the card hint and the confirm bar are made here,
 * while the remaining sections come from `anadirSecciones`. Leaving goes through `cerrar`, whether
 * the user or the state asks for it, and takes effect once.
 */
#include "app/presentation/screens/cobro/cobro_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/screens/cobro/widgets/cobro_efectivo.h"
#include "app/presentation/screens/cobro/widgets/cobro_metodos.h"
#include "app/presentation/screens/cobro/widgets/cobro_paneles.h"
#include "app/presentation/screens/cobro/widgets/cobro_totales.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/widgets/filtro_monto.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pos/cobro_estilo.h"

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
    // A QPromise cannot be copied, so it is shared: the closing callback keeps it alive after this
    // function returns and finishes it when the page goes.
    auto promesa = std::make_shared<QPromise<void>>();
    promesa->start();
    QWidget* pagina = pila->push([entrada, ctx] { return new CobroScreen(entrada, ctx); },
                                 [promesa](const QVariant&) { promesa->finish(); });
    // Without a page there is nothing to close later, so the future is ended here; a caller
    // waiting on it would otherwise hang.
    if (pagina == nullptr) {
        promesa->finish();
    }
    return promesa->future();
}

// QWidget comes before the controller among the bases, so the page is already a working widget
// when the controller makes it the parent of the state.
CobroScreen::CobroScreen(EntradaCheckout entrada, const ContextoCobro& ctx, QWidget* parent)
    : QWidget(parent), CobroControlador(this, std::move(entrada), CobroState::Cara::telefono, ctx, kLogTag) {
    setObjectName(QStringLiteral("CobroScreen"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#CobroScreen { background: %1; }").arg(cobro::css(core::brand::pageBackground)));
    // Lets the page itself hold the focus, so Escape reaches `keyPressEvent` even when no field is
    // active.
    setFocusPolicy(Qt::StrongFocus);
    construir();
    connect(_estado, &CobroState::recibidoReemplazado, this, [this](const QString& texto) {
        // Setting a line edit's text moves its cursor to the end, even for equal text, so a field
        // that already shows the amount is left alone.
        if (_efectivo->campo()->text() != texto) {
            _efectivo->campo()->setText(texto);
        }
    });
    connect(_estado, &CobroState::cerrarSolicitado, this, &CobroScreen::cerrar);
    // Must stay last: it triggers the first `refrescar`, which uses the widgets made in
    // `construir`.
    abrirCobro();
}

CobroScreen::~CobroScreen() = default;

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
    // On a wide page the column stays centred at this width: an 800 px canvas leaves 768 inside
    // its margins, so 144 px remain free on either side. The confirm button has the same limit and
    // side margins.
    cuerpo->setMaximumWidth(kAnchoContenido);
    centrado->addWidget(cuerpo);
    auto* columna = new QVBoxLayout(cuerpo);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(14);

    _total = new CobroTotalCard(cuerpo);
    columna->addWidget(_total);
    // This call and the later one together create all seven sections. `refrescarSecciones` uses
    // their pointers unchecked, so a section left out of both would break the first refresh.
    anadirSecciones(columna, cuerpo, {Seccion::cupon, Seccion::metodos, Seccion::selectorEnvio, Seccion::credito});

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
        // Field and state are both written here, so the state has the chosen amount whether or not
        // the field reports text set by code.
        _efectivo->campo()->setText(monto);
        _efectivo->campo()->setCursorPosition(static_cast<int>(monto.size()));
        _estado->setRecibidoTexto(monto);
    });
    efectivo->addWidget(_rapidos);
    columna->addWidget(_panelEfectivo);

    _digital = new CobroDigitalPlaceholder(cuerpo);
    columna->addWidget(_digital);

    anadirSecciones(columna, cuerpo, {Seccion::aviso, Seccion::puntos, Seccion::switches});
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
        // Asks the state again at the moment of the click, since `confirmarCobro` makes no such
        // check of its own.
        if (!_estado->pricing().puedeConfirmar()) {
            return;
        }
        confirmarCobro();
    });
    filaBarra->addWidget(_cta);
    raiz->addWidget(barra);
}

void CobroScreen::refrescar() {
    // One pricing object serves the whole pass, so the total, the change and the button are worked
    // out from the same figures.
    const CobroFlowPricing p = _estado->pricing();
    const MetodoPago metodo = _estado->metodo();
    const double totalBase = p.totalBase();
    const double recVal = p.recVal();

    _total->actualizar(datosTotales(p));
    refrescarSecciones(p);
    _panelEfectivo->setVisible(metodo == MetodoPago::efectivo);
    // While another method is chosen the cash panel is only hidden; its text is not cleared and
    // shows again on return to cash. Credit hides this panel and the card hint alike.
    if (metodo == MetodoPago::efectivo) {
        _efectivo->actualizar(recVal, p.cambio());
        _rapidos->actualizar(totalBase);
    }
    const bool electronico = metodo == MetodoPago::tarjeta || metodo == MetodoPago::transferencia;
    _digital->setVisible(electronico);
    if (electronico) {
        _digital->actualizar(metodo);
    }

    _cta->actualizar(_estado->ocupado(), p.puedeConfirmar(), p.esAbonoParcial(), metodo, recVal, p.cambio(), totalBase,
                     _estado->cobroSoloComida());
    _atras->setEnabled(!_estado->procesando());
}

void CobroScreen::atras() {
    // Only the user's way out is blocked during a confirmation. The state's own close request goes
    // straight to `cerrar`, which does not look at `procesando`.
    if (_estado->procesando() || _cerrada) {
        return;
    }
    cerrar();
}

void CobroScreen::cerrar() {
    if (_cerrada) {
        return;
    }
    // Set before anything is torn down, so a second request arriving during the pop or close
    // returns at once.
    _cerrada = true;
    _estado->marcarCerrada();
    // The stack is popped only while this page is on top; otherwise `pop` would remove a different
    // page.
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
