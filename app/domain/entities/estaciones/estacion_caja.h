#pragma once

#include "app/domain/entities/estaciones/impresoras_estacion.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include "app/core/json/json.h"

#include <optional>
#include <vector>

namespace korvel::domain {

// A cash-register station. Keep the invariants (printers with unique non-empty ids, switched-off ids
// without repeats) by building through normalizada(), fromJson or copyWith.
struct EstacionCaja : ImpresorasEstacion {
    QString id;
    QString nombre = QStringLiteral("Caja");
    bool enviarComandaCocina = true; // local sales also send kitchen tickets
    bool modoCocinaGeneral = false;
    std::optional<PrinterConfig> impresoraCocinaGeneral;
    bool activa = true;
    QDateTime creadoEn;

    struct Cambios {
        std::optional<bool> activa;
        std::optional<PrinterConfig> impresoraCocinaGeneral;
        std::optional<std::vector<PrinterConfig>> impresoras;
        std::optional<QStringList> impresorasApagadas;
    };

    EstacionCaja normalizada() const;
    // Absent values keep the current ones; switched-off marks of printers that left the station are dropped.
    EstacionCaja copyWith(const Cambios& cambios) const;

    static EstacionCaja fromJson(const core::json::Json& json);
    core::json::Json toJson() const;
};

} // namespace korvel::domain
