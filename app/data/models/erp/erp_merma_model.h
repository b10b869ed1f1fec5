#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/erp_merma.h"

namespace korvel::data {

// A row of `erp_mermas`; names come from the product, variant and profile joins, else flat columns.
// Registered through a backend procedure, so there is no writer.
struct ErpMermaModel : domain::ErpMerma {
    // A name that is not text, a number column of another kind or a non-boolean "desconto_stock" throws.
    static ErpMermaModel fromMap(const core::json::Json& row);
    static ErpMermaModel fromEntity(const domain::ErpMerma& merma);
};

} // namespace korvel::data
