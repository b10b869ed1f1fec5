#pragma once

#include "app/data/services/printing/ticket_venta_textos.h"
#include "app/domain/entities/ventas/venta.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace korvel::data {

// The ticket handed to a customer who waits for an order: the folio large, the table or the customer,
// and what was ordered, without prices. Cut on both paper widths.
class WaitingTicketBuilder {
public:
    // `paperWidth` "58mm" selects 58 mm, anything else 80 mm; `telefonoNegocio` only recognises a
    // customer phone that is really the business's own.
    static QByteArray generateWaitingTicketBytes(const domain::Venta& venta, const DraftsPorLinea& drafts,
                                                 const QString& nombreNegocio,
                                                 const std::optional<QString>& telefonoNegocio,
                                                 const QString& paperWidth);
};

} // namespace korvel::data
