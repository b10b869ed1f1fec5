#include "app/presentation/screens/erp/mermas/motivo_merma_vista.h"

#include "app/core/utils/erp_icon_helper.h"

namespace korvel::ui::erp {

core::MaterialIcon iconoMotivo(domain::ErpMotivoMerma motivo) {
    using domain::ErpMotivoMerma;
    switch (motivo) {
    case ErpMotivoMerma::caducidad:
        return "event_busy";
    case ErpMotivoMerma::rotura:
        return core::ErpIconHelper::getIcon(QStringLiteral("glass-water"));
    case ErpMotivoMerma::derrame:
        return "water_drop";
    case ErpMotivoMerma::descomposicion:
        return "compost";
    case ErpMotivoMerma::consumoInterno:
        return core::ErpIconHelper::getIcon(QStringLiteral("utensils"));
    case ErpMotivoMerma::otro:
        break;
    }
    return "help_outline";
}

} // namespace korvel::ui::erp
