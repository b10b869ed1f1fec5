#pragma once

#include "app/core/json/json.h"

#include <QString>

#include <optional>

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
};

} // namespace korvel::domain
