/*
 * Converts coupons between rows of the backend and the domain entity. Reading is strict about
 * identity, texts, the maximum stock and the creation time, and falls back to defaults for the
 * rest. Writing has two forms: the update map holds the editable fields, and the insert map is
 * built on top of it, so a new editable field is added in one place.
 */
#include "app/data/models/marketing/cupon_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

CuponModel CuponModel::fromJson(const json::Json& row) {
    CuponModel model;
    model.idCupon = json::requiredText(row, "id_cupon");
    model.idNegocio = json::requiredText(row, "id_negocio");
    model.nombre = json::requiredText(row, "nombre");
    model.codigo = json::requiredText(row, "codigo");
    model.tipoDescuento = json::requiredText(row, "tipo_descuento");
    model.valor = json::tolerantNumberOr(row, "valor", 0.0);
    model.compraMinima = json::tolerantNumberOr(row, "compra_minima", 0.0);
    model.fechaLimite = json::optLocalDateTime(row, "fecha_limite");
    // There is no default for the maximum: a row without it is refused and not read as a coupon
    // with a stock of 0.
    const std::optional<qint64> stockMaximo = json::optInteger(row, "stock_maximo");
    if (!stockMaximo) {
        throw core::TypeError(QStringLiteral("Falta el entero requerido \"stock_maximo\""));
    }
    model.stockMaximo = static_cast<int>(*stockMaximo);
    model.stockUsado = json::intOr(row, "stock_usado", 0);
    // A row lacking both flags reads as active but not published.
    model.publicadoB2c = json::flagOr(row, "publicado_b2c", false);
    model.activo = json::flagOr(row, "activo", true);
    model.idCliente = json::optText(row, "id_cliente");
    model.creadoEn = json::requiredDateTime(row, "creado_en", true);
    return model;
}

// Assigns only the base part. The model adds no fields of its own, so nothing is left unset.
CuponModel CuponModel::fromCupon(const domain::Cupon& cupon) {
    CuponModel model;
    static_cast<domain::Cupon&>(model) = cupon;
    return model;
}

// The creation time is not written, although reading requires it; a map made here cannot be read
// back until the backend has filled it in.
json::Json CuponModel::toJson() const {
    json::Json row = json::Json::object();
    if (!idCupon.isEmpty()) {
        row["id_cupon"] = json::text(idCupon);
    }
    row["id_negocio"] = json::text(idNegocio);
    const json::Json editable = toUpdateJson();
    // The used stock is not among the editable fields, so it is put in when the loop meets
    // stock_maximo. If that key were dropped or renamed in the update map, stock_usado would
    // vanish from the insert too.
    for (const auto& [key, value] : editable.items()) {
        row[key] = value;
        if (key == "stock_maximo") {
            row["stock_usado"] = stockUsado;
        }
    }
    return row;
}

json::Json CuponModel::toUpdateJson() const {
    json::Json row = json::Json::object();
    row["nombre"] = json::text(nombre);
    row["codigo"] = json::text(codigo);
    row["tipo_descuento"] = json::text(tipoDescuento);
    row["valor"] = json::real(valor);
    row["compra_minima"] = json::real(compraMinima);
    row["fecha_limite"] = json::utcOrNull(fechaLimite);
    row["stock_maximo"] = stockMaximo;
    row["publicado_b2c"] = publicadoB2c;
    row["activo"] = activo;
    row["id_cliente"] = json::textOrNull(idCliente);
    return row;
}

} // namespace korvel::data
