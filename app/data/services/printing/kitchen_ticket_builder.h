#pragma once

#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/ventas/detalle_venta.h"
#include "app/domain/entities/ventas/venta.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <optional>
#include <vector>

namespace korvel::data {

// What a kitchen ticket prints besides the order's header and its lines.
struct KitchenTicketInput {
    DraftsPorLinea drafts;
    // The station's kitchen text per product id; a non-blank text replaces the product's name.
    std::map<QString, QString> textosComanda;
    QString nombreEstacion;
    // "58mm" selects 58 mm paper; any other text 80 mm.
    QString paperWidth = QStringLiteral("80mm");
    // Only to recognise a customer phone that is really the business's own.
    std::optional<QString> telefonoNegocio;
    bool esAutolavado = false;
    // Lines added to an existing order by an edit (kitchen ticket only).
    bool onlyExtras = false;
    bool esReimpresionManual = false;
};

// Kitchen tickets (comandas) and the cancellation tickets of lines a kitchen must no longer prepare.
// Folio, table and lines print double size. Every order gives a ticket: no name, note or damaged
// vehicle record stops one from printing.
class KitchenTicketBuilder {
public:
    static QByteArray generateKitchenTicketBytes(const domain::Venta& venta,
                                                 const std::vector<domain::DetalleVenta>& lineas,
                                                 const KitchenTicketInput& input);
    // Prints the moment it is built (the core clock) as the cancellation time.
    static QByteArray generateKitchenCancellationTicketBytes(const domain::Venta& venta,
                                                             const std::vector<domain::DetalleVenta>& lineas,
                                                             const KitchenTicketInput& input);
};

} // namespace korvel::data
