/*
 * Assembles what the employee form and the staff page need, and registers that page for
 * navigation. The form's bundle is mostly callbacks that open other dialogs (kitchen, register,
 * table, fingerprint, badge, time, dismissal) and hand their result back to the form. Providers
 * are resolved from the container while the bundle is built, whereas the business id is looked up
 * on each use. The page itself is chosen on opening: fleet administrators get the fleet view,
 * everyone else the staff screen.
 */
#include "app/presentation/startup/empleados_wiring.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/services/biometric_reader_service.h"
#include "app/core/services/service_container.h"
#include "app/core/utils/time_utils.h"
#include "app/domain/entities/hora_del_dia.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/asistencias_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/empleados/asistencias/modal_enrolar_huella_dialog.h"
#include "app/presentation/screens/empleados/asistencias/modal_gafete_qr_empleado.h"
#include "app/presentation/screens/empleados/empleados_screen.h"
#include "app/presentation/screens/empleados/flotilla/flotilla_raiz.h"
#include "app/presentation/screens/empleados/widgets/form/empleado_baja_dialog.h"
#include "app/presentation/screens/mesas/elegir_mesa_dialogo.h"
#include "app/presentation/screens/settings/cocinas/cocina_form_sheet.h"
#include "app/presentation/screens/settings/widgets/caja_form_sheet.h"
#include "app/presentation/widgets/time_picker_12h.h"

#include <QApplication>
#include <QVBoxLayout>

