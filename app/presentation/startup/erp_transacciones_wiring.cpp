/*
 * Gathers the services of the transaction form, adds a receipts store made just for it, and gives
 * the console's registry a factory for the form. The services are fixed at registration, while the
 * details of an opening arrive with each call of the factory.
 */
#include "app/presentation/startup/erp_transacciones_wiring.h"

#include "app/core/services/service_container.h"
#include "app/data/services/erp/comprobantes_erp_store.h"
#include "app/platform/documents/file_dialog_service.h"
#include "app/presentation/providers/erp_configuracion_provider.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/providers/profile_provider.h"
#include "app/presentation/providers/proveedores/proveedores_provider.h"
#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/transacciones/erp_transaccion_screen.h"

#include <QDir>

namespace korvel::ui {

void registrarFormularioTransaccionErp(core::ServiceContainer& c, const QString& carpetaDatos) {
    erp::ServiciosTransaccion s;
    s.erp = c.get<ErpProvider>();
    s.configuracion = c.get<ErpConfiguracionProvider>();
    s.perfil = c.get<ProfileProvider>();
    s.registro = c.get<erp::RegistroConsolaErp>();
    // With `carpetaDatos` "/datos" the store gets "/datos/comprobantes_erp". QDir::filePath only
    // joins the two parts and does not create the folder.
    s.comprobantes =
        std::make_shared<data::ComprobantesErpStore>(QDir(carpetaDatos).filePath(QStringLiteral("comprobantes_erp")));
    s.archivos = c.get<platform::FileDialogService>();
    s.proveedores = c.get<ProveedoresProvider>();
    s.registro->registrarFormularioTransaccion(
        [s](const erp::AperturaTransaccion& apertura) { return new erp::ErpTransaccionScreen(s, apertura); });
}

} // namespace korvel::ui
