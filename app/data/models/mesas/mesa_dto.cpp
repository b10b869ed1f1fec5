#include "app/data/models/mesas/mesa_dto.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

namespace {

// The first key when it holds a value, else the second.
std::optional<QString> optTextEither(const json::Json& row, std::string_view first, std::string_view second) {
    return json::has(row, first) ? json::optText(row, first) : json::optText(row, second);
}

} // namespace

// A row with no geometry gives a 100 by 100 table at 0, 0, the same values a default-constructed
// object has.
MesaDto MesaDto::fromJson(const json::Json& row) {
    MesaDto dto;
    // With "id_mesa" = "m1" and "id" = "x" the result is "m1"; with neither key the id is left
    // empty and nothing is thrown for it.
    dto.id = optTextEither(row, "id_mesa", "id").value_or(QString());
    dto.nombre = optTextEither(row, "nombre_mesa", "nombre").value_or(QString());
    dto.idArea = json::optText(row, "id_area");
    dto.posX = json::numberOr(row, "pos_x", 0.0);
    dto.posY = json::numberOr(row, "pos_y", 0.0);
    dto.ancho = json::numberOr(row, "ancho", 100.0);
    dto.alto = json::numberOr(row, "alto", 100.0);
    dto.estatus = json::textOr(row, "estatus", QStringLiteral("libre"));
    dto.forma = json::textOr(row, "forma", QStringLiteral("cuadrada"));
    dto.activa = json::flagOr(row, "activa", true);
    return dto;
}

MesaDto MesaDto::fromDomain(const domain::Mesa& mesa) {
    MesaDto dto;
    dto.id = mesa.id;
    dto.nombre = mesa.nombre;
    dto.idArea = mesa.idArea;
    dto.posX = mesa.posX;
    dto.posY = mesa.posY;
    dto.ancho = mesa.ancho;
    dto.alto = mesa.alto;
    dto.estatus = domain::toWire(mesa.estatus);
    dto.forma = domain::toWire(mesa.forma);
    dto.activa = mesa.activa;
    return dto;
}

json::Json MesaDto::toJson() const {
    json::Json row = json::Json::object();
    // Written even when empty, and under the long key names, which are the ones reading prefers.
    row["id_mesa"] = json::text(id);
    row["nombre_mesa"] = json::text(nombre);
    // A table without an area gives a map without this key, not one holding null.
    if (idArea) {
        row["id_area"] = json::text(*idArea);
    }
    row["pos_x"] = json::real(posX);
    row["pos_y"] = json::real(posY);
    row["ancho"] = json::real(ancho);
    row["alto"] = json::real(alto);
    row["estatus"] = json::text(estatus);
    row["forma"] = json::text(forma);
    row["activa"] = activa;
    return row;
}

domain::Mesa MesaDto::toDomain() const {
    domain::Mesa mesa;
    mesa.id = id;
    mesa.nombre = nombre;
    mesa.idArea = idArea;
    mesa.posX = posX;
    mesa.posY = posY;
    mesa.ancho = ancho;
    mesa.alto = alto;
    // State and shape texts are interpreted only here, so a text read from a row stays as it came
    // until this point.
    mesa.estatus = domain::mesaEstatusFromWire(estatus);
    mesa.forma = domain::mesaFormaFromWire(forma);
    mesa.activa = activa;
    return mesa;
}

} // namespace korvel::data
