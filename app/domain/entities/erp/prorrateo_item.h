#pragma once

#include <QString>

#include <nlohmann/json.hpp>

namespace korvel::domain {

// One business group's share of a split amount.
struct ProrrateoItem {
    QString idGrupo;
    // The group's name when the share was made, for display.
    QString nombreGrupo;
    // 0 to 100.
    double porcentaje = 0.0;
    // The amount times porcentaje / 100, rounded to cents when the share is made.
    double monto = 0.0;

    // Ids and names in their text form; numbers must be numbers (TypeError otherwise), missing gives 0.
    static ProrrateoItem fromMap(const nlohmann::ordered_json& map);
    nlohmann::ordered_json toMap() const;
};

} // namespace korvel::domain
