#pragma once

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {
struct Producto;

// A vehicle size class that a car wash prices by (key "pickup_doble", label "Pick up doble").
struct ClasificacionVehiculo {
    QString key;
    QString label;

    bool operator==(const ClasificacionVehiculo&) const = default;
};

// The size classes a car wash sells, and the class key of a free name.
class AutolavadoClasificacionesHelper {
public:
    // The key of a free name: lower case, Spanish accents folded, every other run of characters
    // outside a-z and 0-9 turned into one "_", no "_" at either end; never empty ("vehiculo").
    static QString slugify(const QString& text);

    // The ten classes used when the catalogue defines none, in display order.
    static const std::vector<ClasificacionVehiculo>& clasificacionesPorDefecto();
    // The label of one of those ten keys (exact key), or nullopt.
    static std::optional<QString> etiquetaPorDefecto(const QString& key);

    // The classes the business sells: the active variants of its active car-wash products, keyed by
    // their vehicle type (else the slug of their name), the first variant of a key giving its label.
    // The default classes when there are none.
    static std::vector<ClasificacionVehiculo> extraerClasificaciones(const std::vector<Producto>& productos);

    // The label of a vehicle's size code: the default class's label, else etiquetaDesdeClave.
    static QString etiquetaClase(const QString& key);
    // The label of a key that no table knows: "_" read as blanks, each word with its first character
    // upper-cased and the rest kept (mini_van -> Mini Van, 4x4_ALTA -> 4x4 ALTA).
    static QString etiquetaDesdeClave(const QString& key);
};

} // namespace korvel::domain
