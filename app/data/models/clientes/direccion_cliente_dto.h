#pragma once

#include "app/core/json/json.h"
#include "app/domain/entities/clientes/direccion_cliente.h"

#include <QString>

#include <optional>

namespace korvel::data {

// A row of `direcciones_cliente`.
struct DireccionClienteDto {
    QString idDireccion;
    QString idCliente;
    QString tipoDomicilio = QStringLiteral("Casa");
    std::optional<QString> calleNumero;
    std::optional<QString> colonia;
    std::optional<QString> referencias;
    std::optional<double> latitud;
    std::optional<double> longitud;
    std::optional<QString> linkMaps;
    bool esPredeterminada = false;

    // "id_direccion" and "id_cliente" are required; values of the wrong kind throw TypeError.
    static DireccionClienteDto fromJson(const core::json::Json& row);
    domain::DireccionCliente toDomain() const;

    // Without the id (the backend assigns it); empty parts left out.
    static core::json::Json toInsertJson(const domain::DireccionCliente& direccion);
    // All eight columns, empty or absent ones as null, so an edit clears them.
    static core::json::Json toUpdateJson(const domain::DireccionCliente& direccion);
};

} // namespace korvel::data
