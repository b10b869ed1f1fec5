// Closing the program leaves none of its holders alive: a holder that outlives the start-up object keeps its
// timers and streams running against a device store that is already closed (the next program's fixture frees it),
// and locks a freed mutex there. The sign-in and the backend credentials go too: a callback they keep that holds
// them back keeps every session copy past the program.

#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/repositories/vehiculos_repository.h"
#include "app/platform/auth/auth_client.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "tests/integration/programa_fixture.h"
#include "tests/support/qstring_printer.h"

namespace korvel::test {
namespace {

class SalidaSinRestosProgramaTest : public ProgramaTest {};

TEST_F(SalidaSinRestosProgramaTest, ClosingAfterOpeningTheRegisterLeavesNoHolderAlive) {
    signDeviceIn();
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ASSERT_NE(hastaElMostrador(*programa), nullptr);
    auto* c = programa->startup->container();
    const std::vector<std::pair<QString, std::weak_ptr<void>>> holders{
        {u"CortesCajaProvider"_s, c->get<ui::CortesCajaProvider>()},
        {u"NegocioProvider"_s, c->get<ui::NegocioProvider>()},
        {u"PrintersProvider"_s, c->get<ui::PrintersProvider>()},
        {u"PedidosProvider"_s, c->get<ui::PedidosProvider>()},
        {u"CartProvider"_s, c->get<ui::CartProvider>()},
        {u"HorariosProvider"_s, c->get<ui::HorariosProvider>()},
        {u"MesasProvider"_s, c->get<ui::MesasProvider>()},
        {u"NotificationsProvider"_s, c->get<ui::NotificationsProvider>()},
        {u"EmpleadosProvider"_s, c->get<ui::EmpleadosProvider>()},
        {u"DashboardProvider"_s, c->get<ui::DashboardProvider>()},
        {u"SyncManager"_s, c->get<data::SyncManager>()},
        {u"ClientesRepository"_s, c->get<domain::ClientesRepository>()},
        {u"VehiculosRepository"_s, c->get<domain::VehiculosRepository>()},
        {u"SupabaseAuthBridge"_s, c->get<core::SupabaseAuthBridge>()},
        {u"AuthClient"_s, c->get<platform::AuthClient>()},
    };
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
    QStringList vivos;
    for (const auto& [nombre, holder] : holders) {
        if (!holder.expired()) {
            vivos << u"%1 (%2 references)"_s.arg(nombre).arg(holder.use_count());
        }
    }
    EXPECT_EQ(vivos, QStringList{});
}

} // namespace
} // namespace korvel::test
