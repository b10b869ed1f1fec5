/*
 * Reads a loyalty points row, checking more columns than it keeps.
 */
#include "app/domain/entities/creditos/puntos_cliente_negocio.h"

#include "app/core/json/json_read.h"

namespace korvel::domain {

namespace json = core::json;

PuntosClienteNegocio PuntosClienteNegocio::fromJson(const json::Json& row) {
    // The results of these four calls are dropped on purpose: they run for their type checks, so a
    // malformed row throws before any balance is built from it.
    json::requiredText(row, "id_cliente");
    json::requiredText(row, "id_negocio");
    json::optInteger(row, "total_puntos_obtenidos");
    json::optInteger(row, "total_puntos_canjeados");
    return PuntosClienteNegocio{
        .puntosSaldo = json::intOr(row, "puntos_saldo", 0),
        .totalPuntosVencidos = json::intOr(row, "total_puntos_vencidos", 0),
    };
}

} // namespace korvel::domain
