#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// One extra-charge line of a ticket: a fixed amount, or a percentage of the ticket subtotal (the base)
// when `porcentaje` is above 0.
struct CargoExtraItem {
    // A new UUID when the cashier adds it, "legacy" for a sale's single old-style charge, "ce_<n>" when
    // read from JSON without one.
    QString id;
    QString concepto;
    double monto = 0.0;
    double porcentaje = 0.0;

    // Numeric comparison: a NaN is never equal.
    bool operator==(const CargoExtraItem&) const = default;

    // The amount of this line on `base`, to the centavo.
    double calcularImporte(double base) const;

    // {"id", "concepto", "monto", "porcentaje"} in this order, amounts as reals.
    core::json::Json toJson() const;
    // Absent or null keys give "" and 0; a present value of another type throws TypeError.
    static CargoExtraItem fromJson(const core::json::Json& map);
    // Non-lists give an empty list; entries that are not maps, or whose amount and percentage are both not
    // above 0, are skipped; an empty id becomes "ce_<position in the input>".
    static std::vector<CargoExtraItem> parseList(const core::json::Json& value);
    static core::json::Json toJsonList(const std::vector<CargoExtraItem>& items);

    // The lines' amounts added in centavos.
    static double sumarImportes(const std::vector<CargoExtraItem>& items, double base);
    // Trimmed non-empty concepts joined with " + "; nullopt when none remains.
    static std::optional<QString> concatenarConceptos(const std::vector<CargoExtraItem>& items);
    // The percentage of a list of exactly one percentage line, else 0.
    static double porcentajeUnicoOResumen(const std::vector<CargoExtraItem>& items);
};

} // namespace korvel::domain
