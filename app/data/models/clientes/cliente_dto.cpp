/*
 * Reads a customer row into a DTO that keeps missing texts distinct from empty ones, then maps it
 * to the domain customer.
 */
#include "app/data/models/clientes/cliente_dto.h"

#include "app/core/json/json_read.h"

namespace korvel::data {

namespace json = core::json;

ClienteDto ClienteDto::fromJson(const json::Json& row) {
    ClienteDto dto;
    dto.id = json::requiredText(row, "id");
    dto.nombreCompleto = json::optText(row, "nombre_completo");
    dto.telefono = json::optText(row, "telefono");
    dto.email = json::optText(row, "email");
    dto.bloqueado = json::flagOr(row, "bloqueado", false);
    dto.saldoTolm = json::numberOr(row, "saldo_tolm", 0.0);
    return dto;
}

// A missing name or phone becomes an empty string here, while email stays optional, so only its
// absence can still be seen afterwards.
domain::Cliente ClienteDto::toDomain() const {
    domain::Cliente cliente;
    cliente.id = id;
    cliente.nombreCompleto = nombreCompleto.value_or(QString());
    cliente.telefono = telefono.value_or(QString());
    cliente.email = email;
    cliente.bloqueado = bloqueado;
    cliente.saldoTolm = saldoTolm;
    return cliente;
}

} // namespace korvel::data
