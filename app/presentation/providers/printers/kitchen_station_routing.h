#pragma once

#include "app/core/json/json.h"
#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/empleados/empleado.h"
#include "app/domain/entities/estaciones/estacion_cocina.h"
#include "app/domain/entities/impresoras/printer_config.h"
#include "app/domain/entities/ventas/detalle_venta.h"

#include <QString>

#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace korvel::ui {

// One kitchen that gets a ticket and the printer it prints on. The kitchen is an employee value: a
// station becomes a cook carrying the station's filter, the general kitchen an employee named
// "Cocina General" with no filter.
struct KitchenRoute {
    domain::Empleado cocina;
    domain::PrinterConfig impresora;
};

// What routing reads of the printers state holder at the moment of a print.
struct KitchenRoutingSnapshot {
    std::vector<domain::PrinterConfig> printers;
    std::vector<domain::EstacionCocina> cocinas;
    bool modoCocinaGeneral = false;
    std::vector<domain::PrinterConfig> impresorasActivasCocinaGeneral;
    bool despachoCocinaCargado = false;
    QString deviceId;
    std::function<bool(const domain::PrinterConfig&)> isPrinterRemote;
};

struct KitchenRouting {
    bool omitir = false; // the print is skipped on purpose (every cook's printer switched off)
    std::vector<KitchenRoute> rutas;
};

// Which kitchens receive a ticket, on which printer, with which lines and texts. Pure functions.
namespace kitchen_routing {

inline const QString kSinCategoria = QStringLiteral("__sin_categoria__");

KitchenRouting resolverEstacionesCocina(const KitchenRoutingSnapshot& snapshot,
                                        const std::optional<domain::Empleado>& operador,
                                        const std::vector<domain::Empleado>& empleados, bool esPedidoEntrante,
                                        bool esReimpresionManual, bool conRespaldos);

// The printer to use now for a configured one (looked up by id, then address, then name), or the
// printer of a kitchen employee.
std::optional<domain::PrinterConfig> resolverImpresoraViva(const KitchenRoutingSnapshot& snapshot,
                                                           const std::optional<domain::PrinterConfig>& configurada,
                                                           const std::optional<QString>& idEmpleado);

// The lines of `lineas` that belong to the kitchen with this filter, in order.
std::vector<domain::DetalleVenta> filtrarParaEstacion(const std::vector<domain::DetalleVenta>& lineas,
                                                      const std::optional<core::json::Json>& filtro,
                                                      const data::DraftsPorLinea& drafts);

// Product id -> kitchen text of a route's filter (trimmed, non-empty).
std::map<QString, QString> textosComanda(const std::optional<core::json::Json>& filtro);

domain::Empleado identidadEstacion(const domain::EstacionCocina& estacion);
domain::Empleado identidadCocinaGeneral(const std::optional<domain::Empleado>& operador, const QString& idSinOperador);

} // namespace kitchen_routing

} // namespace korvel::ui
