#pragma once

#include "app/domain/enums/tipo_entrega.h"

#include <optional>

namespace korvel::domain {

// How the order being built at the point of sale is served; each maps onto the sale's delivery kind of
// the same name.
enum class OrderModality {
    local,
    llevar,
    domicilio,
    agendar,
};

// A cart without a modality is sold as `local`.
TipoEntrega tipoEntregaDe(std::optional<OrderModality> modality);

} // namespace korvel::domain
