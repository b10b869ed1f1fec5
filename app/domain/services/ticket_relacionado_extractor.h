#pragma once

#include "app/domain/entities/cortes_caja/ticket_relacionado_ref.h"

#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace korvel::domain {

struct MovimientoCaja;
struct RegistroActividad;

// Finds the sale tickets a cash movement or an activity entry speaks of: structured ticket lists first,
// then sale ids and "#<folio>" mentions in its texts. Vouchers ("EF-" folios, "vale" mentions) and phone
// numbers are never taken for sales. The result keeps the order of discovery, without duplicates.
class TicketRelacionadoExtractor {
public:
    static std::vector<TicketRelacionadoRef> desdeMovimientoCaja(const MovimientoCaja& movimiento);
    static std::vector<TicketRelacionadoRef> desdeRegistroActividad(const RegistroActividad& registro);

    // Folios after "#" in a text, in order of first appearance, skipping vouchers and phone numbers.
    static QStringList extraerFoliosDeTexto(const QString& texto);
    static std::optional<QString> limpiarFolio(const std::optional<QString>& folio);
    static std::optional<QString> limpiarIdVenta(const std::optional<QString>& idVenta);
};

} // namespace korvel::domain
