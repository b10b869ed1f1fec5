#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/clientes/cliente.h"

#include <QString>

#include <optional>

namespace korvel::data {

// A row of `clientes`; only read (backend procedures create and rename customers).
struct ClienteDto {
    QString id;
    std::optional<QString> nombreCompleto;
    std::optional<QString> telefono;
    std::optional<QString> email;
    bool bloqueado = false;
    double saldoTolm = 0.0;

    // "id" is required; values of the wrong kind throw TypeError.
    static ClienteDto fromJson(const core::json::Json& row);
    domain::Cliente toDomain() const;
};

} // namespace korvel::data
