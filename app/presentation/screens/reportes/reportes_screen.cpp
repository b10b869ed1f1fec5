/*
 * Builds the reports page: a header bar over a body that shows progress, an error with a retry
 * button, or the scrolling cards. The DashboardProvider holds the data; its changed signal runs
 * actualizar(), which picks the body page and passes the data on to the cards. colocar() arranges
 * the same four cards in one or two columns and records which in _dosColumnas, so it must run
 * before actualizar(), which gives that flag to the metrics. Loading starts at the first show and
 * again from the refresh and retry buttons.
 */
#include "app/presentation/screens/reportes/reportes_screen.h"

#include "app/core/theme/app_fonts.h"
#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/core/theme/theme_styles.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/screens/reportes/reportes_cards.h"
#include "app/presentation/widgets/barra_en_margen.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"
#include "app/presentation/widgets/pagina_cargando.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

using theme::Rol;

// The icon is drawn in the text colour at creation. It measures 22 pixels inside a 44 pixel
// button, which leaves a larger area to tap.
QToolButton* botonIcono(const QString& nombre, const core::MaterialIcon& glifo, const QString& ayuda) {
    auto* b = new QToolButton;
    b->setObjectName(nombre);
    b->setToolTip(ayuda);
    b->setIcon(glifo.icon(22, theme::color(Rol::textoPrincipal)));
    b->setIconSize(QSize(22, 22));
    b->setFixedSize(44, 44);
    b->setAutoRaise(true);
    b->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(b, theme::Estilo::botonDiscreto);
    return b;
}

} // namespace

