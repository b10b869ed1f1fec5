/*
 * Records weak references to objects held by a running program's service container and later tells
 * which of them still have owners. The work has two steps: holdersDe takes the list while the
 * container is alive, and vivos reads it once the program has been destroyed. Between the two the
 * list keeps nothing alive, so taking it does not change what it measures. An empty answer from
 * vivos means that each recorded object has been released.
 */
#pragma once

// The program's long-lived holders, watched weakly: a holder still alive once the program closed keeps its timers,
// streams and workers running against a device store that is already closed (the next program's fixture frees it).

#include "app/core/services/service_container.h"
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

#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

namespace korvel::test {

using Holders = std::vector<std::pair<QString, std::weak_ptr<void>>>;

// The program's long-lived holders, looked up while it runs.
inline Holders holdersDe(core::ServiceContainer* c) {
    // The pointers returned by get are temporaries, gone when this statement ends; only the weak
    // references stay. weak_ptr<void> lets unrelated types share one vector and still follows the
    // original reference count. An empty pointer would give an entry that is expired from the
    // start, which vivos would never report. The names are typed by hand and are all the report
    // shows, so keep each one in step with its type.
    return {
        {QStringLiteral("CortesCajaProvider"), c->get<ui::CortesCajaProvider>()},
        {QStringLiteral("NegocioProvider"), c->get<ui::NegocioProvider>()},
        {QStringLiteral("PrintersProvider"), c->get<ui::PrintersProvider>()},
        {QStringLiteral("PedidosProvider"), c->get<ui::PedidosProvider>()},
        {QStringLiteral("CartProvider"), c->get<ui::CartProvider>()},
        {QStringLiteral("HorariosProvider"), c->get<ui::HorariosProvider>()},
        {QStringLiteral("MesasProvider"), c->get<ui::MesasProvider>()},
        {QStringLiteral("NotificationsProvider"), c->get<ui::NotificationsProvider>()},
        {QStringLiteral("EmpleadosProvider"), c->get<ui::EmpleadosProvider>()},
        {QStringLiteral("DashboardProvider"), c->get<ui::DashboardProvider>()},
        {QStringLiteral("SyncManager"), c->get<data::SyncManager>()},
        {QStringLiteral("ClientesRepository"), c->get<domain::ClientesRepository>()},
        {QStringLiteral("VehiculosRepository"), c->get<domain::VehiculosRepository>()},
        {QStringLiteral("SupabaseAuthBridge"), c->get<core::SupabaseAuthBridge>()},
        {QStringLiteral("AuthClient"), c->get<platform::AuthClient>()},
        {QStringLiteral("ProfileProvider"), c->get<ui::ProfileProvider>()},
        {QStringLiteral("ActiveEmpleadoProvider"), c->get<ui::ActiveEmpleadoProvider>()},
        {QStringLiteral("CatalogoProvider"), c->get<ui::CatalogoProvider>()},
        {QStringLiteral("RtdbSignalsService"), c->get<data::RtdbSignalsService>()},
        {QStringLiteral("RealtimeDatabase"), c->get<platform::RealtimeDatabase>()},
        {QStringLiteral("ErpProvider"), c->get<ui::ErpProvider>()},
        {QStringLiteral("ErpRepository"), c->get<domain::ErpRepository>()},
    };
}

// The holders of `holders` still alive, each with its count of references.
inline QStringList vivos(const Holders& holders) {
    // Filled in the order of the list, so reports from different runs can be compared line by
    // line.
    QStringList quedan;
    for (const auto& [nombre, holder] : holders) {
        // Expired means that no shared owner is left; weak references, these included, do not
        // count.
        if (!holder.expired()) {
            // The number is how many shared owners remain, for example "CartProvider (2
            // references)", which hints at how many places to look for. It is a momentary value if
            // another thread is copying or dropping a reference.
            quedan << QStringLiteral("%1 (%2 references)").arg(nombre).arg(holder.use_count());
        }
    }
    return quedan;
}

} // namespace korvel::test
