#pragma once

#include "app/domain/entities/estaciones/impresoras_estacion.h"

#include <QDateTime>
#include <QMap>
#include <QString>
#include <QStringList>

#include "app/core/json/json.h"

#include <optional>
#include <utility>
#include <vector>

namespace korvel::domain {

// A kitchen station: its printers, the part of the menu it prepares and a kitchen-ticket text per product.
// Keep the invariants by building through normalizada(), fromJson or copyWith.
struct EstacionCocina : ImpresorasEstacion {
    QString id;
    QString nombre = QStringLiteral("Cocina");
    bool todoElMenu = false;
    QStringList categorias;
    QStringList productos;
    // Product id -> ticket text, both trimmed and non-empty. Kept in insertion order for the JSON form.
    std::vector<std::pair<QString, QString>> textosComandaProductos;
    bool activa = true;
    QDateTime creadoEn;

    struct Cambios {
        std::optional<bool> activa;
        std::optional<std::vector<PrinterConfig>> impresoras;
        std::optional<QStringList> impresorasApagadas;
        std::optional<QStringList> productos;
    };

    EstacionCocina normalizada() const;
    EstacionCocina copyWith(const Cambios& cambios) const;

    std::optional<QString> textoComanda(const QString& idProducto) const;

    // The map that becomes an operator's kitchen filter.
    core::json::Json toFiltroKdsMap() const;

    static EstacionCocina fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

} // namespace korvel::domain
