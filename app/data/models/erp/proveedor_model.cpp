/*
 * Maps supplier rows to the domain entity and back. Unlike the columns with defaults, the ids, the
 * name and the creation time must be in the row, and reading throws rather than return a
 * half-filled supplier.
 */
#include "app/data/models/erp/proveedor_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

ProveedorModel ProveedorModel::fromJson(const json::Json& row) {
    ProveedorModel model;
    model.idProveedor = json::requiredText(row, "id_proveedor");
    model.idNegocio = json::requiredText(row, "id_negocio");
    model.nombre = json::requiredText(row, "nombre");
    // Contact columns must hold text when present: a phone sent as a number throws and is not
    // turned into text.
    model.contactoNombre = json::optText(row, "contacto_nombre");
    model.telefono = json::optText(row, "telefono");
    model.email = json::optText(row, "email");
    model.direccion = json::optText(row, "direccion");
    model.rfc = json::optText(row, "rfc");
    model.diasCredito = static_cast<int>(json::truncatedOr(row, "dias_credito", 0));
    model.notas = json::optText(row, "notas");
    model.activo = json::flagOr(row, "activo", true);
    model.color = json::textOr(row, "color", QStringLiteral("#0EA5E9"));
    model.icono = json::textOr(row, "icono", QStringLiteral("truck"));
    // No fallback to the current time: a row without this date is refused.
    model.creadoEn = json::requiredDateTime(row, "creado_en", false);
    return model;
}

ProveedorModel ProveedorModel::fromEntity(const domain::Proveedor& proveedor) {
    ProveedorModel model;
    static_cast<domain::Proveedor&>(model) = proveedor;
    return model;
}

json::Json ProveedorModel::toJson() const {
    json::Json row = json::Json::object();
    // Written even when empty: no check here drops the key.
    row["id_proveedor"] = json::text(idProveedor);
    row["id_negocio"] = json::text(idNegocio);
    row["nombre"] = json::text(nombre);
    row["contacto_nombre"] = json::nonEmptyTextOrNull(contactoNombre);
    row["telefono"] = json::nonEmptyTextOrNull(telefono);
    row["email"] = json::nonEmptyTextOrNull(email);
    row["direccion"] = json::nonEmptyTextOrNull(direccion);
    row["rfc"] = json::nonEmptyTextOrNull(rfc);
    row["dias_credito"] = diasCredito;
    row["notas"] = json::nonEmptyTextOrNull(notas);
    row["activo"] = activo;
    row["color"] = json::text(color);
    row["icono"] = json::text(icono);
    // Comes from the field, not the clock, so a supplier read and written again keeps its creation
    // time.
    row["creado_en"] = json::text(json::utcIso(creadoEn));
    return row;
}

} // namespace korvel::data
