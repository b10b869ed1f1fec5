/*
 * Assembles the settings hub, the business profile screen and the support diagnostics dialog from
 * the container's services. The hub and the profile screen are returned as factories for the
 * caller to place, while the dialog is registered as a navigation action. registerAjustesServices
 * must run before fabricaPantallaAjustes, which fetches the RegistroAjustes it adds. Most closures
 * hold providers weakly and read them when called, so role, business and account data are current
 * at that moment.
 */
#include "app/presentation/startup/ajustes_hub_wiring.h"

#include "app/core/services/package_info.h"
#include "app/core/services/service_container.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/core/telemetry/app_breadcrumbs_service.h"
#include "app/data/datasources/remote/reporte_diagnostico_remote_data_source.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/functions/functions_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/media/image_picker.h"
#include "app/platform/platform_config.h"
#include "app/presentation/navigation/drawer_navigation.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/screens/ajustes/ajustes_screen.h"
#include "app/presentation/screens/mesas/mesas_qr_screen.h"
#include "app/presentation/screens/modulos/modulos_config_screen.h"
#include "app/presentation/screens/negocio/perfil_negocio_screen.h"
#include "app/presentation/startup/mesas_registration.h"
#include "app/presentation/widgets/dialogs/diagnostico_soporte_dialog.h"