// The provider must not be null, since the constructor connects to it and reads it. abrirReporte
// may be empty; both places that use it test it first.
ReportesScreen::ReportesScreen(std::shared_ptr<DashboardProvider> dashboard, std::function<void(QWidget*)> abrirReporte,
                               QWidget* parent)
    : QWidget(parent), _dashboard(std::move(dashboard)), _abrirReporte(std::move(abrirReporte)) {
    setObjectName(QStringLiteral("ReportesScreen"));
    // A QWidget subclass does not paint a style sheet background by itself; this attribute makes
    // Qt do it.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#ReportesScreen { background: @superficieTenue; }"));
    auto* columna = new QVBoxLayout(this);
    columna->setContentsMargins(0, 0, 0, 0);
    columna->setSpacing(0);

    auto* barra = new QFrame;
    barra->setObjectName(QStringLiteral("barraReportes"));
    theme::aplicarEstilo(barra, theme::Estilo::barraCabecera);
    auto* cabecera = new QHBoxLayout(barra);
    cabecera->setContentsMargins(8, 6, 8, 6);
    auto* atras = botonIcono(QStringLiteral("botonAtras"), "arrow_back", QStringLiteral("Atrás"));
    connect(atras, &QToolButton::clicked, this, [this] {
        Haptics::light();
        // The screen can also stand outside a page stack, in which case the back button has
        // nothing to pop.
        if (auto* pila = PageStack::of(this)) {
            pila->pop();
        }
    });
    cabecera->addWidget(atras);
    auto* titulo = new QLabel(QStringLiteral("Reportes y Métricas"));
    titulo->setObjectName(QStringLiteral("titulo"));
    titulo->setFont(core::AppFonts::font(19, core::FontWeight::bold));
    titulo->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    cabecera->addWidget(titulo, 1);
    auto* reporte = botonIcono(QStringLiteral("botonReporteProductos"), "inventory",
                               QStringLiteral("Reporte de Productos y Socios"));
    connect(reporte, &QToolButton::clicked, this, [this] {
        Haptics::medium();
        if (_abrirReporte) {
            _abrirReporte(this);
        }
    });
    cabecera->addWidget(reporte);
    auto* actualizarBoton =
        botonIcono(QStringLiteral("botonActualizarMetricas"), "refresh", QStringLiteral("Actualizar métricas"));
    connect(actualizarBoton, &QToolButton::clicked, this, [this] {
        Haptics::medium();
        recargar();
    });
    cabecera->addWidget(actualizarBoton);
    columna->addWidget(barra);

    auto* cuerpo = new QWidget;
    _cuerpo = new QStackedLayout(cuerpo);
    _cargando = crearPaginaCargando();
    _cargando->setObjectName(QStringLiteral("reportesCargando"));

    _vistaError = new QWidget;
    _vistaError->setObjectName(QStringLiteral("reportesError"));
    auto* error = new QVBoxLayout(_vistaError);
    error->setAlignment(Qt::AlignCenter);
    error->setSpacing(10);
    auto* iconoError = new QLabel;
    iconoError->setPixmap(core::MaterialIcon("error_outline").icon(48, theme::color(Rol::peligro)).pixmap(48, 48));
    error->addWidget(iconoError, 0, Qt::AlignHCenter);
    auto* tituloError = new QLabel(QStringLiteral("Error al cargar reportes"));
    tituloError->setFont(core::AppFonts::font(17, core::FontWeight::bold));
    tituloError->setStyleSheet(theme::hoja("color: @textoPrincipal;"));
    error->addWidget(tituloError, 0, Qt::AlignHCenter);
    _textoError = new QLabel;
    _textoError->setObjectName(QStringLiteral("textoError"));
    _textoError->setWordWrap(true);
    _textoError->setAlignment(Qt::AlignCenter);
    _textoError->setMaximumWidth(420);
    _textoError->setStyleSheet(theme::hoja("color: @textoSecundario;"));
    error->addWidget(_textoError, 0, Qt::AlignHCenter);
    auto* reintentar = new QPushButton(QStringLiteral("Reintentar"));
    reintentar->setObjectName(QStringLiteral("botonReintentar"));
    reintentar->setCursor(Qt::PointingHandCursor);
    theme::aplicarEstilo(reintentar, theme::Estilo::botonPrimario);
    connect(reintentar, &QPushButton::clicked, this, [this] {
        Haptics::light();
        recargar();
    });
    error->addWidget(reintentar, 0, Qt::AlignHCenter);

    _contenido = new QScrollArea;
    _contenido->setObjectName(QStringLiteral("reportesContenido"));
    // The page follows the width of the view. With the horizontal bar off, content has to fit that
    // width, and only the height scrolls.
    _contenido->setWidgetResizable(true);
    _contenido->setFrameShape(QFrame::NoFrame);
    _contenido->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* soporte = new QWidget;
    soporte->setObjectName(QStringLiteral("reportesSoporte"));
    soporte->setStyleSheet(QStringLiteral("#reportesSoporte { background: transparent; }"));
    auto* centrado = new QHBoxLayout(soporte);
    centrado->setContentsMargins(16, 16, 16, 24);
    centrado->setSizeConstraint(QLayout::SetMinimumSize); // never squeezed below its content: it scrolls
    _lienzo = new QWidget;
    _lienzo->setObjectName(QStringLiteral("reportesLienzo"));
    centrado->addStretch();
    // The canvas has stretch 100 against 0 for the spacers, so it takes all the width up to the
    // maximum set in colocar(), and only the surplus goes to the sides. With 1400 pixels free and
    // a maximum of 1100, that leaves 150 on each side.
    centrado->addWidget(_lienzo, 100);
    centrado->addStretch();
    _contenido->setWidget(soporte);
    // Receives the same four margins as centrado above; change both together.
    barraEnMargenDerecho(_contenido, centrado, QMargins(16, 16, 16, 24));
    _contenido->viewport()->setStyleSheet(QStringLiteral("background: transparent;"));

    _entrada = crearTarjetaReporteProductos([this] {
        Haptics::light();
        if (_abrirReporte) {
            _abrirReporte(this);
        }
    });
    _grafica = new ReportesChartCard(_dashboard);
    _metricas = new ReportesMetricsSection;
    _top = new ReportesTopProductsCard;
    // The cards become children of the canvas before any layout exists. That keeps them alive when
    // colocar() deletes one layout and builds the next. The casts give the list a single element
    // type, which the loop needs.
    for (QWidget* w :
         {_entrada, static_cast<QWidget*>(_grafica), static_cast<QWidget*>(_metricas), static_cast<QWidget*>(_top)}) {
        w->setParent(_lienzo);
    }

    _cuerpo->addWidget(_cargando);
    _cuerpo->addWidget(_vistaError);
    _cuerpo->addWidget(_contenido);
    columna->addWidget(cuerpo, 1);

    // With this as the receiver, Qt drops the connection when the screen is destroyed, even if
    // other owners keep the shared provider alive.
    connect(_dashboard.get(), &DashboardProvider::changed, this, &ReportesScreen::actualizar);
    // Gives the cards a first layout before there is a real width. The screen is not visible yet,
    // so _colocado stays false and the first resize places them again.
    colocar(false);
    actualizar();
}

// Starts both loads again, keeping the chosen range. A summary that is already present stays on
// screen meanwhile, because actualizar() shows the progress page only when there is none.
void ReportesScreen::recargar() {
    _dashboard->cargarResumen30Dias(true);
    _dashboard->cargarDatosGrafica(_dashboard->rangoGrafica(), true);
}

