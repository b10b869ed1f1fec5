#include "app/data/models/clientes/direccion_cliente_dto.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

DireccionClienteDto DireccionClienteDto::fromJson(const json::Json& row) {
    DireccionClienteDto dto;
    dto.idDireccion = json::requiredText(row, "id_direccion");
    dto.idCliente = json::requiredText(row, "id_cliente");
    dto.tipoDomicilio = json::textOr(row, "tipo_domicilio", QStringLiteral("Casa"));
    dto.calleNumero = json::optText(row, "calle_numero");
    dto.colonia = json::optText(row, "colonia");
    dto.referencias = json::optText(row, "referencias");
    dto.latitud = json::optNumber(row, "latitud");
    dto.longitud = json::optNumber(row, "longitud");
    dto.linkMaps = json::optText(row, "link_maps");
    dto.esPredeterminada = json::flagOr(row, "es_predeterminada", false);
    return dto;
}

// Street and colonia are plain strings in the entity, so their absence becomes empty text.
// References, coordinates and map link stay optional.
domain::DireccionCliente DireccionClienteDto::toDomain() const {
    domain::DireccionCliente direccion;
    direccion.id = idDireccion;
    direccion.idCliente = idCliente;
    direccion.tipoDomicilio = tipoDomicilio;
    direccion.calleNumero = calleNumero.value_or(QString());
    direccion.colonia = colonia.value_or(QString());
    direccion.referencias = referencias;
    direccion.latitud = latitud;
    direccion.longitud = longitud;
    direccion.linkMaps = linkMaps;
    direccion.esPredeterminada = esPredeterminada;
    return direccion;
}

// Street, colonia and references are tested for emptiness, so an address with only a street sends
// no "colonia" or "referencias" key.
json::Json DireccionClienteDto::toInsertJson(const domain::DireccionCliente& direccion) {
    json::Json row = json::Json::object();
    row["id_cliente"] = json::text(direccion.idCliente);
    row["tipo_domicilio"] = json::text(direccion.tipoDomicilio);
    if (!direccion.calleNumero.isEmpty()) {
        row["calle_numero"] = json::text(direccion.calleNumero);
    }
    if (!direccion.colonia.isEmpty()) {
        row["colonia"] = json::text(direccion.colonia);
    }
    if (direccion.referencias && !direccion.referencias->isEmpty()) {
        row["referencias"] = json::text(*direccion.referencias);
    }
    // The test is for presence, not for value: a latitude of 0.0 is a real position and is sent.
    if (direccion.latitud) {
        row["latitud"] = json::real(*direccion.latitud);
    }
    if (direccion.longitud) {
        row["longitud"] = json::real(*direccion.longitud);
    }
    if (direccion.linkMaps) {
        row["link_maps"] = json::text(*direccion.linkMaps);
    }
    row["es_predeterminada"] = direccion.esPredeterminada;
    return row;
}

// Every key is written even when it has no value, because a column left out of an update would
// keep its old content. The owner is not among them, so an edit cannot move the address to another
// customer.
json::Json DireccionClienteDto::toUpdateJson(const domain::DireccionCliente& direccion) {
    json::Json row = json::Json::object();
    row["tipo_domicilio"] = json::text(direccion.tipoDomicilio);
    row["calle_numero"] = json::nonEmptyTextOrNull(direccion.calleNumero);
    row["colonia"] = json::nonEmptyTextOrNull(direccion.colonia);
    row["referencias"] = json::nonEmptyTextOrNull(direccion.referencias);
    row["latitud"] = json::realOrNull(direccion.latitud);
    row["longitud"] = json::realOrNull(direccion.longitud);
    row["link_maps"] = json::nonEmptyTextOrNull(direccion.linkMaps);
    row["es_predeterminada"] = direccion.esPredeterminada;
    return row;
}

} // namespace korvel::data
