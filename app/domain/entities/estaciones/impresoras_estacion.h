#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

namespace korvel::domain {

// The printers of a cash or kitchen station, with the ids switched off at the station. Invariants: unique
// non-empty printer ids in first-seen order, switched-off ids without repeats.
struct ImpresorasEstacion {
    bool tieneImpresora = false;
    std::vector<PrinterConfig> impresoras;
    QStringList impresorasApagadas;

    // Empty when printing is off; else the switched-on printers that are not switched off here.
    std::vector<PrinterConfig> impresorasActivas() const;
    // The first active printer, else the first printer whatever its state.
    std::optional<PrinterConfig> impresora() const;
    bool isImpresoraEncendida(const QString& idImpresora) const;

protected:
    void _normalizarImpresoras();
    // Replaces what is given, then drops the switched-off marks of printers no longer at the station.
    void _reemplazarImpresoras(const std::optional<std::vector<PrinterConfig>>& nuevas,
                               const std::optional<QStringList>& apagadas);
    // "tiene_impresora", "impresoras" (a list or a map; bad printers skipped; else the single "impresora")
    // and "impresoras_apagadas".
    void _leerImpresoras(const core::json::Json& row);
    void _escribirImpresoras(core::json::Json& out) const;
};

// Tolerant readers and writers shared by the three station forms.
namespace estaciones {

// A list, or a map's values, of texts (nulls skipped); anything else gives an empty list.
QStringList leerTextos(const core::json::Json& row, std::string_view key);
// The printer under key when it is a map, else absent; a printer that fails to read fails the station.
std::optional<PrinterConfig> leerImpresora(const core::json::Json& row, std::string_view key);
// "creado_en" in its own zone; missing or unreadable gives now.
QDateTime leerCreadoEn(const core::json::Json& row);
// ISO-8601 in the value's own zone: "Z" for UTC, no suffix for local time.
QString isoPropia(const QDateTime& fecha);
core::json::Json impresoraOrNull(const std::optional<PrinterConfig>& impresora);

} // namespace estaciones

} // namespace korvel::domain
