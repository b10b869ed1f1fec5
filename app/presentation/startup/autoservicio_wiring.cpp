/*
 * Builds the service bundle the self-service screen runs on, installs that screen for the
 * autoservicio access decision, and supplies a callback that opens the table picker. The bundle
 * joins holders borrowed from the counter shell, such as the cart and the catalogue, with
 * providers resolved from the container, so the kiosk and the shell work on the same cart. The
 * screen factory keeps its own copy of the bundle, while the picker works out the business anew
 * through a callback.
 */
#include "app/presentation/startup/autoservicio_wiring.h"

#include "app/core/services/service_container.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/providers/ventas_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/autoservicio/autoservicio_screen.h"
#include "app/presentation/screens/mesas/elegir_mesa_dialogo.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/tablet_pos_view.h"

namespace korvel::ui {

AutoservicioServicios serviciosAutoservicio(core::ServiceContainer& c, const ShellServicios& shell,
                                            std::shared_ptr<PedidoCartHydrator> hidratador) {
    AutoservicioServicios s;
    s.cart = shell.cart;
    s.catalogo = shell.catalogo;
    s.negocio = shell.negocio;
    s.printers = shell.printers;
    s.operador = shell.operador;
    s.profile = shell.profile;
    s.pedidos = c.get<PedidosProvider>();
    s.ventas = c.get<VentasProvider>();
    s.ajustes = c.get<SettingsProvider>();
    s.repositorio = c.get<domain::VentasRepository>();
    s.hidratador = std::move(hidratador);
    // The selling grid's way of adding a product: the modifier sheet and the scheduled prices.
    s.agregar = dependenciasProductGrid(shell, QString()).agregar;
    return s;
}

// Each call of the factory builds a new screen under the given parent. The captured copy of
// `servicios` keeps its holders alive for as long as the root view keeps the factory.
void registrarPantallaAutoservicio(RootView& root, const AutoservicioServicios& servicios) {
    root.setScreenFactory(AccessScreen::autoservicio, [servicios](const AccessDecision&, QWidget* parent) {
        return new AutoservicioScreen(servicios, parent);
    });
}

std::function<void(QWidget*, std::function<void(std::optional<std::pair<QString, QString>>)>)>
elegirMesaAutoservicio(core::ServiceContainer& c) {
    // Weak, so the returned callback does not keep the profile holder alive; the tables holder
    // below is captured as an owning pointer.
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    return [mesas = c.get<MesasProvider>(),
            perfil](QWidget* sobre, std::function<void(std::optional<std::pair<QString, QString>>)> alElegir) {
        elegirMesaEnDialogo(
            sobre, mesas,
            [perfil]() -> std::optional<QString> {
                const auto p = perfil.lock();
                if (!p) {
                    return std::nullopt;
                }
                // An active business that is set but empty counts as missing: with active "" and a
                // profile whose business is "n1", the picker gets "n1".
                if (auto activo = p->idNegocioActivo(); activo && !activo->isEmpty()) {
                    return activo;
                }
                return p->profile() ? p->profile()->idNegocio : std::nullopt;
            },
            std::move(alElegir));
    };
}

} // namespace korvel::ui
