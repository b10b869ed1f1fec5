#pragma once

#include <memory>

namespace korvel::domain {
class CatalogoRepository;
}

namespace korvel::ui {
class ErpMermasProvider;
class ErpProvider;
class ProfileProvider;
} // namespace korvel::ui

namespace korvel::ui::erp {

// What the waste screen and its registration form read and call.
struct MermasServicios {
    std::shared_ptr<ErpMermasProvider> mermas;
    std::shared_ptr<ErpProvider> erp;
    std::shared_ptr<ProfileProvider> perfil;
    std::shared_ptr<domain::CatalogoRepository> catalogo;
};

} // namespace korvel::ui::erp
