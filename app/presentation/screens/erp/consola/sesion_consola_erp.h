#pragma once

#include "app/core/services/operador_jwt_result.h"
#include "app/core/services/supabase_auth_bridge.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/empleados/user_profile.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace korvel::platform {
class BackendClient;
}

namespace korvel::ui {
class ActiveEmpleadoProvider;
class ProfileProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// What the console's gate, drawer and dashboard need of the operator session. The reads and the switches run on
// the GUI thread; the three backend calls block and run on a worker.
struct SesionConsolaErp {
    std::function<std::optional<domain::Empleado>()> empleadoActivo;
    std::function<std::optional<domain::UserProfile>()> perfil;
    std::function<std::optional<QString>()> idNegocioActivo;
    std::function<void(bool)> setModoErp;
    std::function<void(const domain::Empleado&)> actualizarEmpleadoActivo;
    std::function<void()> logoutEmpleado;
    // Gives up the ERP scope of a token that came after its dialog closed.
    std::function<void()> soltarTokenErp;

    // An operator token (installed in the session bridge on success).
    std::function<core::OperadorJwtResult(const QString& idNegocio, const core::OperadorLogin& login)> mint;
    // fn_actualizar_pin_erp; throws on failure.
    std::function<void(const QString& idNegocio, const QString& idEmpleado, const QString& pin)> guardarPinErp;
    // Whether the staff row of `idEmpleado` has an ERP PIN; none when there is no such row. Throws on failure.
    std::function<std::optional<bool>(const QString& idNegocio, const QString& idEmpleado)> tienePinErp;

    // The active business, else the profile's, else the empty text.
    QString idNegocio() const;

    static SesionConsolaErp desde(const std::shared_ptr<ActiveEmpleadoProvider>& operador,
                                  const std::shared_ptr<ProfileProvider>& perfil,
                                  const std::shared_ptr<core::SupabaseAuthBridge>& bridge,
                                  const std::shared_ptr<platform::BackendClient>& backend);
};

} // namespace korvel::ui::erp
