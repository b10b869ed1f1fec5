#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <string_view>
#include <vector>

// What the cash and kitchen stations share: their printer list with its switched-off marks, and the
// tolerant readers of their JSON forms.
namespace korvel::domain::estaciones {

// Printers with an empty id dropped and the first of each id kept, in first-seen order.
std::vector<PrinterConfig> normalizarImpresoras(const std::vector<PrinterConfig>& impresoras);
// Each id once, in first-seen order.
QStringList sinRepetidos(const QStringList& ids);
// The ids that belong to a printer of the list, in order.
QStringList soloDeImpresoras(const QStringList& ids, const std::vector<PrinterConfig>& impresoras);

std::vector<PrinterConfig> activas(bool tieneImpresora, const std::vector<PrinterConfig>& impresoras,
                                   const QStringList& apagadas);
// The first active printer, else the first printer whatever its state.
std::optional<PrinterConfig> principal(bool tieneImpresora, const std::vector<PrinterConfig>& impresoras,
                                       const QStringList& apagadas);

// "impresoras" as a list or a map of printer maps (bad elements skipped), else the single "impresora".
std::vector<PrinterConfig> leerImpresoras(const core::json::Json& row);
// A list, or a map's values, of texts (nulls skipped); anything else gives an empty list.
QStringList leerTextos(const core::json::Json& row, std::string_view key);
// The printer under key when it is a map, else absent.
std::optional<PrinterConfig> leerImpresora(const core::json::Json& row, std::string_view key);
// "creado_en" in its own zone; missing or unreadable gives now.
QDateTime leerCreadoEn(const core::json::Json& row);
// ISO-8601 in the value's own zone: "Z" for UTC, no suffix for local time.
QString isoPropia(const QDateTime& fecha);

core::json::Json impresorasJson(const std::vector<PrinterConfig>& impresoras);
core::json::Json impresoraOrNull(const std::optional<PrinterConfig>& impresora);

} // namespace korvel::domain::estaciones