namespace korvel::ui {

using namespace std::chrono_literals;

void registerAjustesServices(core::ServiceContainer& c) {
    c.add<RegistroAjustes>([](core::ServiceContainer&) { return std::make_shared<RegistroAjustes>(); });
}

namespace {

// Returns a function that asks for the active business on each call and does not keep the provider
// alive; once the provider is gone it answers nullopt.
std::function<std::optional<QString>()> negocioActivo(const std::shared_ptr<ProfileProvider>& perfil) {
    std::weak_ptr<ProfileProvider> debil = perfil;
    return [debil]() -> std::optional<QString> {
        const auto p = debil.lock();
        return p ? p->idNegocioActivo() : std::nullopt;
    };
}

FuenteCuenta fuenteCuenta(const std::shared_ptr<platform::AuthClient>& auth,
                          const std::shared_ptr<ProfileProvider>& perfil) {
    FuenteCuenta f;
    std::weak_ptr<platform::AuthClient> identidad = auth;
    std::weak_ptr<ProfileProvider> debil = perfil;
    // No signed-in user gives nullopt, while a signed-in user without a phone number gives an
    // identity with an empty `telefono`. The two cases stay distinguishable.
    f.identidad = [identidad]() -> std::optional<IdentidadCuenta> {
        const auto a = identidad.lock();
        const auto usuario = a ? a->currentUser() : std::nullopt;
        if (!usuario) {
            return std::nullopt;
        }
        // Sign-in here is by phone only: no Google identity is ever attached on this device.
        IdentidadCuenta cuenta;
        cuenta.telefono = QString::fromStdString(usuario->phoneNumber.value_or(std::string()));
        return cuenta;
    };
    f.emailPerfil = [debil]() -> std::optional<QString> {
        const auto p = debil.lock();
        return p && p->profile() ? p->profile()->email : std::nullopt;
    };
    f.telefonoPerfil = [debil]() -> std::optional<QString> {
        const auto p = debil.lock();
        return p && p->profile() ? p->profile()->telefono : std::nullopt;
    };
    // A plain pointer taken from the shared one: it carries no ownership, so this line does not
    // extend the provider's life.
    f.cambios = perfil.get();
    return f;
}

// The client objects are captured as shared pointers, so deletion and sign-out can still run if
// the container lets go of them. The profile is held weakly, and its clean-up step does nothing
// once the provider is gone.
DeleteAccountCard::Servicios eliminacionCuenta(core::ServiceContainer& c) {
    auto auth = c.get<platform::AuthClient>();
    auto funciones = c.get<platform::FunctionsClient>();
    auto bridge = c.get<core::SupabaseAuthBridge>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    DeleteAccountCard::Servicios s;
    s.servicioActivo = [auth] { return auth->currentUser().has_value(); };
    // The call sends an empty JSON object, so no account id travels in its arguments.
    s.eliminarCuenta = [funciones] { funciones->call("eliminarCuentaUsuario", core::json::Json::object(), 20s); };
    s.limpieza = {
        {QStringLiteral("cierre de la identidad"), [auth] { auth->signOut(); }},
        {QStringLiteral("sesión del backend"), [bridge] { bridge->clearDevSession(); }},
        {QStringLiteral("perfil"),
         [perfil] {
             if (const auto p = perfil.lock()) {
                 p->clearProfile();
             }
         }},
    };
    return s;
}

// Registration, removal and the hub's own link all use this constant; a different id in one of
// them would break the link between the hub and the dialog.
constexpr const char* kIdDiagnostico = "diagnostico_soporte";

// Either provider may be null: a weak pointer made from a null shared pointer locks to null, and
// the matching ids are then left unset.
std::function<void(QWidget*)> abridorDiagnostico(core::ServiceContainer& c,
                                                 const std::shared_ptr<ProfileProvider>& perfil,
                                                 const std::shared_ptr<ActiveEmpleadoProvider>& operador) {
    auto reportes = std::make_shared<data::ReporteDiagnosticoRemoteDataSource>(c.get<platform::BackendClient>());
    std::weak_ptr<ProfileProvider> p = perfil;
    std::weak_ptr<ActiveEmpleadoProvider> o = operador;
    return [reportes, p, o](QWidget* sobre) {
        // Handed to the dialog as a function, not as a finished value, so the ids are looked up
        // when the dialog calls it. An active employee takes precedence over the profile: with
        // employee "e7" and profile "u1" the user id is "e7", and without an employee it is "u1".
        auto contexto = [p, o] {
            DiagnosticoSoporteDialog::Contexto ctx;
            const auto perfilVivo = p.lock();
            const auto operadorVivo = o.lock();
            ctx.idNegocio = perfilVivo ? perfilVivo->idNegocioActivo() : std::nullopt;
            if (operadorVivo && operadorVivo->empleadoActivo()) {
                ctx.idUsuario = operadorVivo->empleadoActivo()->id;
            } else if (perfilVivo && perfilVivo->profile()) {
                ctx.idUsuario = perfilVivo->profile()->id;
            }
            return ctx;
        };
        auto* dialogo = new DiagnosticoSoporteDialog(
            core::AppBreadcrumbsService::instance(), contexto,
            [reportes](const domain::ReporteDiagnostico& r) { reportes->enviarReporte(r); }, sobre->window());
        // Every opening creates a new dialog. open() returns at once, so the dialog outlives this
        // function and has to delete itself on closing; its closures own copies of what they use
        // for the same reason.
        dialogo->setAttribute(Qt::WA_DeleteOnClose);
        dialogo->open();
    };
}

} // namespace

// Resolves the services once and returns a factory that holds them by value. Each call makes a new
// AjustesScreen from that same bundle. `config` is read only here, for the web address, so it need
// not outlive the call.
std::function<QWidget*()> fabricaPantallaAjustes(core::ServiceContainer& c, const platform::PlatformConfig& config) {
    AjustesServicios s;
    s.ajustes = c.get<SettingsProvider>();
    auto operador = c.get<ActiveEmpleadoProvider>();
    auto perfil = c.get<ProfileProvider>();
    std::weak_ptr<ActiveEmpleadoProvider> operadorDebil = operador;
    std::weak_ptr<ProfileProvider> perfilDebil = perfil;
    s.rolOperador = [operadorDebil]() -> std::optional<domain::UserRole> {
        const auto o = operadorDebil.lock();
        return o ? o->actingRole() : std::nullopt;
    };
    s.rolPerfil = [perfilDebil]() -> std::optional<domain::UserRole> {
        const auto p = perfilDebil.lock();
        return p && p->profile() ? std::optional(p->profile()->rol) : std::nullopt;
    };
    // Plain pointers to the two providers that rolOperador and rolPerfil read from; they carry no
    // ownership.
    s.avisosRol = {operador.get(), perfil.get()};
    s.idNegocio = negocioActivo(perfil);
    std::weak_ptr<ModulosProvider> modulos = c.get<ModulosProvider>();
    std::weak_ptr<PrintersProvider> impresoras = c.get<PrintersProvider>();
    s.refrescarModulos = [modulos](const QString& id) {
        if (const auto m = modulos.lock()) {
            m->refrescar(id);
        }
    };
    s.sincronizarImpresoras = [impresoras] {
        if (const auto p = impresoras.lock()) {
            p->sincronizarTodoDesdeServidor();
        }
    };
    // The capture copies s.idNegocio at this point, so it has to be assigned above. Were that
    // assignment moved below, the screen would receive an empty function.
    s.abrirModulos = [modulos, idNegocio = s.idNegocio]() -> QWidget* {
        return new ModulosConfigScreen(modulos.lock(), idNegocio);
    };
    std::weak_ptr<MesasProvider> mesas = c.get<MesasProvider>();
    // The QR services are built now, with the factory, whereas the tables provider is looked up
    // when the screen is opened.
    s.abrirQrMesas = [mesas, qr = serviciosQrMesas(c)]() -> QWidget* { return new MesasQrScreen(mesas.lock(), qr); };
    s.registro = c.get<RegistroAjustes>();
    s.inicioWindows = WindowsStartupCard::Servicio::delSistema();
    s.acercaDe.version = [] { return core::PackageInfo::current(); };
    s.acercaDe.enlaces = c.get<platform::LinkOpener>();
    s.acercaDe.sitioWeb = QString::fromStdString(config.korvelWebUrl);
    s.cuenta = fuenteCuenta(c.get<platform::AuthClient>(), perfil);
    s.eliminarCuenta = eliminacionCuenta(c);
    // The drawer's "Reportar Problema" and the hub open the one registered dialog.
    s.abrirDiagnostico = [](QWidget* sobre) {
        // Reaches the dialog through its navigation id, so registrarDiagnosticoSoporte must have
        // registered the action by the time this is used.
        handleDrawerNavigation(sobre, QString::fromLatin1(kIdDiagnostico), NavigationContext{});
    };
    return [s]() -> QWidget* { return new AjustesScreen(s); };
}

void registrarDiagnosticoSoporte(core::ServiceContainer& c) {
    // The two providers are optional here: contains() is asked first, so the dialog can be
    // registered from a container without them, and its reports then lack the business and user
    // ids. The backend client has no such check and must be present.
    auto perfil = c.contains<ProfileProvider>() ? c.get<ProfileProvider>() : nullptr;
    auto operador = c.contains<ActiveEmpleadoProvider>() ? c.get<ActiveEmpleadoProvider>() : nullptr;
    auto abrir = abridorDiagnostico(c, perfil, operador);
    registerNavigationAction(QString::fromLatin1(kIdDiagnostico),
                             [abrir](QWidget* from, const NavigationContext&) { abrir(from); });
}

void quitarDiagnosticoSoporte() {
    unregisterNavigationAction(QString::fromLatin1(kIdDiagnostico));
}

// The picker is shared with the factory and stays alive with it, while the business provider is
// looked up each time a screen is made.
std::function<QWidget*()> fabricaPerfilNegocio(core::ServiceContainer& c) {
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    auto picker = c.get<platform::ImagePicker>();
    return [negocio, picker]() -> QWidget* { return new PerfilNegocioScreen(negocio.lock(), picker); };
}

} // namespace korvel::ui
