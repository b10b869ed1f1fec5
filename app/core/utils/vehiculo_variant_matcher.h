#pragma once

#include <QString>
#include <QStringList>

namespace korvel::core {

// Picks the variant of a car-wash service that prices a vehicle's size class, tolerating variants that
// the owner named freely ("Camioneta chica", "Sedán / Auto").
class VehiculoVariantMatcher {
public:
    // The label of a size class key ("suv_grande" -> "SUV Grande"); a blank key gives "Vehículo".
    static QString nombreLegibleTipo(const QString& key);

    // Words and model names that identify a class inside a free variant name, most telling first.
    static QStringList keywords(const QString& key);
};

} // namespace korvel::core
