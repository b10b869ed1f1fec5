#include "app/data/models/reportes/demanda_historica_model.h"

#include "app/core/json/json_read.h"

namespace korvel::data {

// Rejects a non-map up front, because the field readers below look keys up by name.
std::optional<DemandaHistoricaModel> DemandaHistoricaModel::fromJson(const core::json::Json& row) {
    if (!row.is_object()) {
        return std::nullopt;
    }
    DemandaHistoricaModel demanda;
    demanda.promedioPedidos = core::json::tolerantNumberOr(row, "promedio_pedidos", 0.0);
    // The weekday and the hour stay empty when they cannot be read, since 0 is a real value for
    // both (Sunday, midnight) and must not stand for missing data.
    demanda.diaSemana = core::json::optTolerantNumber(row, "dia_semana");
    demanda.hora = core::json::optTolerantNumber(row, "hora");
    return demanda;
}

std::vector<DemandaHistoricaModel> DemandaHistoricaModel::fromRows(const std::vector<core::json::Json>& rows) {
    std::vector<DemandaHistoricaModel> demandas;
    demandas.reserve(rows.size());
    for (const core::json::Json& row : rows) {
        // Skipped rows leave no gap, so an index in the result need not match the same index in
        // rows.
        if (auto demanda = fromJson(row)) {
            demandas.push_back(*demanda);
        }
    }
    return demandas;
}

} // namespace korvel::data
