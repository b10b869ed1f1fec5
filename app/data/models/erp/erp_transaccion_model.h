#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/erp/erp_transaccion.h"

#include <vector>

namespace korvel::data {

// A row of `erp_transacciones`. Text columns take any value's text form.
struct ErpTransaccionModel : domain::ErpTransaccion {
    // A non-number "monto" or a malformed split given as a list throws TypeError.
    static ErpTransaccionModel fromMap(const core::json::Json& row);
    static ErpTransaccionModel fromEntity(const domain::ErpTransaccion& transaccion);
    // Instants in UTC ending in "Z".
    core::json::Json toMap() const;

    // A split given as a JSON array or as the text of one. A list with a bad element throws; text that
    // does not decode into shares gives an empty split.
    static std::vector<domain::ProrrateoItem> parseDistribucion(const core::json::Json& row);
    static core::json::Json distribucionToJson(const std::vector<domain::ProrrateoItem>& distribucion);
};

} // namespace korvel::data
