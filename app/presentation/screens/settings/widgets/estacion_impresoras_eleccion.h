#pragma once

#include "app/domain/entities/impresoras/printer_config.h"

#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::ui {

// The printer a station form offers first: the first network printer, else the first of all; none without any.
std::optional<QString> impresoraPorDefecto(const std::vector<domain::PrinterConfig>& todas);

// The chosen printers in their order: each id among this device's printers, else among the station's stored
// ones (a printer this device does not list); ids found in neither are skipped.
std::vector<domain::PrinterConfig> resolverImpresorasElegidas(const QStringList& ids,
                                                              const std::vector<domain::PrinterConfig>& todas,
                                                              const std::vector<domain::PrinterConfig>& guardadas);

} // namespace korvel::ui
