/*
 * Hands the reprint helper the sources it reads, as functions that answer with the state at the
 * moment of the call. Staff, operator, profile and business come straight from their holders
 * through weak references. Suppliers are read from the backend on a worker thread and arrive as a
 * future. The helper's configuration is shared by the program, so the second function replaces it
 * with an empty one at tear-down.
 */
#include "app/presentation/startup/reimpresion_wiring.h"
#include "app/presentation/providers/vigias_aplicacion.h"

#include "app/core/services/service_container.h"
#include "app/data/repositories/proveedores/proveedores_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/empleados_provider.h"
#include "app/presentation/providers/negocio_provider.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/utils/reimpresion_comprobantes_helper.h"

#include <QDebug>
#include <QtConcurrent/QtConcurrentRun>

namespace korvel::ui {

void registrarReimpresiones(core::ServiceContainer& c) {
    ReimpresionComprobantesHelper::Fuentes f;
    f.printers = c.get<PrintersProvider>();
    std::weak_ptr<EmpleadosProvider> empleados = c.get<EmpleadosProvider>();
    f.empleados = [empleados] {
        const auto e = empleados.lock();
        return e ? e->empleados() : std::vector<domain::Empleado>{};
    };
    std::weak_ptr<ActiveEmpleadoProvider> operador = c.get<ActiveEmpleadoProvider>();
    f.operador = [operador]() -> std::optional<domain::Empleado> {
        const auto o = operador.lock();
        return o ? o->empleadoActivo() : std::nullopt;
    };
    std::weak_ptr<ProfileProvider> perfil = c.get<ProfileProvider>();
    f.perfil = [perfil]() -> std::optional<domain::UserProfile> {
        const auto p = perfil.lock();
        return p ? p->profile() : std::nullopt;
    };
    // The business is offered from two sources: this one is what the profile holds, the other
    // further down comes from the business holder. They are separate, so one can be empty while
    // the other has a value.
    f.negocioDelPerfil = [perfil]() -> std::optional<domain::Negocio> {
        const auto p = perfil.lock();
        return p ? p->negocioActual() : std::nullopt;
    };
    std::weak_ptr<NegocioProvider> negocio = c.get<NegocioProvider>();
    f.negocio = [negocio]() -> std::optional<domain::Negocio> {
        const auto n = negocio.lock();
        return n ? n->negocio() : std::nullopt;
    };
    // This repository is created here and not taken from the container. The function below and
    // each running task share its ownership, so it outlives a read in progress.
    auto proveedores = std::make_shared<data::ProveedoresRepositoryImpl>(c.get<platform::BackendClient>());
    f.proveedores = [proveedores](const QString& idNegocio) {
        // The task owns copies of the repository pointer and the business id, since the caller may
        // have returned before a thread takes it up.
        return QtConcurrent::run(hilosDeLaAplicacion(), [proveedores, idNegocio] {
            try {
                return proveedores->getProveedores(idNegocio);
            } catch (const std::exception& error) {
                qWarning().noquote() << "[ReimpresionComprobantes] Proveedores no leídos:" << error.what();
                // Catching inside the task keeps the exception out of the future, where it would
                // be rethrown to whoever asks for the result. The price is that a failed read
                // looks like a business without suppliers; only the log tells them apart.
                return std::vector<domain::Proveedor>{};
            }
        });
    };
    ReimpresionComprobantesHelper::configurar(std::move(f));
}

void quitarReimpresiones() {
    // The empty set carries no printers holder and no functions, so nothing captured above is
    // passed on with it.
    ReimpresionComprobantesHelper::configurar({});
}

} // namespace korvel::ui
