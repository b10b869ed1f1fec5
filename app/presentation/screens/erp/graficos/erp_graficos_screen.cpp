/*
 * Lays out the charts screen and keeps it in step with the ledger provider. Loading and drawing
 * are separate paths: sincronizarDatos only asks the provider to load, and the provider's changed
 * signal runs construir, which feeds the charts state and then has the cards take up the new
 * figures. The constructor creates the widgets before its first call to construir, because that
 * method uses the button, the spinner and the cards without checking them for null. Without a
 * ledger provider the layout still stands, but nothing is fed to the cards.
 */
#include "app/presentation/screens/erp/graficos/erp_graficos_screen.h"

#include "app/core/theme/app_theme.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_graficos_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/graficos/estilo_graficos.h"
#include "app/presentation/screens/erp/graficos/grafica_comparativa_grupos.h"
#include "app/presentation/screens/erp/graficos/grafica_metodos_pago.h"
#include "app/presentation/screens/erp/graficos/grafica_tendencia_flujo.h"
#include "app/presentation/screens/erp/graficos/graficos_kpi_summary.h"
#include "app/presentation/screens/erp/grupos/selector_grupo.h"
#include "app/presentation/screens/erp/widgets/chips_periodo_erp.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_fecha_sub_bar.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/tirar_para_recargar.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {
// Width of the whole screen from which the body is capped: at 749 the body may fill the width, at
// 750 it stops at kAnchoMaximo.
constexpr int kAnchoCentrado = 750;
constexpr int kAnchoMaximo = 720;
constexpr int kLadoBoton = 44;
constexpr int kLadoRueda = 20;
} // namespace

ErpGraficosScreen::ErpGraficosScreen(const ConsolaErpServicios& servicios,
                                     std::shared_ptr<ErpGraficosProvider> graficos, QWidget* parent)
    : QWidget(parent), _servicios(servicios), _graficos(std::move(graficos)) {
    setObjectName(QStringLiteral("ErpGraficosScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaGraficos(this);
    // setStyleSheet replaces the whole sheet, so the rules that aplicarHojaGraficos has just set
    // are read back and put in front of the screen's own.
    setStyleSheet(styleSheet() +
                  theme::hoja("#ErpGraficosScreen { background: @fondoCajon; }"
                              "#barraGraficos { background: @panelOscuro; }"
                              "QScrollArea { background: transparent; border: none; }"
                              "#cuerpoGraficos { background: transparent; }") +
                  core::AppTheme::scrollBarStyleSheet(true));
    ErpProvider* erp = _servicios.erp.get();
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraGraficos"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* fila = new QHBoxLayout(barra);
    fila->setContentsMargins(8, 6, 8, 6);
    fila->setSpacing(6);
    _menu = botonIconoConsola("menu", QStringLiteral("menuErp"), QStringLiteral("Menú ERP"), kLadoBoton);
    connect(_menu, &QToolButton::clicked, this, [this] { abrirDrawerConsola(this); });
    fila->addWidget(_menu);
    fila->addStretch(1);
    _titulo = new ErpGroupSelectorTitle(erp);
    fila->addWidget(_titulo);
    fila->addStretch(1);
    _recargar = botonIconoConsola("refresh", QStringLiteral("recargar"), QStringLiteral("Recargar"), kLadoBoton);
    connect(_recargar, &QToolButton::clicked, this, [this] { sincronizarDatos(true); });
    // The spinner is a child of the button and in no layout, so it is placed by hand: (44 - 20) /
    // 2 = 12 pixels from the left and the top centres it.
    _rueda = new RuedaCarga(theme::color(Rol::textoInverso), kLadoRueda, _recargar);
    _rueda->move((kLadoBoton - kLadoRueda) / 2, (kLadoBoton - kLadoRueda) / 2);
    _rueda->hide();
    fila->addWidget(_recargar);
    col->addWidget(barra);

    _area = new QScrollArea;
    _area->setObjectName(QStringLiteral("areaGraficos"));
    _area->setWidgetResizable(true);
    _area->setFrameShape(QFrame::NoFrame);
    _area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _area->viewport()->setAutoFillBackground(false);
    auto* marco = new QWidget;
    marco->setObjectName(QStringLiteral("cuerpoGraficos"));
    auto* centro = new QHBoxLayout(marco);
    centro->setContentsMargins(0, 0, 0, 0);
    _cuerpo = new QWidget;
    auto* ccol = new QVBoxLayout(_cuerpo);
    ccol->setContentsMargins(0, 12, 0, 24);
    ccol->setSpacing(12);
    _chips = new ChipsPeriodoErp(erp, true);
    ccol->addWidget(_chips);
    _fechas = new ErpFechaSubBar(erp);
    ccol->addWidget(_fechas);
    // This layout belongs to no widget until addLayout below, so the cards put in it have no
    // parent until then. A card that shows itself in this interval would open as a window, which
    // mostrarTarjeta prevents.
    auto* tarjetas = new QVBoxLayout;
    tarjetas->setContentsMargins(16, 0, 16, 0);
    tarjetas->setSpacing(12);
    _resumen = new GraficosKpiSummary(_graficos.get());
    tarjetas->addWidget(_resumen);
    _tendencia = new GraficaTendenciaFlujo;
    tarjetas->addWidget(_tendencia);
    _comparativa = new GraficaComparativaGrupos(_graficos.get(), erp);
    tarjetas->addWidget(_comparativa);
    _metodos = new GraficaMetodosPago(_graficos.get());
    tarjetas->addWidget(_metodos);
    ccol->addLayout(tarjetas);
    ccol->addStretch(1);
    // The body has the only stretch factor, so it takes the width first; once it reaches its
    // maximum the two spacers share the rest and centre it. A frame 750 wide leaves 30, 15 on each
    // side.
    centro->addStretch(0);
    centro->addWidget(_cuerpo, 1);
    centro->addStretch(0);
    _area->setWidget(marco);
    col->addWidget(_area, 1);

    new TirarParaRecargar(_area, [this] { sincronizarDatos(true); });
    auto* f5 = new QShortcut(QKeySequence::Refresh, this);
    // F5 acts only while the focus is on this screen or on a widget inside it, so other screens in
    // the same window can have their own.
    f5->setContext(Qt::WidgetWithChildrenShortcut);
    connect(f5, &QShortcut::activated, this, [this] { sincronizarDatos(true); });

    if (erp != nullptr) {
        connect(erp, &ErpProvider::changed, this, &ErpGraficosScreen::construir);
    }
    // Run once by hand so that the cards show what the ledger already holds; later runs come from
    // the changed signal.
    construir();
}

ErpGraficosScreen::~ErpGraficosScreen() = default;

// Defined here because the header only declares RuedaCarga, and converting it to QWidget needs the
// full class.
QWidget* ErpGraficosScreen::ruedaRecarga() const {
    return _rueda;
}

// Starts the first load, once per screen: _iniciado is set before the load is queued, so hiding
// and showing the screen again does not queue another. The zero timer leaves the show event to
// finish first and is dropped if the screen is destroyed in the meantime.
void ErpGraficosScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_iniciado) {
        return;
    }
    _iniciado = true;
    QTimer::singleShot(0, this, [yo = QPointer<ErpGraficosScreen>(this)] {
        if (yo) {
            yo->sincronizarDatos(false);
        }
    });
}

