#include "app/presentation/startup/mesas_registration.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/repositories/mesas/supabase_areas_repository.h"
#include "app/data/repositories/mesas/supabase_mesas_repository.h"
#include "app/data/repositories/mesas/supabase_reservaciones_repository.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/mesas_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/reservaciones_provider.h"

#include <QTimer>

namespace korvel::ui {

void registerMesasServices(core::ServiceContainer& c) {
    using platform::BackendClient;
    using platform::LocalStore;
    using platform::Preferences;
    c.add<data::SupabaseMesasRepository>([](core::ServiceContainer& c) {
        auto& store = *c.get<LocalStore>();
        return std::make_shared<data::SupabaseMesasRepository>(c.get<BackendClient>(), store,
                                                               std::make_shared<data::MutacionesLocalDataSource>(store),
                                                               c.get<Preferences>());
    });
    c.add<domain::MesasRepository>([](core::ServiceContainer& c) { return c.get<data::SupabaseMesasRepository>(); });
    c.add<data::MesasSyncRemote>([](core::ServiceContainer& c) { return c.get<data::SupabaseMesasRepository>(); });
    c.add<domain::AreasRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseAreasRepository>(c.get<BackendClient>(), *c.get<LocalStore>(),
                                                               c.get<Preferences>());
    });
    c.add<domain::SeccionesRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseSeccionesRepository>(c.get<BackendClient>(), *c.get<LocalStore>(),
                                                                   c.get<Preferences>());
    });
    c.add<domain::ReservacionesRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::SupabaseReservacionesRepository>(c.get<BackendClient>());
    });
    c.add<MesasProvider>([](core::ServiceContainer& c) {
        return std::make_shared<MesasProvider>(c.get<domain::MesasRepository>(), c.get<domain::AreasRepository>(),
                                               c.get<domain::SeccionesRepository>(),
                                               MesasProvider::Timbres::desde(c.get<data::RtdbSignalsService>()));
    });
    c.add<ReservacionesProvider>([](core::ServiceContainer& c) {
        return std::make_shared<ReservacionesProvider>(
            c.get<domain::ReservacionesRepository>(), MesasProvider::Timbres::desde(c.get<data::RtdbSignalsService>()));
    });
}

void conectarMesasASesion(core::ServiceContainer& c, const std::shared_ptr<ProfileProvider>& perfil,
                          const std::shared_ptr<ActiveEmpleadoProvider>& operador) {
    auto mesas = c.get<MesasProvider>();
    auto reservaciones = c.get<ReservacionesProvider>();
    struct Visto {
        std::optional<QString> operador;
    };
    auto visto = std::make_shared<Visto>();
    auto alimentar = [mesas, reservaciones, perfil, operador, visto] {
        const bool cargado = perfil->status() == ProfileProvider::Status::loaded && perfil->profile();
        const auto negocio = cargado ? perfil->idNegocioActivo() : std::nullopt;
        if (!cargado) {
            mesas->stop();
            reservaciones->stop();
            visto->operador.reset();
            return;
        }
        if (!negocio) {
            return;
        }
        mesas->setNegocioContext(*negocio);
        std::optional<QString> actual;
        if (operador && operador->empleadoActivo()) {
            const auto& e = *operador->empleadoActivo();
            actual = e.id + u'|' + QString::number(int(operador->actingRole().value_or(e.rol)));
        }
        if (actual != visto->operador) {
            visto->operador = actual;
            mesas->refresh();
        }
    };
    // After the notification that triggered it, never inside it.
    auto diferido = [mesas, alimentar] { QTimer::singleShot(0, mesas.get(), alimentar); };
    QObject::connect(perfil.get(), &ProfileProvider::changed, mesas.get(), diferido);
    if (operador) {
        QObject::connect(operador.get(), &ActiveEmpleadoProvider::changed, mesas.get(), diferido);
    }
    diferido();
}

SelectorMesasServicios serviciosSelectorMesas(core::ServiceContainer& c) {
    SelectorMesasServicios s;
    s.mesas = c.get<MesasProvider>();
    s.reservaciones = c.get<ReservacionesProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    std::weak_ptr<CartProvider> carrito = c.get<CartProvider>();
    s.idNegocio = [perfil]() -> std::optional<QString> {
        const auto p = perfil.lock();
        if (!p) {
            return std::nullopt;
        }
        if (auto id = p->idNegocioActivo()) {
            return id;
        }
        return p->profile() ? p->profile()->idNegocio : std::nullopt;
    };
    s.esAdmin = [perfil, operador] {
        std::optional<domain::UserRole> rol;
        if (const auto o = operador.lock(); o && o->empleadoActivo()) {
            rol = o->actingRole().value_or(o->empleadoActivo()->rol);
        } else if (const auto p = perfil.lock(); p && p->profile()) {
            rol = p->profile()->rol;
        }
        return rol == domain::UserRole::admin || rol == domain::UserRole::superAdmin;
    };
    s.minutosAviso = [negocio] {
        const auto n = negocio.lock();
        return n && n->negocio() ? n->negocio()->minutosAvisoReservaMesa : 30;
    };
    s.cuentaCarrito = [carrito](const QString& idMesa) -> std::optional<std::pair<double, int>> {
        const auto cart = carrito.lock();
        if (!cart || cart->state().mesaId() != idMesa) {
            return std::nullopt;
        }
        int articulos = 0;
        for (const auto& linea : cart->state().items()) {
            articulos += linea.qty;
        }
        return std::pair(cart->state().total(), articulos);
    };
    return s;
}

std::function<void(QWidget*, PosOrderActions::Respuesta<ResultadoSelectorMesas>)>
selectorMesasParaPedidos(core::ServiceContainer& c) {
    const SelectorMesasServicios servicios = serviciosSelectorMesas(c);
    return [servicios](QWidget* anchor, PosOrderActions::Respuesta<ResultadoSelectorMesas> responder) {
        abrirSelectorMesas(anchor, servicios, [responder](const ResultadoMesa& r) {
            if (responder) {
                responder(aResultadoSelector(r));
            }
        });
    };
}

} // namespace korvel::ui
