#pragma once

#include "app/core/utils/linea_pedido_display.h"
#include "app/domain/entities/ventas/detalle_venta.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

#include <QString>

#include <map>
#include <optional>

namespace korvel::data {

// Names, variants, weights and units of an order's lines, by line id (may lack entries).
using DraftsPorLinea = std::map<QString, domain::DetalleVentaDraft>;

// One order line as the tickets print it: its display model and the weight and unit, each taken from
// the line and else from its draft.
struct LineaTicket {
    core::LineaPedidoDisplay display;
    std::optional<double> pesoGramos;
    std::optional<QString> unidadMedida;
    const domain::DetalleVentaDraft* draft = nullptr;

    // The quantity text ("3x", "1.500 kg") followed by the title; a package line reads "1x Docena ...".
    QString titulo() const;
};

// The texts about an order that the customer receipt, the kitchen tickets and the waiting ticket share.
class TicketVentaTextos {
public:
    // `nombre` replaces the draft's product name when given and not blank (a station's kitchen text).
    static LineaTicket linea(const domain::DetalleVenta& detalle, const DraftsPorLinea& drafts,
                             const std::optional<QString>& nombre = std::nullopt);

    // The customer's phone trimmed, unless blank or really the business's own phone.
    static std::optional<QString> telefonoCliente(const domain::Venta& venta,
                                                  const std::optional<QString>& telefonoNegocio);
    // The counter name when not blank; else the customer phone when `mostrarTelefono`.
    static std::optional<QString> clienteMostrado(const domain::Venta& venta,
                                                  const std::optional<QString>& telefonoCliente, bool mostrarTelefono);
    // The table name, else its id.
    static QString mesa(const domain::Venta& venta);

    // Whether the order carries a vehicle to print.
    static bool tieneVehiculo(const domain::Venta& venta);
    // "AUTO: " and the vehicle's description, or "Vehiculo"; a damaged snapshot never stops the ticket.
    static QString autoLinea(const domain::Venta& venta);
    // "Tipo: Sedán | Tapetes: 4", either part alone, or nullopt.
    static std::optional<QString> detallesVehiculo(const domain::Venta& venta);
    // "Obs: " and the reception notes, else the snapshot's notes, or nullopt.
    static std::optional<QString> observacionVehiculo(const domain::Venta& venta);
};

// The trimmed text, or nullopt when absent or blank.
std::optional<QString> textoNoVacio(const std::optional<QString>& text);

} // namespace korvel::data
