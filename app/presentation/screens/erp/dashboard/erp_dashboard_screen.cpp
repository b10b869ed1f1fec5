/*
 * Assembles the console's home page and connects its parts to the shared ledger provider. The
 * chips, the date bar, the group title and both tabs are given the same provider, and its changed
 * signal makes both tabs rebuild. Loading is separate from building: the first show queues
 * iniciar, which asks for the data of the current business. Taps on a category, an entry or the
 * add button end in abrirCategoria or abrirTransaccion, which hand the request on together with
 * the screen registry.
 */
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "app/presentation/screens/erp/grupos/selector_grupo.h"
#include "app/presentation/screens/erp/widgets/chips_periodo_erp.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/screens/erp/widgets/erp_fecha_sub_bar.h"
#include "app/presentation/screens/erp/widgets/modal_exportar_reporte_erp.h"
#include "app/presentation/widgets/page_stack.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

// From the first width on, the body is capped at the second and centred. A window of 749 is filled
// completely; at 750 the body drops to 720, and at 1000 it leaves 140 on each side.
constexpr int kAnchoCentrado = 750;
constexpr int kAnchoMaximo = 720;

} // namespace

ErpDashboardScreen::ErpDashboardScreen(const ConsolaErpServicios& servicios, QWidget* parent)
    : QWidget(parent), _servicios(servicios) {
    setObjectName(QStringLiteral("ErpDashboardScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaConsola(this);
    setStyleSheet(styleSheet() +
                  theme::hoja("#ErpDashboardScreen { background: @fondoCajon; }"
                              "#barraDashboard { background: @panelOscuro; }"
                              "QPushButton[erp=\"pestana\"] { background: transparent; color: @textoTenue; border: "
                              "none; border-bottom: 3px solid transparent; padding: 12px 8px; font-weight: bold; }"
                              "QPushButton[erp=\"pestana\"][seleccionado=\"true\"] { color: @textoInverso; "
                              "border-bottom: 3px solid @primarioClaro; }"
                              "QToolButton#anadirTransaccion { background: @primarioClaro; border-radius: 28px; }"
                              "QToolButton#anadirTransaccion:hover { background: @info; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    auto* barra = new QWidget;
    barra->setObjectName(QStringLiteral("barraDashboard"));
    barra->setAttribute(Qt::WA_StyledBackground, true);
    auto* bcol = new QVBoxLayout(barra);
    bcol->setContentsMargins(8, 6, 8, 0);
    bcol->setSpacing(2);
    auto* fila = new QHBoxLayout;
    fila->setSpacing(6);
    _menu = botonIconoConsola("menu", QStringLiteral("menuErp"), QStringLiteral("Menú ERP"), 44);
    connect(_menu, &QToolButton::clicked, this, [this] { abrirDrawerConsola(this); });
    fila->addWidget(_menu);
    _titulo = new ErpGroupSelectorTitle(_servicios.erp.get());
    fila->addWidget(_titulo, 1, Qt::AlignLeft);
    _informes =
        botonIconoConsola("assessment", QStringLiteral("informesReportes"), QStringLiteral("Informes y Reportes"), 44);
    connect(_informes, &QToolButton::clicked, this, [this] { ModalExportarReporteErp::show(this); });
    fila->addWidget(_informes);
    _volverPos = botonIconoConsola("point_of_sale", QStringLiteral("volverPos"),
                                   QStringLiteral("Volver al Punto de Venta (POS)"), 44);
    connect(_volverPos, &QToolButton::clicked, this, [this] {
        // Outside a console of() gives null, and the click then does nothing.
        if (auto* consola = ConsolaErpScreen::of(this)) {
            consola->volverAlPuntoDeVenta();
        }
    });
    fila->addWidget(_volverPos);
    bcol->addLayout(fila);
    auto* pestanas = new QHBoxLayout;
    pestanas->setSpacing(0);
    const std::array<QString, 2> nombres = {QStringLiteral("GASTOS"), QStringLiteral("INGRESOS")};
    for (int i = 0; i < 2; ++i) {
        auto* b = new QPushButton(nombres[static_cast<std::size_t>(i)]);
        b->setObjectName(QStringLiteral("pestana") + nombres[static_cast<std::size_t>(i)]);
        b->setProperty("erp", QStringLiteral("pestana"));
        b->setCursor(Qt::PointingHandCursor);
        connect(b, &QPushButton::clicked, this, [this, i] { setPestana(i); });
        pestanas->addWidget(b, 1);
        _botonesPestana[static_cast<std::size_t>(i)] = b;
    }
    bcol->addLayout(pestanas);
    col->addWidget(barra);

    auto* centro = new QHBoxLayout;
    centro->setContentsMargins(0, 0, 0, 0);
    centro->addStretch(0);
    _cuerpo = new QWidget;
    _cuerpo->setObjectName(QStringLiteral("cuerpoDashboard"));
    auto* ccol = new QVBoxLayout(_cuerpo);
    ccol->setContentsMargins(0, 10, 0, 0);
    ccol->setSpacing(8);
    _chips = new ChipsPeriodoErp(_servicios.erp.get(), false);
    ccol->addWidget(_chips);
    _fechas = new ErpFechaSubBar(_servicios.erp.get());
    ccol->addWidget(_fechas);
    _paginas = new QStackedWidget;
    // Index 0 is expenses and 1 is income. The button names above, setPestana and aperturaNueva
    // rely on the same order, so a change here must be made in all of them.
    for (int i = 0; i < 2; ++i) {
        auto* contenido =
            new DashboardTabContent(i == 0 ? QStringLiteral("gasto") : QStringLiteral("ingreso"), _servicios.erp.get());
        connect(contenido, &DashboardTabContent::categoriaTocada, this, &ErpDashboardScreen::abrirCategoria);
        // Opens the entry with its own kind and group rather than those of the visible tab and the
        // active context, which aperturaNueva uses.
        connect(contenido, &DashboardTabContent::transaccionTocada, this, [this](const domain::ErpTransaccion& t) {
            abrirTransaccion({t, t.tipo, t.idGrupo, {}});
        });
        _paginas->addWidget(contenido);
        _contenidos[static_cast<std::size_t>(i)] = contenido;
    }
    ccol->addWidget(_paginas, 1);
    centro->addWidget(_cuerpo, 1);
    centro->addStretch(0);
    col->addLayout(centro, 1);

    // Belongs to no layout: it floats over the page and resizeEvent places it. Being created after
    // the body, it is stacked above it and receives the clicks in its area.
    _anadir = new QToolButton(this);
    _anadir->setObjectName(QStringLiteral("anadirTransaccion"));
    _anadir->setToolTip(QStringLiteral("Añadir Transacción"));
    _anadir->setIcon(core::MaterialIcon("add").icon(28, theme::color(Rol::textoInverso)));
    _anadir->setIconSize(QSize(28, 28));
    _anadir->setFixedSize(56, 56);
    _anadir->setCursor(Qt::PointingHandCursor);
    connect(_anadir, &QToolButton::clicked, this, [this] { abrirTransaccion(aperturaNueva()); });

    // The tabs have already filled themselves in their constructors, so only later changes need
    // this connection.
    if (_servicios.erp) {
        connect(_servicios.erp.get(), &ErpProvider::changed, this, &ErpDashboardScreen::refrescar);
    }
    setPestana(0);
}

// Queues the first load once; later shows return early. The flag is set before the timer fires, so
// a quick second show can't queue another load. The zero delay lets the current event finish
// first, and the QPointer covers a screen destroyed in the meantime.
void ErpDashboardScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_iniciado) {
        return;
    }
    _iniciado = true;
    QTimer::singleShot(0, this, [yo = QPointer<ErpDashboardScreen>(this)] {
        if (yo && yo->isVisible()) {
            yo->iniciar();
        }
    });
}

// With no business id nothing is requested, since each load below needs one. Each service is
// optional and is skipped when null.
void ErpDashboardScreen::iniciar() {
    const QString idNegocio = _servicios.sesion.idNegocio();
    if (idNegocio.isEmpty()) {
        return;
    }
    if (_servicios.erp) {
        _servicios.erp->cargarDatos(idNegocio);
    }
    if (_servicios.configuracion) {
        _servicios.configuracion->cargarConfiguracion(idNegocio);
    }
    if (_servicios.registro) {
        for (const auto& carga : _servicios.registro->cargasIniciales()) {
            // An empty entry in the list is skipped, not called.
            if (carga) {
                carga(idNegocio);
            }
        }
    }
}

// Rebuilds the hidden tab too, so setPestana can just switch the page without refreshing anything.
void ErpDashboardScreen::refrescar() {
    for (auto* contenido : _contenidos) {
        contenido->refrescar();
    }
}

void ErpDashboardScreen::tocarChip(int indice) {
    _chips->tocar(indice);
}

int ErpDashboardScreen::chipSeleccionado() const {
    return _chips->seleccionado();
}

QPushButton* ErpDashboardScreen::chip(int indice) const {
    return _chips->chip(indice);
}

// Any index other than 1 selects GASTOS, so -1 or 7 gives 0 and _pestana stays a valid index for
// both arrays. The property set on the buttons is the one the sheet's seleccionado rule matches.
void ErpDashboardScreen::setPestana(int indice) {
    _pestana = indice == 1 ? 1 : 0;
    _paginas->setCurrentIndex(_pestana);
    for (int i = 0; i < 2; ++i) {
        ponerPropiedadHoja(_botonesPestana[static_cast<std::size_t>(i)], "seleccionado", i == _pestana);
    }
}

// The kind follows the visible tab and the group follows the provider's selection. In the
// consolidated view no group is selected, so the entry opens without one.
AperturaTransaccion ErpDashboardScreen::aperturaNueva() const {
    AperturaTransaccion a;
    a.tipo = _pestana == 1 ? QStringLiteral("ingreso") : QStringLiteral("gasto");
    if (_servicios.erp) {
        a.idGrupo = _servicios.erp->estado().idGrupo();
    }
    return a;
}

void ErpDashboardScreen::abrirTransaccion(const AperturaTransaccion& apertura) {
    abrirFormularioTransaccion(this, _servicios.registro.get(), apertura);
}

void ErpDashboardScreen::abrirCategoria(const domain::ErpCategoria& categoria) {
    abrirDetalleCategoria(this, _servicios.registro.get(), categoria);
}

void ErpDashboardScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // QWIDGETSIZE_MAX lifts the cap again when the window becomes narrow; without it the limit of
    // an earlier wide layout would remain.
    _cuerpo->setMaximumWidth(width() >= kAnchoCentrado ? kAnchoMaximo : QWIDGETSIZE_MAX);
    colocarBotonFlotante(_anadir);
}

} // namespace korvel::ui::erp
