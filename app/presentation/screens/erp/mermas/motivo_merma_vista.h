#pragma once

#include "app/core/theme/material_icon.h"
#include "app/domain/enums/erp_motivo_merma.h"

#include <array>

namespace korvel::ui::erp {

// The reasons in the order every chip row shows them.
inline constexpr std::array<domain::ErpMotivoMerma, 6> kMotivosMerma = {
    domain::ErpMotivoMerma::caducidad,      domain::ErpMotivoMerma::rotura,         domain::ErpMotivoMerma::derrame,
    domain::ErpMotivoMerma::descomposicion, domain::ErpMotivoMerma::consumoInterno, domain::ErpMotivoMerma::otro,
};

// The reason's icon, the same on chips, cards and figures.
core::MaterialIcon iconoMotivo(domain::ErpMotivoMerma motivo);

} // namespace korvel::ui::erp
