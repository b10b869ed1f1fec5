#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korvel::domain {
struct Producto;
struct ProductoVariante;

// Picks the variant of a car-wash service that prices a vehicle's size class, tolerating variants that
// the owner named freely ("Camioneta chica", "Sedán / Auto").
class VehiculoVariantMatcher {
public:
    // The active variant that prices the class: first an exact class (slug of the name or the variant's
    // vehicle type), then a name that contains the type or is contained in it, then a name or vehicle
    // type holding one of the class's keywords. Nullopt for a blank type or when nothing fits.
    static std::optional<ProductoVariante> encontrarVariantePara(const Producto& producto,
                                                                 const std::optional<QString>& tipo);

    // The label of a size class key ("suv_grande" -> "SUV Grande"); a blank key gives "Vehículo".
    static QString nombreLegibleTipo(const QString& key);

    // Words and model names that identify a class inside a free variant name, most telling first.
    static QStringList keywords(const QString& key);
};

} // namespace korvel::domain
