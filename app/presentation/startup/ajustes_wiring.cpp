/*
 * Registers the coupon chain (remote source, repository, provider) as container factories, ties
 * the provider to profile changes, and builds the callback that opens the ticket adjustments. The
 * factories look up their dependencies when they run, whereas abridorAjustesTicket fetches its
 * holders as soon as it is called, so it needs them registered by then. The callback keeps those
 * holders but reads operator, profile and business at each opening, so a dialog starts from the
 * values of that moment.
 */
#include "app/presentation/startup/ajustes_wiring.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/presentation/startup/alimentar_desde_perfil.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/marketing_remote_data_source.h"
#include "app/data/repositories/marketing/marketing_repository_impl.h"
#include "app/data/services/sync/sync_manager.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cortes_caja_provider.h"
#include "app/presentation/providers/marketing_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/registro_actividad_provider.h"
#include "app/presentation/providers/settings_provider.h"
#include "app/presentation/widgets/pos/ajustes/modal_ajustes_ticket.h"

#include <QDebug>
#include <QMetaObject>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

void registerMarketingServices(core::ServiceContainer& c) {
    c.add<data::MarketingRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::MarketingRemoteDataSource>(c.get<platform::BackendClient>());
    });
    c.add<domain::MarketingRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::MarketingRepositoryImpl>(c.get<data::MarketingRemoteDataSource>());
    });
    c.add<MarketingProvider>([](core::ServiceContainer& c) {
        return std::make_shared<MarketingProvider>(c.get<domain::MarketingRepository>());
    });
}

void alimentarMarketing(const std::shared_ptr<MarketingProvider>& marketing,
                        const std::shared_ptr<ProfileProvider>& perfil) {
    alimentarDesdePerfil(marketing, perfil);
}

std::function<void(QWidget* ancla)> abridorAjustesTicket(core::ServiceContainer& c) {
    auto cart = c.get<CartProvider>();
    auto operador = c.get<ActiveEmpleadoProvider>();
    auto perfil = c.get<ProfileProvider>();
    auto negocio = c.get<NegocioProvider>();
    auto ajustes = c.get<SettingsProvider>();
    auto marketing = c.get<MarketingProvider>();
    auto bitacora = c.get<RegistroActividadProvider>();
    // The sync manager and the sales repository are kept weakly because the returned callback ends
    // up stored in the shell. Each use locks first: with the sync manager gone the dialog counts
    // as offline, and with the repository gone the alert is dropped.
    std::weak_ptr<data::SyncManager> sync = c.get<data::SyncManager>();
    std::weak_ptr<domain::VentasRepository> ventas = c.get<domain::VentasRepository>();
    auto cortes = c.get<CortesCajaProvider>();
    return [=](QWidget* ancla) {
        ModalAjustesTicket::Dependencias d;
        d.cart = cart;
        const auto& empleado = operador->empleadoActivo();
        const auto& profile = perfil->profile();
        d.rol = operador->actingRole();
        // The role chosen for the shift comes first and the profile's role fills in when there is
        // none. Without either, d.rol stays empty and rolWire below becomes an empty string.
        if (!d.rol && profile) {
            d.rol = profile->rol;
        }
        // Id and name come from the same person: the active employee, else the profile, else both
        // are empty. The role is settled apart, so rolWire can name the shift's role instead of
        // the employee's main one.
        d.operador.id = empleado ? empleado->id : (profile ? profile->id : QString());
        d.operador.nombre = empleado ? empleado->nombre : (profile ? profile->nombre : QString());
        d.operador.rolWire = d.rol ? domain::memberName(*d.rol) : QString();
        d.idNegocio = profile && profile->idNegocio ? profile->idNegocio : perfil->idNegocioActivo();
        // Evaluated when the dialog asks, not at opening: if the business loads while the dialog
        // is up, the next call moves from the settings' rate to the business's own.
        d.tarifaEstandarLlevar = [negocio, ajustes] {
            return negocio->negocio() ? negocio->negocio()->tarifaEnvioLlevar : ajustes->tarifaEnvioLlevar();
        };
        if (negocio->negocio()) {
            d.fidelidadActiva = negocio->negocio()->fidelidadActiva;
        }
        d.buscarCupon = [marketing](const QString& codigo, bool enLinea) {
            return marketing->validarCupon(codigo, enLinea);
        };
        d.enLinea = [sync] {
            const auto s = sync.lock();
            return s && s->isOnline();
        };
        d.registrarEvento = [bitacora](const RegistroActividadProvider::Evento& e) { bitacora->registrarEvento(e); };
        d.alertaAdmin = [ventas](const domain::AlertaAdminInformativa& a) {
            // On a worker: an alert never holds up or fails the apply.
            (void)QtConcurrent::run(hilosDeLaAplicacion(), [ventas, a] {
                try {
                    // Locked on the worker, at the moment of sending, so a queued alert does not
                    // keep the repository alive.
                    if (const auto v = ventas.lock()) {
                        v->emitirAlertaAdminInformativa(a);
                    }
                } catch (const std::exception& error) {
                    qWarning().noquote() << QStringLiteral("Aviso: alerta de administrador no enviada: ") +
                                                QString::fromUtf8(error.what());
                }
            });
        };
        d.cortes = cortes;
        ModalAjustesTicket::abrir(ancla, std::move(d));
    };
}

} // namespace korvel::ui
