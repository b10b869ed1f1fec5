/*
 * Builds the staff screen: a header with action buttons above a set of tabs whose pages are
 * created on first display. construirPestanas lays out empty holders from a list of ids, and
 * construirPaginaSiFalta fills a holder when its tab is shown, asking crearPagina for the widget.
 * Positions in _ids and in _tabs must match, since a page is looked up by tab index. Changes of
 * operator or profile arrive at alCambiarSesion, which rebuilds the tabs when the administrator
 * flag flips.
 */
#include "app/presentation/screens/empleados/empleados_screen.h"

#include "app/core/theme/material_icon.h"
#include "app/core/theme/theme_roles.h"
#include "app/core/theme/theme_sheet.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_reloj_checador.h"
#include "app/presentation/screens/empleados/asistencias/widgets/indicador_lector_biometrico.h"
#include "app/presentation/screens/empleados/widgets/plantilla_empleados_tab.h"
#include "app/presentation/widgets/centered_message_screen.h"
#include "app/presentation/widgets/haptics.h"
#include "app/presentation/widgets/page_stack.h"

#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Name of the dynamic property that marks a holder whose page has been built.
constexpr const char* kCargada = "paginaCargada";

QWidget* pestanaPendiente(const QString& id, const QString& titulo) {
    // Created without a parent; the holder's layout takes ownership when the page is added.
    auto* w = new CenteredMessageScreen(CenteredMessageScreen::Icon::info, titulo,
                                        QStringLiteral("Esta sección estará disponible en una próxima versión."));
    w->setObjectName(QStringLiteral("pestanaPendiente_%1").arg(id));
    return w;
}

} // namespace

