#pragma once

#include <memory>

namespace korvel::ui {
class ErpProvider;
class ErpRecordatoriosProvider;
class ProfileProvider;
class ProveedoresProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// What the reminders screen, its form and its postpone dialog read and call.
struct RecordatoriosServicios {
    std::shared_ptr<ErpRecordatoriosProvider> recordatorios;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<ProfileProvider> perfil;
    std::shared_ptr<ProveedoresProvider> proveedores;
};

} // namespace korvel::ui::erp
