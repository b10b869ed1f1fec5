#include "app/presentation/startup/print_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/modulos/modulos_repository_impl.h"
#include "app/data/services/realtime/rtdb_signals_service.h"
#include "app/domain/repositories/empleados_repository.h"
#include "app/domain/repositories/ventas_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/preferences/preferences.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/providers/en_segundo_plano.h"
#include "app/presentation/providers/modulos_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers/print_ui_host.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"

#include <QCoreApplication>
#include <QDebug>
#include <QPromise>

namespace korvel::ui {

void registerPrintServices(core::ServiceContainer& c) {
    if (!c.contains<domain::ModulosRepository>()) {
        c.add<domain::ModulosRepository>([](core::ServiceContainer& c) {
            return std::make_shared<data::ModulosRepositoryImpl>(c.get<platform::BackendClient>(),
                                                                 c.get<platform::Preferences>());
        });
    }
    if (!c.contains<ModulosProvider>()) {
        c.add<ModulosProvider>([](core::ServiceContainer& c) {
            return std::make_shared<ModulosProvider>(c.get<domain::ModulosRepository>(),
                                                     c.get<data::RtdbSignalsService>());
        });
    }
}

void conectarServiciosImpresion(core::ServiceContainer& c, QWidget* ventana) {
    auto printers = c.get<PrintersProvider>();
    printers->uiHost()->setVentanaPrincipal(ventana);
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    std::weak_ptr<CatalogoProvider> catalogo = c.get<CatalogoProvider>();
    std::weak_ptr<ModulosProvider> modulos = c.get<ModulosProvider>();

    PrintServicios s;
    s.operador = [operador]() -> std::optional<domain::Empleado> {
        const auto o = operador.lock();
        return o ? o->empleadoActivo() : std::nullopt;
    };
    s.perfil = [perfil]() -> std::optional<domain::UserProfile> {
        const auto p = perfil.lock();
        return p ? p->profile() : std::nullopt;
    };
    s.negocio = [negocio]() -> std::optional<domain::Negocio> {
        const auto n = negocio.lock();
        return n ? n->negocio() : std::nullopt;
    };
    s.productos = [catalogo]() -> std::vector<domain::Producto> {
        const auto c = catalogo.lock();
        return c ? c->productos() : std::vector<domain::Producto>{};
    };
    s.modulos = [modulos](const QString& idNegocio) -> std::optional<domain::ConfiguracionModulos> {
        const auto m = modulos.lock();
        if (!m || m->status() == ModulosProvider::Status::initial || m->idNegocioCargado() != idNegocio) {
            return std::nullopt;
        }
        return m->configuracion();
    };
    s.cargarModulos = [modulos](const QString& idNegocio) -> QFuture<void> {
        if (const auto m = modulos.lock()) {
            return m->cargar(idNegocio);
        }
        QPromise<void> listo;
        listo.start();
        listo.finish();
        return listo.future();
    };
    // The staff list names who served a sale and routes tickets by cook; read from the device copy once
    // a ticket needs it.
    auto staff = std::make_shared<std::vector<domain::Empleado>>();
    std::weak_ptr<domain::EmpleadosRepository> empleados = c.get<domain::EmpleadosRepository>();
    s.empleados = [staff] { return *staff; };
    s.cargarEmpleados = [staff, empleados](const QString& idNegocio) -> QFuture<void> {
        return enSegundoPlano(
            qApp,
            [empleados, idNegocio] {
                const auto repo = empleados.lock();
                return repo ? repo->getEmpleados(idNegocio) : std::vector<domain::Empleado>{};
            },
            [staff](Resultado<std::vector<domain::Empleado>> r) {
                if (!r.ok()) {
                    qWarning().noquote() << "[PrintersProvider] No se pudo leer el personal:" << r.error;
                    return;
                }
                *staff = std::move(*r.valor);
            });
    };
    std::weak_ptr<domain::VentasRepository> ventas = c.get<domain::VentasRepository>();
    s.abonosDeVenta = [ventas](const QString& idNegocio, const QString& folio, const QDateTime& desde) {
        const auto repo = ventas.lock();
        return repo ? repo->getAbonosDeVenta(idNegocio, folio, desde) : std::vector<domain::MovimientoCaja>{};
    };
    printers->setServicios(std::move(s));
}

} // namespace korvel::ui
