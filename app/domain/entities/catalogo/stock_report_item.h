#pragma once

#include <QString>

#include <optional>

namespace korvel::domain {

// One line of the stock replenishment report: a product, or one size of it.
struct StockReportItem {
    QString nombre;
    std::optional<QString> presentacion;
    // None when the product's category is not among the loaded ones.
    std::optional<QString> categoria;
    std::optional<QString> sku;
    double stock = 0.0;
    QString unidad;
    bool pocoStock = false;
    bool agotado = false;

    // "Nombre (Presentación)", or the name alone.
    QString displayName() const { return nombreVisible(nombre, presentacion ? &*presentacion : nullptr); }
    static QString nombreVisible(const QString& nombre, const QString* presentacion) {
        return presentacion != nullptr && !presentacion->isEmpty()
                   ? nombre + QStringLiteral(" (") + *presentacion + u')'
                   : nombre;
    }
};

} // namespace korvel::domain
