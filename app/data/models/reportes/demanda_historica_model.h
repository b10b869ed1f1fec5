#pragma once

#include "app/core/json/json.h"

#include <optional>
#include <vector>

namespace korvel::data {

// One hour of the business's historical demand: the average of orders in that hour of a weekday (Sunday
// is 0). Each number may come as a number or a numeric text; one that is missing or unreadable is absent,
// an absent average counts as 0.
struct DemandaHistoricaModel {
    double promedioPedidos = 0.0;
    std::optional<double> diaSemana;
    std::optional<double> hora;

    // nullopt when the row is not a map.
    static std::optional<DemandaHistoricaModel> fromJson(const core::json::Json& row);
    // The rows that are maps, in order.
    static std::vector<DemandaHistoricaModel> fromRows(const std::vector<core::json::Json>& rows);
};

} // namespace korvel::data
