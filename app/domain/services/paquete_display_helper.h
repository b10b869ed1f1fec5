#pragma once

#include "app/core/json/json.h"
#include "app/core/utils/linea_pedido_display.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {
struct ProductoPaquete;

// Reads the option maps of an order line (drafts, stored sales, the offline queue, kitchen tickets)
// into the display model, and writes the entry that stands for a quantity package in those maps.
class PaqueteDisplayHelper {
public:
    // The entry that stands for the package in a line's options; the package price travels with the
    // line, so its extra price is 0. Pieces beyond the package count as extra.
    static core::json::Json buildPaqueteOpcionMap(const ProductoPaquete& paquete, int cantidadLinea);

    static core::LineaPedidoDisplay fromOpcionesMap(int cantidadLinea, const QString& nombreProducto,
                                                    const std::optional<QString>& nombreVariante,
                                                    const std::vector<core::json::Json>& opciones);

    // The package name inside an older entry's tag: "[Docena +2 extra]" -> "Docena", "[Caja]" -> "Caja";
    // any other text comes back trimmed.
    static QString parseNombreDesdeTagLegado(const QString& tag);

    // True for the map that describes the line's package rather than a modifier option.
    static bool esEntradaPaquete(const core::json::Json& opcion);
};

} // namespace korvel::domain
