/*
 * Reads a cash voucher and tells what is still owed on it. The balance depends on the pending
 * check, so a voucher in another state owes 0 whatever its amounts say.
 */
#include "app/domain/entities/creditos/vale_cliente.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/montos.h"

namespace korvel::domain {

namespace json = core::json;

bool ValeCliente::esPendiente() const {
    // Both conditions are needed: a voucher still marked "pendiente" but paid in full is not
    // pending.
    return estado == QStringLiteral("pendiente") && core::compararMontos(monto, montoPagado) > 0;
}

double ValeCliente::saldoPendiente() const {
    // Subtracting in centavos gives an exact result: 100.10 less 33.40 is 10010 - 3340 = 6670, so
    // 66.70. It cannot be negative, since a pending voucher has monto above montoPagado.
    return esPendiente() ? core::desdeCentavos(core::aCentavos(monto) - core::aCentavos(montoPagado)) : 0.0;
}

ValeCliente ValeCliente::fromMap(const json::Json& row) {
    ValeCliente vale;
    vale.idVale = json::optTextForm(row, "id_vale").value_or(QString());
    vale.idCliente = json::optTextForm(row, "id_cliente");
    // An absent name, concept or state keeps the struct's default, so a row without "estado" is
    // read as "pendiente".
    vale.nombreCliente = json::optTextForm(row, "nombre_cliente").value_or(vale.nombreCliente);
    vale.telefonoCliente = json::optTextForm(row, "telefono_cliente");
    vale.folio = json::optTextForm(row, "folio");
    vale.concepto = json::optTextForm(row, "concepto").value_or(vale.concepto);
    vale.monto = json::numberOr(row, "monto");
    vale.montoPagado = json::numberOr(row, "monto_pagado");
    vale.estado = json::optTextForm(row, "estado").value_or(vale.estado);
    vale.autorizadoPor = json::optTextForm(row, "autorizado_por");
    vale.idCorte = json::optTextForm(row, "id_corte");
    const auto fecha = json::optTextForm(row, "fecha");
    vale.fecha = (fecha ? json::tryParseIsoDateTime(*fecha, false) : std::nullopt).value_or(core::Clock::now());
    return vale;
}

} // namespace korvel::domain