// Starts the first load, once in the screen's life; showing it again later loads nothing.
void ReportesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_primeraCarga) {
        return;
    }
    // Set before the timer is queued, so hiding and showing the screen again before it fires does
    // not queue a second load.
    _primeraCarga = true;
    // The zero delay runs the loads from the event loop, after the show event has been handled.
    // The timer is tied to the screen and does not fire if the screen is destroyed first.
    QTimer::singleShot(0, this, [this] {
        _dashboard->cargarResumen30Dias();
        _dashboard->cargarDatosGrafica(_dashboard->rangoGrafica());
    });
}

void ReportesScreen::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // Measures the whole window, not this widget, so the choice stays the same when something
    // beside the screen takes up width. A window of 749 gives one column, 750 gives two.
    const bool dos = window()->width() >= kAnchoDosColumnas;
    // Rebuilding happens only when the column count changes, or on each resize until the cards
    // have been placed once while visible.
    if (dos != _dosColumnas || !_colocado) {
        colocar(dos);
        // Needed after colocar() because the metrics grid gets its own arrangement from
        // _dosColumnas through setDatos().
        actualizar();
    }
}

void ReportesScreen::colocar(bool dosColumnas) {
    _dosColumnas = dosColumnas;
    // Once true it stays true: a call made while the screen is hidden does not count as placed,
    // but does not undo an earlier placement either.
    _colocado = isVisible() || _colocado;
    // A widget holds one layout at a time, so the old one has to go before a new one can be
    // installed. Deleting it takes its nested layouts along but leaves the cards, which belong to
    // the canvas. On the first call it is null and nothing happens.
    delete _lienzo->layout();
    _lienzo->setMaximumWidth(dosColumnas ? 1100 : 800);
    if (dosColumnas) {
        auto* fila = new QHBoxLayout(_lienzo);
        fila->setContentsMargins(0, 0, 0, 0);
        fila->setSpacing(16);
        auto* izquierda = new QVBoxLayout;
        izquierda->setSpacing(16);
        izquierda->addWidget(_entrada);
        izquierda->addWidget(_grafica);
        izquierda->addWidget(_top);
        // The stretch takes the spare height, so the cards stay at the top at their natural size.
        izquierda->addStretch();
        auto* derecha = new QVBoxLayout;
        derecha->addWidget(_metricas);
        derecha->addStretch();
        // The columns share the width 5 to 4: at the full 1100, less the 16 between them, about
        // 602 and 482 pixels.
        fila->addLayout(izquierda, 5);
        fila->addLayout(derecha, 4);
    } else {
        auto* col = new QVBoxLayout(_lienzo);
        col->setContentsMargins(0, 0, 0, 0);
        col->setSpacing(16);
        col->addWidget(_entrada);
        col->addWidget(_grafica);
        col->addWidget(_metricas);
        col->addWidget(_top);
        col->addStretch();
    }
    // The scroll area sizes its page from the new layout's minimum, not the old one's.
    _lienzo->updateGeometry();
    // Drops the sizes the outer layout has cached, so that adjustSize() below measures the new
    // arrangement.
    _contenido->widget()->layout()->invalidate();
    _contenido->widget()->adjustSize();
}

// Picks one of the three body pages from the provider's state. The first two cases return before
// touching the cards, which catch up at the next call that gets past them.
void ReportesScreen::actualizar() {
    const auto& resumen = _dashboard->resumen30Dias();
    // Progress replaces the page only while there is no summary at all, so a refresh does not
    // blank figures already shown.
    if (_dashboard->cargando30Dias() && !resumen) {
        _cuerpo->setCurrentWidget(_cargando);
        return;
    }
    // The error takes over the page only when there is nothing worth keeping: no summary, or one
    // with zero sales. A summary with sales stays visible even if the latest load failed.
    if (const auto& error = _dashboard->error30Dias(); error && (!resumen || resumen->numeroVentas == 0)) {
        _textoError->setText(*error);
        _cuerpo->setCurrentWidget(_vistaError);
        return;
    }
    // A copy, with a default summary standing in when none has arrived; that is what the cards
    // show before the first load starts.
    const domain::ResumenUltimos30Dias datos = resumen.value_or(domain::ResumenUltimos30Dias{});
    _grafica->actualizar();
    _metricas->setDatos(datos, _dosColumnas);
    _top->setProductos(datos.topProductos);
    // Comes last, so the cards are already filled when their page becomes the current one.
    _cuerpo->setCurrentWidget(_contenido);
}

} // namespace korvel::ui
