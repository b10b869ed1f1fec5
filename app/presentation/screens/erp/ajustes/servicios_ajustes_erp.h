#pragma once

#include "app/presentation/screens/erp/consola/sesion_consola_erp.h"

#include <memory>

namespace korvel::ui {
class ActiveEmpleadoProvider;
class ErpConfiguracionProvider;
class ErpProvider;
class SettingsProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// What the ledger settings screen reads and changes.
struct ServiciosAjustesErp {
    SesionConsolaErp sesion;
    std::shared_ptr<ErpConfiguracionProvider> configuracion;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<SettingsProvider> ajustes;
    // Tells the PIN panel when the operator changes; may be null.
    std::shared_ptr<ActiveEmpleadoProvider> empleado;
};

} // namespace korvel::ui::erp
