#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace korvel::domain {

// One line of a kitchen-display ticket as the ticket feed carries it (keys equal to the field names,
// the line's key being the map key).
struct ItemKds {
    QString id;
    QString nombre;
    std::optional<QString> variante;
    int qty = 1;
    // Modifier options as display labels.
    QStringList opciones;
    std::optional<QString> notas;
    bool preparado = false;
    // Added to an order already sent to the kitchen.
    bool esAgregado = false;
    // Removed from the order.
    bool cancelado = false;
    std::optional<QString> idProducto;
    // Kitchen stations filter lines by it.
    std::optional<QString> idCategoria;
    // Title the kitchen shows for a package line.
    std::optional<QString> tituloCocina;
    // Extra text under the item (a package's detail).
    std::optional<QString> lineaExtra;
};

} // namespace korvel::domain
