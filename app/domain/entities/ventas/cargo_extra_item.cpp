/*
 * Prices extra-charge lines, converts them to and from JSON, and condenses a list into one amount,
 * one concept text and one percentage. Reading a list drops the lines that charge nothing, while
 * writing emits each line it is given.
 */
#include "app/domain/entities/ventas/cargo_extra_item.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/montos.h"

#include <QStringList>

namespace korvel::domain {

namespace json = core::json;

double CargoExtraItem::calcularImporte(double base) const {
    // A percentage above 0 wins and monto is then ignored: porcentaje 10 with monto 50 on a base
    // of 200 gives 20.
    return core::alCentavo(porcentaje > 0 ? base * (porcentaje / 100.0) : monto);
}

json::Json CargoExtraItem::toJson() const {
    json::Json map = json::Json::object();
    map["id"] = json::text(id);
    map["concepto"] = json::text(concepto);
    map["monto"] = json::real(monto);
    map["porcentaje"] = json::real(porcentaje);
    return map;
}

CargoExtraItem CargoExtraItem::fromJson(const json::Json& map) {
    return CargoExtraItem{
        .id = json::textOr(map, "id"),
        .concepto = json::textOr(map, "concepto"),
        .monto = json::numberOr(map, "monto"),
        .porcentaje = json::numberOr(map, "porcentaje"),
    };
}

std::vector<CargoExtraItem> CargoExtraItem::parseList(const json::Json& value) {
    std::vector<CargoExtraItem> items;
    if (!value.is_array()) {
        return items;
    }
    for (std::size_t position = 0; position < value.size(); ++position) {
        const json::Json& entry = value[position];
        if (!entry.is_object()) {
            continue;
        }
        CargoExtraItem item = fromJson(entry);
        // Written as negated comparisons so that a NaN, for which "> 0" is false, is dropped as
        // well.
        if (!(item.monto > 0) && !(item.porcentaje > 0)) {
            continue;
        }
        if (item.id.isEmpty()) {
            // Skipped entries still count in the position: if entry 0 is dropped, entry 1 without
            // an id becomes "ce_1".
            item.id = QStringLiteral("ce_") + QString::number(position);
        }
        items.push_back(std::move(item));
    }
    return items;
}

json::Json CargoExtraItem::toJsonList(const std::vector<CargoExtraItem>& items) {
    json::Json list = json::Json::array();
    for (const auto& item : items) {
        list.push_back(item.toJson());
    }
    return list;
}

double CargoExtraItem::sumarImportes(const std::vector<CargoExtraItem>& items, double base) {
    std::int64_t centavos = 0;
    for (const auto& item : items) {
        // Each line is brought to the centavo before adding, so the sum matches the lines taken
        // singly: two 10 % lines on 1.04 give 10 + 10 centavos, 0.20, although 20 % would be
        // 0.208.
        centavos += core::aCentavos(item.calcularImporte(base));
    }
    return core::desdeCentavos(centavos);
}

std::optional<QString> CargoExtraItem::concatenarConceptos(const std::vector<CargoExtraItem>& items) {
    QStringList conceptos;
    for (const auto& item : items) {
        const QString concepto = item.concepto.trimmed();
        if (!concepto.isEmpty()) {
            conceptos.append(concepto);
        }
    }
    if (conceptos.isEmpty()) {
        return std::nullopt;
    }
    return conceptos.join(QStringLiteral(" + "));
}

double CargoExtraItem::porcentajeUnicoOResumen(const std::vector<CargoExtraItem>& items) {
    return items.size() == 1 && items.front().porcentaje > 0 ? items.front().porcentaje : 0.0;
}

} // namespace korvel::domain
