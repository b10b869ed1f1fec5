/*
 * Builds the settings screen as a bar over a two-page stack, a wait page and a scrolling list of
 * sections, and drives both from the configuration provider. Loading goes one way: the first show,
 * the reload button and the pull all end in recargar, which asks the provider to load. The
 * provider's changed signal then runs refrescar, which sets the button, the bar's spinner and the
 * visible page from the provider's state. The sections receive the same services as the screen.
 */
#include "app/presentation/screens/erp/ajustes/erp_ajustes_screen.h"

#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/screens/erp/ajustes/kit_ajustes_erp.h"
#include "app/presentation/screens/erp/ajustes/seccion_alertas_notificaciones.h"
#include "app/presentation/screens/erp/ajustes/seccion_preferencias_contables.h"
#include "app/presentation/screens/erp/ajustes/seccion_prorrateo_predeterminado.h"
#include "app/presentation/screens/erp/ajustes/seccion_seguridad_pin.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/widgets/consola_kit.h"
#include "app/presentation/widgets/rueda_carga.h"
#include "app/presentation/widgets/tirar_para_recargar.h"

#include <QHBoxLayout>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace korvel::ui::erp {

using theme::Rol;

namespace {

constexpr int kAnchoCentrado = 750;
constexpr int kAnchoMaximo = 720;

// The list's column: at most 720 wide from a 750 px window, the full width below.
class ColumnaAjustes : public QWidget {
public:
    explicit ColumnaAjustes(QWidget* contenido) : _contenido(contenido) {
        auto* h = new QHBoxLayout(this);
        h->setContentsMargins(kMargen, 16, kMargen, 24);
        h->addWidget(contenido, 0, Qt::AlignHCenter);
    }

protected:
    // The window's width picks the mode, but the column's own width sets the room. In a window of
    // 750 or more, a column 1000 wide leaves 968 inside the margins, cut to 720; one 750 wide
    // leaves 718 and uses it all.
    void resizeEvent(QResizeEvent* event) override {
        QWidget::resizeEvent(event);
        const int disponible = std::max(0, width() - 2 * kMargen);
        _contenido->setFixedWidth(window()->width() >= kAnchoCentrado ? std::min(kAnchoMaximo, disponible)
                                                                      : disponible);
    }

private:
    static constexpr int kMargen = 16;
    QWidget* _contenido;
};

} // namespace

ErpAjustesScreen::ErpAjustesScreen(ServiciosAjustesErp servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("ErpAjustesScreen"));
    // A QWidget subclass needs this attribute to paint the background its style sheet gives it.
    setAttribute(Qt::WA_StyledBackground, true);
    aplicarHojaAjustes(this);
    // setStyleSheet replaces the whole sheet, so the shared rules are read back and extended.
    setStyleSheet(styleSheet() + theme::hoja("#ErpAjustesScreen { background: @fondoCajon; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);

    QWidget* barra = barraPantallaConsola(QStringLiteral("Ajustes del ERP"));
    // The cast is unchecked: the bar must come with a QHBoxLayout.
    auto* filaBarra = static_cast<QHBoxLayout*>(barra->layout());
    _ruedaBarra = new RuedaCarga(theme::color(Rol::textoInverso), 18);
    _ruedaBarra->setObjectName(QStringLiteral("cargandoConfiguracion"));
    filaBarra->addWidget(_ruedaBarra);
    _recargar = botonIconoConsola("refresh", QStringLiteral("recargarConfiguracion"),
                                  QStringLiteral("Recargar configuración"), 44);
    connect(_recargar, &QToolButton::clicked, this, &ErpAjustesScreen::recargar);
    filaBarra->addWidget(_recargar);
    col->addWidget(barra);

    // refrescar picks pages by index, so the wait page must be added first (0) and the list second
    // (1).
    _cuerpo = new QStackedWidget;
    auto* espera = new QWidget;
    auto* ev = new QVBoxLayout(espera);
    ev->addStretch(1);
    auto* rueda = new RuedaCarga(theme::color(Rol::primarioClaro), 36);
    rueda->setObjectName(QStringLiteral("cargandoAjustes"));
    ev->addWidget(rueda, 0, Qt::AlignHCenter);
    ev->addStretch(1);
    _cuerpo->addWidget(espera);

    auto* secciones = new QWidget;
    auto* sv = new QVBoxLayout(secciones);
    sv->setContentsMargins(0, 0, 0, 0);
    sv->setSpacing(16);
    sv->addWidget(new SeccionSeguridadPin(_s));
    sv->addWidget(new SeccionPreferenciasContables(_s));
    // Kept in a member because recargar speaks to this section directly when there is no business
    // to load.
    _prorrateo = new SeccionProrrateoPredeterminado(_s);
    sv->addWidget(_prorrateo);
    sv->addWidget(new SeccionAlertasNotificaciones(_s));
    sv->addStretch(1);
    _lista = new QScrollArea;
    _lista->setObjectName(QStringLiteral("listaAjustes"));
    // Makes the column follow the viewport's width, which is what triggers its resizeEvent.
    _lista->setWidgetResizable(true);
    _lista->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _lista->setFrameShape(QFrame::NoFrame);
    _lista->setWidget(new ColumnaAjustes(secciones));
    // Must follow setWidget, which turns the widget's autoFillBackground on.
    _lista->widget()->setAutoFillBackground(false);
    _lista->viewport()->setAutoFillBackground(false);
    new TirarParaRecargar(_lista, [this] { recargar(); });
    _cuerpo->addWidget(_lista);
    col->addWidget(_cuerpo, 1);

    connect(_s.configuracion.get(), &ErpConfiguracionProvider::changed, this, &ErpAjustesScreen::refrescar);
    // Sets the first state by hand, since changed only reports later ones.
    refrescar();
}

void ErpAjustesScreen::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Only the first show loads; hiding and showing the screen again keeps what is there. The flag
    // is set before the timer fires, so a quick second show queues no second load.
    if (!_cargado) {
        _cargado = true;
        // After the first frame, as the screen's load always is.
        QTimer::singleShot(0, this, &ErpAjustesScreen::recargar);
    }
}

void ErpAjustesScreen::recargar() {
    // The signed-in profile's own business, whatever branch is active.
    const auto perfil = _s.sesion.perfil ? _s.sesion.perfil() : std::nullopt;
    // A request made during a load is dropped, not queued.
    if (_s.configuracion->isLoading()) {
        return;
    }
    // With no profile or business id the provider is not called; the split section is told that no
    // load is coming.
    if (!perfil || !perfil->idNegocio || perfil->idNegocio->isEmpty()) {
        _prorrateo->sinCarga();
        return;
    }
    _s.configuracion->cargarConfiguracion(*perfil->idNegocio);
}

void ErpAjustesScreen::refrescar() {
    const bool cargando = _s.configuracion->isLoading();
    _recargar->setEnabled(!cargando);
    _ruedaBarra->setVisible(cargando);
    // The wait page shows only while loading with no configuration held. A reload keeps the
    // current list in view, and a load that ends without a configuration shows the list too.
    _cuerpo->setCurrentIndex(cargando && !_s.configuracion->configuracion() ? 0 : 1);
}

} // namespace korvel::ui::erp
