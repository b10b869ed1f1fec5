/*
 * Maps vehicle rows to the domain vehicle and back, with separate maps for insert and update. Both
 * writers go through writeEditableColumns, which trims the free texts. The update then overwrites
 * some of those columns with null, so the shared step has to run first.
 */
#include "app/data/models/clientes/cliente_vehiculo_dto.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

namespace json = core::json;

namespace {

// " abc-123 " becomes "ABC-123". An absent plate gives null, but a blank one gives an empty text,
// which toUpdateJson later replaces with null.
json::Json placaOrNull(const std::optional<QString>& placa) {
    return placa ? json::text(placa->trimmed().toUpper()) : json::Json();
}

// The columns both maps share, in their order; the photo only when it is not blank.
void writeEditableColumns(json::Json& row, const domain::ClienteVehiculo& vehiculo) {
    row["marca_modelo"] = json::text(vehiculo.marcaModelo.trimmed());
    row["color"] = json::text(vehiculo.color.trimmed());
    row["placa"] = placaOrNull(vehiculo.placa);
    row["tipo_tamano"] = json::text(vehiculo.tipoTamano);
    // Created as an object so that a vehicle without classifications writes {} rather than null.
    json::Json clasificaciones = json::Json::object();
    for (auto it = vehiculo.clasificacionesPorNegocio.cbegin(); it != vehiculo.clasificacionesPorNegocio.cend(); ++it) {
        clasificaciones[json::toStd(it.key())] = json::text(it.value());
    }
    row["clasificaciones_por_negocio"] = std::move(clasificaciones);
    row["numero_tapetes_default"] = vehiculo.numeroTapetesDefault;
    row["notas"] = vehiculo.notas ? json::text(vehiculo.notas->trimmed()) : json::Json();
    // Leaving the key out matters to toUpdateJson, which takes its absence to mean that the photo
    // was removed.
    if (vehiculo.fotoUrl && !vehiculo.fotoUrl->trimmed().isEmpty()) {
        row["foto_url"] = json::text(vehiculo.fotoUrl->trimmed());
    }
}

} // namespace

domain::ClienteVehiculo ClienteVehiculoDto::fromJson(const json::Json& row) {
    domain::ClienteVehiculo vehiculo;
    vehiculo.id = json::requiredText(row, "id");
    vehiculo.idCliente = json::requiredText(row, "id_cliente");
    vehiculo.marcaModelo = json::textOr(row, "marca_modelo");
    vehiculo.color = json::textOr(row, "color");
    vehiculo.placa = json::optText(row, "placa");
    vehiculo.tipoTamano = json::textOr(row, "tipo_tamano", QStringLiteral("sedan"));
    vehiculo.clasificacionesPorNegocio = domain::ClienteVehiculo::clasificacionesDesdeJson(row);
    vehiculo.numeroTapetesDefault = json::intOr(row, "numero_tapetes_default", 4);
    vehiculo.notas = json::optText(row, "notas");
    vehiculo.fotoUrl = json::optText(row, "foto_url");
    // The clock is read once, so a row lacking both timestamps gets the same instant in each.
    const QDateTime ahora = core::Clock::now();
    vehiculo.creadoEn = json::optLocalDateTime(row, "creado_en").value_or(ahora);
    vehiculo.actualizadoEn = json::optLocalDateTime(row, "actualizado_en").value_or(ahora);
    return vehiculo;
}

json::Json ClienteVehiculoDto::toInsertJson(const domain::ClienteVehiculo& vehiculo) {
    json::Json row = json::Json::object();
    // A vehicle without an id is sent without the key instead of with an empty id.
    if (!vehiculo.id.isEmpty()) {
        row["id"] = json::text(vehiculo.id);
    }
    row["id_cliente"] = json::text(vehiculo.idCliente);
    writeEditableColumns(row, vehiculo);
    return row;
}

json::Json ClienteVehiculoDto::toUpdateJson(const domain::ClienteVehiculo& vehiculo) {
    json::Json row = json::Json::object();
    writeEditableColumns(row, vehiculo);
    // An emptied plate or notes, and a removed photo, must clear the stored ones.
    if (vehiculo.placa && vehiculo.placa->trimmed().isEmpty()) {
        row["placa"] = nullptr;
    }
    if (vehiculo.notas && vehiculo.notas->trimmed().isEmpty()) {
        row["notas"] = nullptr;
    }
    // writeEditableColumns adds this key only for a non-blank photo, so its absence covers both no
    // photo and a blank one.
    if (!row.contains("foto_url")) {
        row["foto_url"] = nullptr;
    }
    // The edit time comes from this clock, not from the entity's own actualizadoEn, and is written
    // in UTC.
    row["actualizado_en"] = json::text(json::utcIso(core::Clock::now()));
    return row;
}

} // namespace korvel::data
