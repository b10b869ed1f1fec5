#pragma once

#include "app/domain/entities/impresoras/printer_config.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace korvel::domain {

// A cash-register station. Keep the invariants (printers with unique non-empty ids, switched-off ids
// without repeats) by building through normalizada(), fromJson or copyWith.
struct EstacionCaja {
    QString id;
    QString nombre = QStringLiteral("Caja");
    bool tieneImpresora = false;
    QList<PrinterConfig> impresoras;
    QStringList impresorasApagadas;
    bool enviarComandaCocina = true; // local sales also send kitchen tickets
    bool modoCocinaGeneral = false;
    std::optional<PrinterConfig> impresoraCocinaGeneral;
    bool activa = true;
    QDateTime creadoEn;

    struct Cambios {
        std::optional<bool> activa;
        std::optional<PrinterConfig> impresoraCocinaGeneral;
        std::optional<QList<PrinterConfig>> impresoras;
        std::optional<QStringList> impresorasApagadas;
    };

    EstacionCaja normalizada() const;
    // Absent values keep the current ones; switched-off marks of printers that left the station are dropped.
    EstacionCaja copyWith(const Cambios& cambios) const;

    QList<PrinterConfig> impresorasActivas() const;
    std::optional<PrinterConfig> impresora() const;
    bool isImpresoraEncendida(const QString& idImpresora) const;

    static EstacionCaja fromJson(const nlohmann::ordered_json& json);
    nlohmann::ordered_json toJson() const;
};

} // namespace korvel::domain