EmpleadosScreen::EmpleadosScreen(EmpleadosScreenServicios servicios, QWidget* parent)
    : QWidget(parent), _s(std::move(servicios)) {
    setObjectName(QStringLiteral("EmpleadosScreen"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(theme::hoja("#EmpleadosScreen { background: @fondoPagina; }"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(0);
    auto* cabecera = new PageHeader(QStringLiteral("Empleados"), this);
    // Must come before construirPestanas, which sets the visibility of the _vincular button made
    // here.
    construirAcciones(cabecera);
    col->addWidget(cabecera);
    // A search left behind by an earlier visit would hide staff behind an empty field.
    if (_s.empleados) {
        _s.empleados->setQueryBusqueda(QString());
    }

    _tabs = new QTabWidget(this);
    _tabs->setObjectName(QStringLiteral("tabsEmpleados"));
    _tabs->setDocumentMode(true);
    _tabs->tabBar()->setExpanding(false);
    _tabs->tabBar()->setDrawBase(false);
    _tabs->setStyleSheet(
        theme::hoja("QTabWidget::pane { border: none; }"
                    "QTabBar { background: @superficie; }"
                    "QTabBar::tab { background: transparent; color: @textoSecundario; border: none; "
                    "border-bottom: 2px solid transparent; padding: 10px 16px; font-weight: 600; }"
                    "QTabBar::tab:selected { color: @primario; border-bottom: 2px solid @primario; }"));
    col->addWidget(_tabs, 1);
    connect(_tabs, &QTabWidget::currentChanged, this, &EmpleadosScreen::construirPaginaSiFalta);

    // Set before the first build, because the tab list depends on it; alCambiarSesion later
    // compares against this value.
    _esAdministrador = calcularAdministrador();
    construirPestanas(0);
    if (_s.activo) {
        connect(_s.activo.get(), &ActiveEmpleadoProvider::changed, this, &EmpleadosScreen::alCambiarSesion);
    }
    if (_s.perfil) {
        connect(_s.perfil.get(), &ProfileProvider::changed, this, &EmpleadosScreen::alCambiarSesion);
    }
}

void EmpleadosScreen::construirAcciones(QWidget* cabecera) {
    const auto accion = [cabecera](core::MaterialIcon icono, const QString& nombre, const QString& tooltip) {
        auto* b = new QToolButton(cabecera);
        b->setObjectName(nombre);
        b->setToolTip(tooltip);
        b->setAutoRaise(true);
        b->setMinimumSize(44, 44);
        b->setIcon(icono.icon(22, theme::color(theme::Rol::primario)));
        cabecera->layout()->addWidget(b);
        return b;
    };
    if (_s.lector) {
        // Shown as an icon alone, and left out of the header when there is no reader service.
        cabecera->layout()->addWidget(new IndicadorLectorBiometrico(_s.lector, true, cabecera));
    }
    auto* reloj =
        accion("fingerprint", QStringLiteral("relojChecador"), QStringLiteral("Reloj Checador (Huella / QR / PIN)"));
    connect(reloj, &QToolButton::clicked, this, [this] {
        Haptics::light();
        // The business is read at the click, not when the button is made, so a later switch of
        // business is picked up.
        const QString negocio = idNegocio();
        if (!negocio.isEmpty() && _s.asistencias) {
            (void)_s.asistencias->cargarAsistencias(negocio);
        }
        // The clock opens whether or not a business is known; the attendance load above is skipped
        // when the id is empty.
        ModalRelojChecador::mostrar(this, {_s.asistencias, _s.empleados, _s.lector, {}}, negocio);
    });
    auto* refrescar = accion("refresh", QStringLiteral("actualizarEmpleados"), QStringLiteral("Actualizar"));
    connect(refrescar, &QToolButton::clicked, this, [this] {
        Haptics::light();
        const QString negocio = idNegocio();
        if (negocio.isEmpty()) {
            return;
        }
        if (_s.empleados) {
            (void)_s.empleados->forzarRecarga(negocio);
        }
        if (_s.asistencias) {
            (void)_s.asistencias->cargarAsistencias(negocio);
        }
    });
    _vincular = accion("qr_code", QStringLiteral("vincularDispositivo"), QStringLiteral("Vincular Dispositivo"));
    connect(_vincular, &QToolButton::clicked, this, [this] {
        Haptics::light();
        // The opener is looked up again at the click, so nothing happens if it is no longer
        // registered.
        if (const auto abrir = abridorVinculacion()) {
            abrir(this);
        }
    });
}

void EmpleadosScreen::abrirFormulario(const std::optional<domain::Empleado>& empleado) {
    EmpleadoFormSheet::open(this, _s.formulario, empleado);
}

QString EmpleadosScreen::idNegocio() const {
    if (!_s.perfil) {
        return {};
    }
    // An active id that is present but empty counts as none, and the profile's own id is tried
    // next.
    if (const auto activo = _s.perfil->idNegocioActivo(); activo && !activo->isEmpty()) {
        return *activo;
    }
    const auto& perfil = _s.perfil->profile();
    return perfil && perfil->idNegocio ? *perfil->idNegocio : QString();
}

bool EmpleadosScreen::calcularAdministrador() const {
    std::optional<domain::UserRole> rol;
    // The active operator takes precedence over the profile: with an operator of another role at
    // work, the result is false even if the profile is an administrator.
    if (_s.activo && _s.activo->empleadoActivo()) {
        rol = _s.activo->empleadoActivo()->rol;
    } else if (_s.perfil && _s.perfil->profile()) {
        rol = _s.perfil->profile()->rol;
    }
    // With neither operator nor profile, rol stays empty; an empty optional equals no role, so the
    // answer is false.
    return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
}

void EmpleadosScreen::alCambiarSesion() {
    const bool admin = calcularAdministrador();
    // The providers can signal changes that leave the flag alone. Returning here keeps the built
    // pages and whatever the user has typed in them.
    if (admin == _esAdministrador) {
        return;
    }
    _esAdministrador = admin;
    construirPestanas(_tabs->currentIndex());
}

// Rebuilds the whole tab set and keeps the numeric position, not the tab. Losing the administrator
// flag shrinks three tabs to two: position 1 stays 1 and moves from attendance to payroll, while
// position 2 no longer exists and falls back to 0.
void EmpleadosScreen::construirPestanas(int posicion) {
    QStringList ids;
    if (_esAdministrador) {
        ids << QString::fromLatin1(kPestanaPlantilla);
    }
    ids << pestana_empleados::asistencias << pestana_empleados::nominas;
    // The same position stays selected when it still exists; "Plantilla" comes and goes at the front.
    const int elegida = posicion >= 0 && posicion < ids.size() ? posicion : 0;
    // Removing and adding tabs would emit currentChanged and build pages while _ids and the tabs
    // disagree. With the signal held back, the selected page has to be built by hand at the end.
    const QSignalBlocker bloqueo(_tabs);
    while (_tabs->count() > 0) {
        QWidget* vieja = _tabs->widget(0);
        _tabs->removeTab(0);
        // removeTab does not delete the page, so it is released here, and later rather than at
        // once because the change may have started inside it.
        vieja->deleteLater();
    }
    _ids = ids;
    _vincular->setVisible(_esAdministrador && static_cast<bool>(abridorVinculacion()));
    for (const QString& id : _ids) {
        QString titulo;
        if (id == QLatin1String(kPestanaPlantilla)) {
            titulo = QStringLiteral("Plantilla");
        } else if (const auto registrada = pestanaEmpleadosRegistrada(id)) {
            // A registered tab brings its own title; the two fixed titles serve while the feature
            // has not registered one.
            titulo = registrada->titulo;
        } else {
            titulo = id == pestana_empleados::asistencias ? QStringLiteral("Asistencias") : QStringLiteral("Nóminas");
        }
        // An empty holder; the page itself is built the first time the tab shows.
        auto* contenedor = new QWidget;
        contenedor->setObjectName(QStringLiteral("pestana_%1").arg(id));
        auto* capa = new QVBoxLayout(contenedor);
        capa->setContentsMargins(0, 0, 0, 0);
        _tabs->addTab(contenedor, titulo);
    }
    _tabs->setCurrentIndex(elegida);
    construirPaginaSiFalta(elegida);
}

void EmpleadosScreen::construirPaginaSiFalta(int indice) {
    QWidget* contenedor = _tabs->widget(indice);
    // An index of -1, sent when no tab is left, yields no widget and ends here.
    if (!contenedor || contenedor->property(kCargada).toBool()) {
        return;
    }
    // Marked before the page is created, so a repeated call during construction does not add a
    // second page.
    contenedor->setProperty(kCargada, true);
    contenedor->layout()->addWidget(crearPagina(_ids.at(indice), _tabs->tabText(indice)));
}

QWidget* EmpleadosScreen::crearPagina(const QString& id, const QString& titulo) {
    if (id == QLatin1String(kPestanaPlantilla)) {
        PlantillaEmpleadosTab::Servicios s{_s.empleados, _s.activo, _s.printers, _s.cortes,
                                           [this](const std::optional<domain::Empleado>& e) { abrirFormulario(e); }};
        if (!_s.empleados) {
            return pestanaPendiente(id, titulo);
        }
        return new PlantillaEmpleadosTab(std::move(s), idNegocio());
    }
    if (const auto registrada = pestanaEmpleadosRegistrada(id)) {
        // A factory may return null; the placeholder below then fills the tab.
        if (QWidget* pagina = registrada->fabrica(ContextoPestanaEmpleados{idNegocio(), _esAdministrador})) {
            return pagina;
        }
    }
    return pestanaPendiente(id, titulo);
}

} // namespace korvel::ui
