/*
 * Builds the waste records' layers in the container, from the backend client through data source
 * and repository up to the state holder, and then registers their screen under the console's
 * mermas entry. The last part asks for the new holder at once, so the ledger, profile, catalogue
 * and console registry must already be obtainable when this runs.
 */
#include "app/presentation/startup/erp_mermas_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/erp_mermas_remote_data_source.h"
#include "app/data/repositories/erp/erp_mermas_repository_impl.h"
#include "app/domain/repositories/catalogo_repository.h"
#include "app/platform/backend/backend_client.h"
#include "app/presentation/providers/erp_mermas_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/mermas/erp_mermas_screen.h"

namespace korvel::ui {

void registrarMermasErp(core::ServiceContainer& c) {
    c.add<data::ErpMermasRemoteDataSource>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpMermasRemoteDataSource>(c.get<platform::BackendClient>());
    });
    // Registered under the domain interface, so the state holder does not depend on the
    // implementation or its data source.
    c.add<domain::ErpMermasRepository>([](core::ServiceContainer& c) {
        return std::make_shared<data::ErpMermasRepositoryImpl>(c.get<data::ErpMermasRemoteDataSource>());
    });
    c.add<ErpMermasProvider>([](core::ServiceContainer& c) {
        return std::make_shared<ErpMermasProvider>(c.get<domain::ErpMermasRepository>());
    });
    erp::MermasServicios servicios;
    servicios.mermas = c.get<ErpMermasProvider>();
    servicios.erp = c.get<ErpProvider>();
    servicios.perfil = c.get<ProfileProvider>();
    servicios.catalogo = c.get<domain::CatalogoRepository>();
    // The lambda owns a copy of the bundle, so it stays usable after this function returns, and
    // each call builds a new screen over the same holders.
    c.get<erp::RegistroConsolaErp>()->registrarPantalla(erp::EntradaConsola::mermas,
                                                        [servicios] { return new erp::ErpMermasScreen(servicios); });
}

} // namespace korvel::ui
