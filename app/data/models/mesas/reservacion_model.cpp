/*
 * Converts reservations between backend rows and the domain entity. The tables of a reservation
 * live in two columns, a list and a single id, and both directions keep them in step: reading
 * fills an empty list from the single id, and writing takes the single id from the list. The draft
 * cart is carried along as raw JSON lines, without interpreting them.
 */
#include "app/data/models/mesas/reservacion_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

ReservacionModel ReservacionModel::fromJson(const json::Json& row) {
    ReservacionModel model;
    model.estatus = domain::estatusReservacionFromWire(json::optText(row, "estatus"));
    model.idMesa = json::optText(row, "id_mesa");
    // Ids are taken in their text form, and those that come out empty are dropped, so the list can
    // end up shorter than the array.
    if (const json::Json* mesas = json::optArray(row, "mesas_ids")) {
        for (const json::Json& id : *mesas) {
            const QString text = json::textForm(id);
            if (!text.isEmpty()) {
                model.mesasIds.append(text);
            }
        }
    }
    // Runs after the list is read, because it applies only when that gave nothing. An empty list
    // with id_mesa "m1" becomes ["m1"], while ["m2", "m3"] with id_mesa "m1" stays as it is.
    if (model.mesasIds.isEmpty() && model.idMesa && !model.idMesa->isEmpty()) {
        model.mesasIds.append(*model.idMesa);
    }
    // The cart is read leniently: a value that is not an array is ignored, and so is an element
    // that is not an object, so a damaged draft does not keep the reservation from loading.
    if (const json::Json* carrito = json::find(row, "carrito_draft"); carrito != nullptr && carrito->is_array()) {
        for (const json::Json& linea : *carrito) {
            if (linea.is_object()) {
                model.carritoDraft.push_back(linea);
            }
        }
    }
    model.id = json::requiredText(row, "id");
    model.idNegocio = json::requiredText(row, "id_negocio");
    model.idCliente = json::optText(row, "id_cliente");
    model.nombreCliente = json::requiredText(row, "nombre_cliente");
    model.telefonoCliente = json::optText(row, "telefono_cliente");
    model.fechaHora = json::requiredDateTime(row, "fecha_hora", true);
    model.numeroPersonas = json::intOr(row, "numero_personas", 1);
    model.notas = json::optText(row, "notas");
    model.totalEstimado = json::numberOr(row, "total_estimado", 0.0);
    model.montoAnticipo = json::numberOr(row, "monto_anticipo", 0.0);
    model.gananciaMarkup = json::numberOr(row, "ganancia_markup", 0.0);
    model.totalAnticipoB2c = json::numberOr(row, "total_anticipo_b2c", 0.0);
    model.metodoPagoAnticipo = json::optText(row, "metodo_pago_anticipo");
    model.anticipoVerificado = json::trueOnly(row, "anticipo_verificado");
    model.origen = json::textOr(row, "origen", QStringLiteral("pos"));
    // A fractional duration loses its fraction, so 90.7 gives 90; a missing one gives 90 minutes.
    model.duracionMinutos = static_cast<int>(json::truncatedOr(row, "duracion_minutos", 90));
    model.idVenta = json::optText(row, "id_venta");
    model.createdAt = json::requiredDateTime(row, "created_at", true);
    model.updatedAt = json::requiredDateTime(row, "updated_at", true);
    return model;
}

ReservacionModel ReservacionModel::fromEntity(const domain::Reservacion& reservacion) {
    ReservacionModel model;
    // Copies the whole entity, since the model declares no fields beyond its base.
    static_cast<domain::Reservacion&>(model) = reservacion;
    return model;
}

json::Json ReservacionModel::toJson() const {
    // Taken once, so that the list and the single id below are written from the same set of
    // tables.
    const QStringList mesas = todasMesasIds();
    json::Json row = json::Json::object();
    row["id_negocio"] = json::text(idNegocio);
    row["id_cliente"] = json::textOrNull(idCliente);
    row["nombre_cliente"] = json::text(nombreCliente);
    row["telefono_cliente"] = json::nonEmptyTextOrNull(telefonoCliente);
    row["fecha_hora"] = json::text(json::utcIso(fechaHora));
    row["numero_personas"] = numeroPersonas;
    // The first table of the list wins over the stored idMesa, which is used only when the list is
    // empty. If neither exists, null is written.
    row["id_mesa"] = mesas.isEmpty() ? json::textOrNull(idMesa) : json::text(mesas.first());
    row["mesas_ids"] = json::textList(mesas);
    row["estatus"] = json::text(domain::toWire(estatus));
    row["notas"] = json::nonEmptyTextOrNull(notas);
    row["carrito_draft"] = json::Json(carritoDraft);
    row["total_estimado"] = json::real(totalEstimado);
    row["monto_anticipo"] = json::real(montoAnticipo);
    row["ganancia_markup"] = json::real(gananciaMarkup);
    row["total_anticipo_b2c"] = json::real(totalAnticipoB2c);
    row["metodo_pago_anticipo"] = json::textOrNull(metodoPagoAnticipo);
    row["anticipo_verificado"] = anticipoVerificado;
    row["origen"] = json::text(origen);
    row["duracion_minutos"] = duracionMinutos;
    // Left out when unset, so this map never writes a null sale.
    if (idVenta) {
        row["id_venta"] = json::text(*idVenta);
    }
    return row;
}

} // namespace korvel::data