namespace korvel::ui {

namespace {

// Tries the active business first, then the one stored in the profile: an empty active id with a
// stored "n1" gives "n1". An empty string means no business is known, also when the provider is
// null, so callers test for empty.
QString idNegocioDe(const std::shared_ptr<ProfileProvider>& perfil) {
    if (!perfil) {
        return {};
    }
    if (const auto activo = perfil->idNegocioActivo(); activo && !activo->isEmpty()) {
        return *activo;
    }
    return perfil->profile() && perfil->profile()->idNegocio ? *perfil->profile()->idNegocio : QString();
}

ImpresorasServicios serviciosImpresorasDe(core::ServiceContainer& c) {
    ImpresorasServicios s;
    s.printers = c.get<PrintersProvider>();
    s.catalogo = c.get<CatalogoProvider>();
    s.modulos = c.get<ModulosProvider>();
    s.empleados = c.get<EmpleadosProvider>();
    s.profile = c.get<ProfileProvider>();
    s.operador = c.get<ActiveEmpleadoProvider>();
    // Only this callback holds the provider weakly; the bundle's own `printers` member is a shared
    // reference.
    std::weak_ptr<PrintersProvider> printers = s.printers;
    s.negocioDeSesion = [printers]() -> std::optional<QString> {
        const auto p = printers.lock();
        return p ? p->idNegocio() : std::nullopt;
    };
    return s;
}

} // namespace

// Builds a fresh bundle on each call, used by the staff page here and by the accounts receivable
// page. The callbacks capture shared pointers or copies, never the container, so they can outlive
// this call.
EmpleadoFormServicios serviciosFormEmpleado(core::ServiceContainer& c) {
    EmpleadoFormServicios s;
    s.empleados = c.get<EmpleadosProvider>();
    s.activo = c.get<ActiveEmpleadoProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.printers = c.get<PrintersProvider>();
    s.catalogo = c.get<CatalogoProvider>();
    // Kitchen and register sheets each capture a copy of this bundle, so they open with the same
    // providers as the form.
    const ImpresorasServicios impresoras = serviciosImpresorasDe(c);
    s.aperturas.cocina = [impresoras](QWidget* sobre, std::optional<domain::EstacionCocina> cocina,
                                      AperturasEstacionEmpleado::AlTerminarCocina alTerminar) {
        CocinaFormSheet::show(sobre, impresoras, std::move(cocina), std::move(alTerminar));
    };
    s.aperturas.caja = [impresoras](QWidget* sobre, std::optional<domain::EstacionCaja> caja,
                                    AperturasEstacionEmpleado::AlTerminarCaja alTerminar) {
        CajaFormSheet::show(sobre, impresoras, std::move(caja), std::move(alTerminar));
    };
    s.aperturas.mesa = [mesas = c.get<MesasProvider>(), perfil = s.perfil](
                           QWidget* sobre, std::function<void(std::optional<std::pair<QString, QString>>)> alElegir) {
        elegirMesaEnDialogo(
            sobre, mesas,
            [perfil]() -> std::optional<QString> {
                const QString id = idNegocioDe(perfil);
                // The table dialog expects a missing value where the helper returns an empty
                // string, so the one is turned into the other.
                return id.isEmpty() ? std::nullopt : std::optional(id);
            },
            std::move(alElegir));
    };
    auto asistencias = c.get<AsistenciasProvider>();
    auto lector = c.get<core::BiometricReaderService>();
    auto negocio = c.get<NegocioProvider>();
    auto empleados = s.empleados;
    auto perfil = s.perfil;
    s.horario.enrolarHuella = [asistencias, lector, empleados,
                               perfil](const domain::Empleado& e) -> std::optional<QString> {
        QWidget* sobre = QApplication::activeWindow();
        const auto hecho =
            ModalEnrolarHuellaDialog::mostrar(sobre, {asistencias, empleados, lector}, e, idNegocioDe(perfil));
        // A dialog closed without a result and one that reports false are treated alike: the form
        // gets nothing.
        if (!hecho.value_or(false)) {
            return std::nullopt;
        }
        // The enrolment reloaded the staff list: the form takes the template it stored.
        for (const auto& x : empleados->empleados()) {
            // The employee passed in is the state before the enrolment, so the template is looked
            // up by id in the provider's list. If the id is no longer there, the form gets
            // nothing.
            if (x.id == e.id) {
                return x.huellaTemplate;
            }
        }
        return std::nullopt;
    };
    s.horario.verGafete = [negocio, perfil](const domain::Empleado& e) {
        // With no business loaded, the badge falls back to the profile's business id and to the
        // program's name as its title.
        const auto& n = negocio->negocio();
        ModalGafeteQrEmpleado::mostrar(QApplication::activeWindow(), e, n ? n->id : idNegocioDe(perfil),
                                       n ? n->nombre : QStringLiteral("Korvel"));
    };
    s.horario.elegirHora = [](QWidget* sobre, const QString& inicial,
                              std::function<void(std::optional<QString>)> alElegir) {
        // Missing parts get defaults, so the picker always has a starting time: no hour and no
        // minutes opens at 8:00, an hour of 14 without minutes at 14:00.
        const auto partes = domain::partesHora(inicial);
        pickTime12Hour(sobre, core::TimeOfDay{partes.horas.value_or(8), partes.minutos.value_or(0)},
                       [alElegir](std::optional<core::TimeOfDay> t) {
                           // No chosen time is passed on as a missing value, so the form can tell
                           // a cancelled picker from a new hour; otherwise it receives the time as
                           // 24-hour text.
                           alElegir(t ? std::optional(core::TimeUtils::to24HourString(*t)) : std::nullopt);
                       });
    };
    // Shared by the two printer callbacks below, which lock it on each call and so do not extend
    // the provider's life themselves.
    std::weak_ptr<PrintersProvider> printers = s.printers;
    s.asociarImpresoras = [printers](const QString& id, const std::optional<QString>& cajero,
                                     const std::optional<QString>& cocina) -> QFuture<void> {
        const auto prov = printers.lock();
        // If the provider is gone, the caller gets a future that has already finished without
        // error, so nothing waits on it forever.
        return prov ? prov->asociarImpresorasAEmpleado(id, cajero, cocina) : QtFuture::makeReadyFuture();
    };
    s.probarImpresora = [printers](const domain::PrinterConfig& p, const QString& nombre) -> QFuture<void> {
        const auto prov = printers.lock();
        if (!prov) {
            return QtFuture::makeReadyFuture();
        }
        PruebaImpresion prueba;
        prueba.titulo = QStringLiteral("PRUEBA IMPRESORA TICKETS");
        // The name is set only when there is one, so a form with a blank name leaves that field of
        // the test at its default.
        if (!nombre.isEmpty()) {
            prueba.empleadoNombre = nombre;
        }
        // Turns a result value into success or failure of the future: a failed or rejected print
        // throws with its reason, and the exception travels in the returned future to whoever
        // waits on it. Any other state finishes normally.
        return prov->sendTestPrint(p, prueba).then([](const data::PrintResult& r) {
            if (r.estado == data::PrintResult::Estado::fallido || r.estado == data::PrintResult::Estado::rechazado) {
                throw core::KorvelException(r.motivo);
            }
        });
    };
    // The business id is worked out when the dialog opens, so it follows a change of business made
    // after the form was built.
    s.darDeBaja = [empleados, perfil](QWidget* sobre, const domain::Empleado& e, std::function<void(bool)> fin) {
        confirmarBajaEmpleado(sobre, empleados, e, idNegocioDe(perfil), std::move(fin));
    };
    return s;
}

// Returns a factory that picks the widget by its argument: with a drawer state function it makes
// the root page that takes it, with an empty one the bare view. Either is created without a
// parent, so the caller must take ownership.
std::function<QWidget*(std::function<DrawerState()>)> fabricaFlotillaEmpleados(core::ServiceContainer& c) {
    FlotillaEmpleadosView::Servicios s;
    s.backend = c.get<platform::BackendClient>();
    s.perfil = c.get<ProfileProvider>();
    return [s](std::function<DrawerState()> cajon) -> QWidget* {
        if (cajon) {
            return new FlotillaRaiz(s, std::move(cajon));
        }
        return new FlotillaEmpleadosView(s);
    };
}

void registrarPantallaEmpleados(core::ServiceContainer& c) {
    EmpleadosScreenServicios s;
    s.empleados = c.get<EmpleadosProvider>();
    s.activo = c.get<ActiveEmpleadoProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.printers = c.get<PrintersProvider>();
    s.cortes = c.get<CortesCajaProvider>();
    s.asistencias = c.get<AsistenciasProvider>();
    s.lector = c.get<core::BiometricReaderService>();
    s.formulario = serviciosFormEmpleado(c);
    const auto flotilla = fabricaFlotillaEmpleados(c);
    // The role is read each time the page opens, so a different sign-in changes the view without
    // registering again.
    registerNavigationScreen(QStringLiteral("staff"), [s, flotilla](const NavigationContext&) -> QWidget* {
        // A fleet's administrator (by the signed-in profile, whatever operator is active) gets the fleet view.
        const auto& perfil = s.perfil ? s.perfil->profile() : std::nullopt;
        if (perfil &&
            (perfil->rol == domain::UserRole::fleetManager || perfil->rol == domain::UserRole::fleetManagerPending)) {
            // The empty argument selects the view without a drawer of its own.
            return flotilla({});
        }
        return new EmpleadosScreen(s);
    });
}

void quitarPantallaEmpleados() {
    // Must use the same key as the registration; the registered lambda holds shared references to
    // the staff providers.
    unregisterNavigationScreen(QStringLiteral("staff"));
}

} // namespace korvel::ui
