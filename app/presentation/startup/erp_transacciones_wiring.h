#pragma once

#include <QString>

namespace korvel::core {
class ServiceContainer;
}

namespace korvel::ui {

// The console's transaction form (ErpTransaccionScreen) in the console's registry; receipt photos are kept in
// `carpetaDatos`/comprobantes_erp.
void registrarFormularioTransaccionErp(core::ServiceContainer& c, const QString& carpetaDatos);

} // namespace korvel::ui
