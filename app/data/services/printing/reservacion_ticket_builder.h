#pragma once

#include "app/domain/entities/mesas/reservacion.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace korvel::data {

// The voucher that confirms a table reservation: date, time, party size, tables, the pre-ordered items
// with an estimated total, and the deposit. Cut on both paper widths.
class ReservacionTicketBuilder {
public:
    // `mesas` are the names of the reserved tables (may be empty); a `paperWidth` beginning with "58"
    // selects 58 mm, anything else 80 mm.
    static QByteArray generateReservacionTicketBytes(const domain::Reservacion& reservacion, const QStringList& mesas,
                                                     const QString& nombreNegocio,
                                                     const std::optional<QString>& direccionNegocio,
                                                     const std::optional<QString>& telefonoNegocio,
                                                     const QString& paperWidth);
};

} // namespace korvel::data
