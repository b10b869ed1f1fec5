#include "app/presentation/screens/erp/consola/sesion_consola_erp.h"

#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/active_empleado_provider.h"
#include "app/presentation/providers/profile_provider.h"

namespace korvel::ui::erp {

using core::json::Json;

QString SesionConsolaErp::idNegocio() const {
    if (idNegocioActivo) {
        if (const auto id = idNegocioActivo(); id && !id->isEmpty()) {
            return *id;
        }
    }
    if (perfil) {
        if (const auto p = perfil(); p && p->idNegocio) {
            return *p->idNegocio;
        }
    }
    return {};
}

SesionConsolaErp SesionConsolaErp::desde(const std::shared_ptr<ActiveEmpleadoProvider>& operador,
                                         const std::shared_ptr<ProfileProvider>& perfil,
                                         const std::shared_ptr<core::SupabaseAuthBridge>& bridge,
                                         const std::shared_ptr<platform::BackendClient>& backend) {
    std::weak_ptr<ActiveEmpleadoProvider> o = operador;
    std::weak_ptr<ProfileProvider> p = perfil;
    std::weak_ptr<core::SupabaseAuthBridge> b = bridge;
    std::weak_ptr<platform::BackendClient> api = backend;
    SesionConsolaErp s;
    s.empleadoActivo = [o]() -> std::optional<domain::Empleado> {
        const auto op = o.lock();
        return op ? op->empleadoActivo() : std::nullopt;
    };
    s.perfil = [p]() -> std::optional<domain::UserProfile> {
        const auto pp = p.lock();
        return pp ? pp->profile() : std::nullopt;
    };
    s.idNegocioActivo = [p]() -> std::optional<QString> {
        const auto pp = p.lock();
        return pp ? pp->idNegocioActivo() : std::nullopt;
    };
    s.setModoErp = [o](bool valor) {
        if (const auto op = o.lock()) {
            op->setModoErp(valor);
        }
    };
    s.actualizarEmpleadoActivo = [o](const domain::Empleado& empleado) {
        if (const auto op = o.lock()) {
            op->actualizarEmpleadoActivo(empleado);
        }
    };
    s.logoutEmpleado = [o] {
        if (const auto op = o.lock()) {
            op->logoutEmpleado();
        }
    };
    s.soltarTokenErp = [o] {
        if (const auto op = o.lock()) {
            op->soltarTokenErp();
        }
    };
    s.mint = [b](const QString& idNegocio, const core::OperadorLogin& login) {
        const auto bridge = b.lock();
        if (!bridge) {
            return core::OperadorJwtResult::fallo(QStringLiteral("ERROR"), QStringLiteral("Sesión cerrada."));
        }
        return bridge->mintOperadorJwt(idNegocio, login);
    };
    s.guardarPinErp = [api](const QString& idNegocio, const QString& idEmpleado, const QString& pin) {
        const auto backend = api.lock();
        if (!backend) {
            throw std::runtime_error("Sesión cerrada.");
        }
        backend->rpc("fn_actualizar_pin_erp", Json{{"p_id_negocio", idNegocio.toStdString()},
                                                   {"p_id_empleado", idEmpleado.toStdString()},
                                                   {"p_pin_erp", pin.toStdString()}});
    };
    s.tienePinErp = [api](const QString& idNegocio, const QString& idEmpleado) -> std::optional<bool> {
        const auto backend = api.lock();
        if (!backend) {
            throw std::runtime_error("Sesión cerrada.");
        }
        const auto fila = backend->from("empleados_negocio")
                              .select("tiene_pin_erp")
                              .eq("id", idEmpleado.toStdString())
                              .eq("id_negocio", idNegocio.toStdString())
                              .limit(1)
                              .maybeSingle();
        if (!fila) {
            return std::nullopt;
        }
        const auto valor = fila->find("tiene_pin_erp");
        return valor != fila->end() && valor->is_boolean() && valor->get<bool>();
    };
    return s;
}

} // namespace korvel::ui::erp
