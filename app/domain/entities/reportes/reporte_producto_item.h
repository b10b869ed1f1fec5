#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>
#include <vector>

namespace korvel::domain {

// One row of the sales-by-product report.
struct ReporteProductoItem {
    QString idProducto;
    QString nombreProducto = QStringLiteral("Producto");
    std::optional<QString> idCategoria;
    QString nombreCategoria = QStringLiteral("Sin categoría");
    // Units sold.
    double cantidadTotal = 0.0;
    double precioPromedio = 0.0;
    double totalGenerado = 0.0;

    // Texts through their text form; a present non-number amount throws TypeError.
    static ReporteProductoItem fromJson(const core::json::Json& row);
    core::json::Json toJson() const;

    // The report's closing line for the tickets' own discounts and charges ("Descuentos y cargos del ticket"):
    // no product, no units, the category "Ticket". It is no product: shown and printed below them.
    bool esAjusteDelTicket() const;
};

// The report's rows split into its products and the tickets' discount line, if any.
struct FilasReporteProductos {
    std::vector<ReporteProductoItem> productos;
    std::optional<ReporteProductoItem> ajusteDelTicket;

    static FilasReporteProductos de(const std::vector<ReporteProductoItem>& filas);
};

} // namespace korvel::domain
