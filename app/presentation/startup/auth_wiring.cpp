/*
 * Connects the profile, operator and backend session services to the staff list and to the screens
 * that need them. One function subscribes the staff provider to profile changes and queues a
 * reload for the business in force. The others fill structs with services and small callbacks for
 * PIN setup and terminal support. Those callbacks capture what they use, so they do not go back to
 * the container when invoked.
 */
#include "app/presentation/startup/auth_wiring.h"

#include "app/core/services/service_container.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/platform/auth/auth_client.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/link_opener.h"
#include "app/platform/platform_config.h"
#include "app/platform/qt_clipboard.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/startup/registro_wiring.h"

#include <QMetaObject>

namespace korvel::ui {

void alimentarEmpleados(const std::shared_ptr<EmpleadosProvider>& empleados,
                        const std::shared_ptr<ProfileProvider>& perfil,
                        const std::shared_ptr<core::SupabaseAuthBridge>& bridge) {
    // The connection belongs to the profile provider, so a strong capture of it would make it keep
    // itself alive. Both providers are therefore held weakly, while the bridge is held strongly
    // for as long as the connection lasts.
    std::weak_ptr<EmpleadosProvider> debil = empleados;
    std::weak_ptr<ProfileProvider> perfilDebil = perfil;
    QObject::connect(perfil.get(), &ProfileProvider::changed, empleados.get(), [debil, perfilDebil, bridge] {
        const auto e = debil.lock();
        const auto p = perfilDebil.lock();
        if (!e || !p) {
            return;
        }
        // Without a profile the id is set to nullopt, so the staff provider does not keep the
        // previous one.
        const auto& profile = p->profile();
        e->setIdPerfilActual(profile ? std::optional(profile->id) : std::nullopt);
        e->setPerfilActual(profile);
        // The profile's active business wins over the bridge's selection: with "A" active and "B"
        // selected, "A" is loaded; with none active, "B" is. If neither exists the string is empty
        // and no load is queued.
        const QString negocio = p->idNegocioActivo().value_or(bridge->idNegocioSeleccionado().value_or(QString()));
        if (!negocio.isEmpty()) {
            // After the current notification.
            QMetaObject::invokeMethod(
                e.get(),
                [debil, negocio] {
                    // Locked again because the provider may be gone by the time the queued call
                    // runs; the id is the one copied at notification time.
                    if (const auto vivo = debil.lock()) {
                        vivo->cargarEmpleados(negocio);
                    }
                },
                Qt::QueuedConnection);
        }
    });
}

ConfigurarPinScreen::Dependencias dependenciasConfigurarPin(core::ServiceContainer& c) {
    ConfigurarPinScreen::Dependencias deps;
    deps.perfil = c.get<ProfileProvider>();
    deps.operador = c.get<ActiveEmpleadoProvider>();
    deps.empleados = c.get<domain::EmpleadosRepository>();
    auto bridge = c.get<core::SupabaseAuthBridge>();
    deps.seleccionarNegocio = [bridge](const QString& id) { bridge->setNegocioSeleccionado(id); };
    deps.resetMintBackoff = [bridge] { bridge->resetMintBackoff(); };
    auto backend = c.get<platform::BackendClient>();
    // The filter on id confines the update to the given fleet. Nothing is caught here, so an
    // exception from the call reaches whoever invoked the callback.
    deps.guardarPinFlotilla = [backend](const QString& idFlotilla, const QString& pin) {
        // The backend hashes it and refuses one an operator of the fleet already holds.
        backend->from("flotillas").update({{"pin_acceso", pin.toStdString()}}).eq("id", idFlotilla).execute();
    };
    deps.cerrarSesion = cerrarSesionDispositivo(c);
    return deps;
}

SoporteTerminal soporteTerminal(core::ServiceContainer& c, const platform::PlatformConfig& config) {
    SoporteTerminal s;
    s.correoSoporte = QString::fromStdString(config.supportEmail);
    s.enlaces = c.get<platform::LinkOpener>();
    s.portapapeles = std::make_shared<platform::QtClipboard>();
    s.operador = c.get<ActiveEmpleadoProvider>();
    s.perfil = c.get<ProfileProvider>();
    auto auth = c.get<platform::AuthClient>();
    auto bridge = c.get<core::SupabaseAuthBridge>();
    s.cerrarSesionApp = [auth] { auth->signOut(); };
    // Kept apart from the application sign-out above: running that callback does not itself call
    // either of these bridge resets.
    s.olvidarSesionBackend = [bridge] {
        bridge->clear();
        bridge->clearDevSession();
    };
    return s;
}

} // namespace korvel::ui