// The buttons and gestures of this screen ignore the future, since the new data reaches the cards
// through changed. The first show passes false, and the user's own requests pass true.
QFuture<void> ErpGraficosScreen::sincronizarDatos(bool force) {
    const QString idNegocio = _servicios.sesion.idNegocio();
    if (idNegocio.isEmpty() || !_servicios.erp) {
        return QtFuture::makeReadyFuture();
    }
    return _servicios.erp->cargarDatos(idNegocio, force);
}

void ErpGraficosScreen::construir() {
    // Counted before the early return below, so it counts runs, not feeds: it is already 1 when
    // the constructor ends, even without a ledger.
    ++_construcciones;
    ErpProvider* erp = _servicios.erp.get();
    const bool cargando = erp != nullptr && erp->status() == ErpStatus::loading;
    _recargar->setEnabled(!cargando);
    _rueda->setVisible(cargando);
    const core::MaterialIcon icono("refresh");
    // The icon is taken off while loading because the spinner is drawn over the same spot of the
    // button.
    _recargar->setIcon(cargando ? QIcon() : icono.icon(22, theme::color(Rol::textoInverso)));
    if (erp == nullptr || !_graficos) {
        return;
    }
    // The feed notifies the charts state's own listeners; this screen rebuilds only on the ledger's.
    _graficos->actualizarDesdeErp(*erp);
    // The cards come after the feed because they read its result. The trend card has no pointer to
    // the charts state, so its points are handed over, while the others reread the state they were
    // given when created.
    _resumen->refrescar();
    _tendencia->setPuntos(_graficos->puntosFlujo());
    _comparativa->refrescar();
    _metodos->refrescar();
}

void ErpGraficosScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // QWIDGETSIZE_MAX lifts the cap again when the screen is narrowed after having been wide.
    _cuerpo->setMaximumWidth(width() >= kAnchoCentrado ? kAnchoMaximo : QWIDGETSIZE_MAX);
}

} // namespace korvel::ui::erp
