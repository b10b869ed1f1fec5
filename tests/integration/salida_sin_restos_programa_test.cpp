// Closing the program leaves none of its holders alive: a holder that outlives the start-up object keeps its
// timers and streams running against a device store that is already closed (the next program's fixture frees it),
// and locks a freed mutex there. Checked after the simplest start and after a cash sale charged at the counter.
// The sign-in and the backend credentials go too: a callback they keep that holds them back keeps every session
// copy past the program.

#include "app/core/services/supabase_auth_bridge.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/domain/repositories/clientes_repository.h"
#include "app/domain/repositories/erp_repository.h"
#include "app/domain/repositories/vehiculos_repository.h"
#include "app/platform/auth/auth_client.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/dashboard_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/horarios_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/notifications_provider.h"
#include "app/presentation/providers/pedidos_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/home/home_screen.h"
#include "tests/integration/venta_en_efectivo_fixture.h"
#include "tests/support/qstring_printer.h"

#include <QCursor>

namespace korvel::test {
namespace {

using Holders = std::vector<std::pair<QString, std::weak_ptr<void>>>;

// The program's long-lived holders, looked up while it runs.
Holders holdersDe(core::ServiceContainer* c) {
    return {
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
        {u"ProfileProvider"_s, c->get<ui::ProfileProvider>()},
        {u"ActiveEmpleadoProvider"_s, c->get<ui::ActiveEmpleadoProvider>()},
        {u"CatalogoProvider"_s, c->get<ui::CatalogoProvider>()},
        {u"RtdbSignalsService"_s, c->get<data::RtdbSignalsService>()},
        {u"RealtimeDatabase"_s, c->get<platform::RealtimeDatabase>()},
        {u"ErpProvider"_s, c->get<ui::ErpProvider>()},
        {u"ErpRepository"_s, c->get<domain::ErpRepository>()},
    };
}

QStringList vivos(const Holders& holders) {
    QStringList quedan;
    for (const auto& [nombre, holder] : holders) {
        if (!holder.expired()) {
            quedan << u"%1 (%2 references)"_s.arg(nombre).arg(holder.use_count());
        }
    }
    return quedan;
}

class SalidaSinRestosProgramaTest : public ProgramaTest {};

TEST_F(SalidaSinRestosProgramaTest, ClosingAfterOpeningTheRegisterLeavesNoHolderAlive) {
    signDeviceIn();
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ASSERT_NE(hastaElMostrador(*programa), nullptr);
    const Holders holders = holdersDe(programa->startup->container());
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
    EXPECT_EQ(vivos(holders), QStringList{});
}

class SalidaSinRestosDemoProgramaTest : public VentaEnEfectivoDemoTest {};

TEST_F(SalidaSinRestosDemoProgramaTest, ClosingAfterACashSaleLeavesNoHolderAlive) {
    QCursor::setPos(4000, 4000);
    platform::SettingsPreferences(datos() + u"/preferences.ini"_s)
        .setBool(ui::HomeScreen::claveTour(u"demo-negocio"_s), true);
    signDeviceIn(u"demo-dueno"_s);
    const QWidgetList antes = QApplication::allWidgets();
    auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa, "100001");
    ASSERT_NE(shell, nullptr);
    ASSERT_NO_FATAL_FAILURE(venderEnEfectivo(*programa, shell, u"demo-prod-refresco"_s, u"50.50"_s));
    const Holders holders = holdersDe(programa->startup->container());
    EXPECT_EQ(cerrarComoElAnfitrion(std::move(programa), antes), QStringList{});
    EXPECT_EQ(vivos(holders), QStringList{});
}

} // namespace
} // namespace korvel::test
