#pragma once

#include "app/domain/entities/estaciones/estacion_caja.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/impresoras/printer_config.h"

#include <optional>
#include <vector>

namespace korvel::ui {

// Where a cashier document can go: usable cash-register stations, then printers of no station.
struct DestinosCajaResueltos {
    std::vector<domain::EstacionCaja> estaciones;
    std::vector<domain::PrinterConfig> impresoras;

    int cantidad() const { return static_cast<int>(estaciones.size() + impresoras.size()); }
};

// The answer of the print-destination chooser: the printers to print on; `cancelado` when it was dismissed
// or its screen is gone, and then nothing prints.
struct DestinoImpresionResult {
    std::vector<domain::PrinterConfig> impresoras;
    bool cancelado = false;
};

// Usable stations: active, printing on, at least one printer active and switched on there. Free-standing
// printers: active, cajero or mixta, listed by no active cash station with printing on and by no kitchen
// station with printing on (active or not), in the printer list's order.
DestinosCajaResueltos resolverDestinosDisponibles(const std::vector<domain::EstacionCaja>& cajas,
                                                  const std::vector<domain::EstacionCocina>& cocinas,
                                                  const std::vector<domain::PrinterConfig>& impresoras);

// The configuration in `printers` that describes `configurada` now: the same id, else the same non-empty address,
// else the same non-empty name without regard to case; none when nothing matches.
std::optional<domain::PrinterConfig> buscarImpresoraViva(const std::vector<domain::PrinterConfig>& printers,
                                                         const domain::PrinterConfig& configurada);

} // namespace korvel::ui
