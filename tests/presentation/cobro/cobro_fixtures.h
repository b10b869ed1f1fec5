/*
 * Builds the sales and drafts that checkout tests start from. It fills just the amounts and ids a
 * case needs, and the caller must pass a subtotal and a total that agree.
 */
#pragma once

#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"

namespace korvel::test::cobro {

inline domain::Venta venta(const QString& id, double subtotal, double total, double pagado = 0.0, double iva = 0.0) {
    domain::Venta v;
    v.idVenta = id;
    v.folio = id;
    v.subtotal = subtotal;
    v.total = total;
    v.montoPagado = pagado;
    v.iva = iva;
    return v;
}

inline domain::VentaDraft draft(double subtotal, double total) {
    domain::VentaDraft d;
    d.id = QStringLiteral("draft-1");
    d.subtotal = subtotal;
    d.total = total;
    return d;
}

// Derives the total: 80 of food and 20 of delivery give a subtotal of 80 and a total of 100.
inline domain::VentaDraft draftDomicilio(double comida, double envio) {
    domain::VentaDraft d = draft(comida, comida + envio);
    d.tipoEntrega = domain::TipoEntrega::domicilio;
    d.costoEnvio = envio;
    return d;
}

} // namespace korvel::test::cobro
