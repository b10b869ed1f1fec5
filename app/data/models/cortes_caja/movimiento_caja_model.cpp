/*
 * Turns a `movimientos_caja` row into a cash movement and back. A tip jar's id can come from its
 * own column or from a tag inside the concept; on writing it goes out through the column, and the
 * tag is not rebuilt. fromJson stops with an exception at the first required value it cannot read,
 * so a caller gets a whole movement or none.
 */
#include "app/data/models/cortes_caja/movimiento_caja_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

#include <QRegularExpression>

namespace korvel::data {

namespace json = core::json;

namespace {

// Group 1 is the jar's id, and the leading \s* takes the blanks before the tag along: "Propina
// [cajita:a1]" gives "a1" and leaves "Propina". The static local builds the pattern once for all
// rows.
const QRegularExpression& cajitaTag() {
    static const QRegularExpression regex(QStringLiteral("\\s*\\[Cajita:([^\\]]+)\\]"),
                                          QRegularExpression::CaseInsensitiveOption);
    return regex;
}

// Turns optNumber's empty answer into a TypeError that names the key, so a movement without its
// amount is refused instead of being read as 0.
double requiredNumber(const json::Json& row, std::string_view key) {
    const std::optional<double> value = json::optNumber(row, key);
    if (!value) {
        throw core::TypeError(
            QStringLiteral("Falta el número requerido \"%1\"").arg(json::toQString(std::string(key))));
    }
    return *value;
}

} // namespace

MovimientoCajaModel MovimientoCajaModel::fromJson(const json::Json& row) {
    MovimientoCajaModel model;
    const QString concepto = json::optTextForm(row, "concepto").value_or(QString());
    const QRegularExpressionMatch tag = cajitaTag().match(concepto);
    const QString limpio = QString(concepto).remove(cajitaTag()).trimmed();
    // A concept made of the tag alone would end up blank, so it keeps its original text, tag
    // included.
    model.concepto = limpio.isEmpty() ? concepto : limpio;
    model.idCajitaPropina = json::optTextForm(row, "id_cajita_propina");
    // The column wins over the tag. With several tags the first one gives the id, although
    // remove() above has taken all of them out.
    if (!model.idCajitaPropina && tag.hasMatch()) {
        model.idCajitaPropina = tag.captured(1);
    }
    if (const json::Json* tickets = json::find(row, "tickets_json"); tickets != nullptr && tickets->is_array()) {
        for (const json::Json& ticket : *tickets) {
            // Elements that are not objects are passed over, and a value that is not a list leaves
            // the tickets empty; neither makes the row fail.
            if (ticket.is_object()) {
                model.ticketsJson.push_back(ticket);
            }
        }
    }
    model.idMovimiento = json::requiredText(row, "id_movimiento");
    model.idCorte = json::requiredText(row, "id_corte");
    model.idNegocio = json::requiredText(row, "id_negocio");
    model.idUsuario = json::requiredText(row, "id_usuario");
    model.monto = requiredNumber(row, "monto");
    model.tipo = domain::tipoMovimientoCajaFromWire(json::requiredText(row, "tipo"));
    model.subtipoSalida = json::optText(row, "subtipo_salida");
    model.idProveedor = json::optText(row, "id_proveedor");
    model.idVenta = json::optTextForm(row, "id_venta");
    model.metodoPago = json::textOr(row, "metodo_pago", QStringLiteral("transferencia"));
    model.creadoEn = json::requiredDateTime(row, "creado_en", false);
    return model;
}

MovimientoCajaModel MovimientoCajaModel::fromEntity(const domain::MovimientoCaja& movimiento) {
    MovimientoCajaModel model;
    static_cast<domain::MovimientoCaja&>(model) = movimiento;
    return model;
}

json::Json MovimientoCajaModel::toJson() const {
    json::Json row = json::Json::object();
    row["id_movimiento"] = json::text(idMovimiento);
    row["id_corte"] = json::text(idCorte);
    row["id_negocio"] = json::text(idNegocio);
    row["id_usuario"] = json::text(idUsuario);
    row["monto"] = json::real(monto);
    row["tipo"] = json::text(domain::toWire(tipo));
    row["concepto"] = json::text(concepto);
    row["subtipo_corte"] = json::textOrNull(subtipoSalida);
    row["subtipo_salida"] = json::textOrNull(subtipoSalida);
    row["id_proveedor"] = json::textOrNull(idProveedor);
    row["id_cajita_propina"] = json::textOrNull(idCajitaPropina);
    // Without a sale the key is left out altogether, unlike the optional columns above, which are
    // written as null.
    if (idVenta) {
        row["id_venta"] = json::text(*idVenta);
    }
    if (!ticketsJson.empty()) {
        row["tickets_json"] = json::Json(ticketsJson);
    }
    row["metodo_pago"] = json::text(metodoPago);
    row["creado_en"] = json::text(json::utcIso(creadoEn));
    return row;
}

} // namespace korvel::data
