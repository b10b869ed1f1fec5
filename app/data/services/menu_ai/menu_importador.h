#pragma once

#include "app/domain/services/catalogo/plan_importacion_menu.h"

#include <QString>

#include <memory>

namespace korvel::platform {
class BackendClient;
}
namespace korvel::domain {
class CatalogoRepository;
class NegocioRepository;
} // namespace korvel::domain

namespace korvel::data {

// Stores a reviewed menu as the business's catalogue and marks it onboarded: through `fn_importar_menu`, all
// or nothing; a backend without it (PGRST202) gets the catalogue's own saves under the same ids, in order, the
// flag last. A repeat with the same plan writes the same rows. Blocks; throws on failure.
class MenuImportador {
public:
    MenuImportador(std::shared_ptr<platform::BackendClient> backend,
                   std::shared_ptr<domain::CatalogoRepository> catalogo,
                   std::shared_ptr<domain::NegocioRepository> negocio, std::string procedimiento = "fn_importar_menu");

    void importar(const domain::PlanImportacionMenu& plan, const QString& idNegocio) const;

    // The procedure's argument for `plan`.
    static core::json::Json menuJson(const domain::PlanImportacionMenu& plan);

private:
    std::shared_ptr<platform::BackendClient> _backend;
    std::shared_ptr<domain::CatalogoRepository> _catalogo;
    std::shared_ptr<domain::NegocioRepository> _negocio;
    std::string _procedimiento;
};

} // namespace korvel::data
