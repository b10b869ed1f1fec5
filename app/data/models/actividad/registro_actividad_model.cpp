/*
 * Turns activity records into JSON rows and back. A record from the domain passes through
 * fromEntity and then toMap, while a stored or queued row comes in through fromMap. Reading fills
 * gaps with defaults, so a sparse row still gives a usable record. Writing normalises instead: it
 * cleans the optional texts and drops a sale id that does not name a sale.
 */
#include "app/data/models/actividad/registro_actividad_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

namespace json = core::json;

RegistroActividadModel RegistroActividadModel::fromMap(const json::Json& row) {
    RegistroActividadModel model;
    model.idRegistro = json::optTextForm(row, "id_registro").value_or(QString());
    model.idNegocio = json::optTextForm(row, "id_negocio").value_or(QString());
    model.tipoEvento = json::optTextForm(row, "tipo_evento").value_or(QStringLiteral("salida_caja"));
    model.titulo = json::optTextForm(row, "titulo").value_or(QStringLiteral("Actividad"));
    model.descripcion = json::optTextForm(row, "descripcion");
    // Only a JSON number counts: an amount sent as text, such as "12.5", gives 0.0, as does a
    // missing or null one.
    const json::Json* monto = json::find(row, "monto");
    model.monto = monto != nullptr && monto->is_number() ? monto->get<double>() : 0.0;
    model.folio = json::optTextForm(row, "folio");
    model.idVenta = json::optTextForm(row, "id_venta");
    model.idCorte = json::optTextForm(row, "id_corte");
    model.idUsuarioSolicitante = json::optTextForm(row, "id_usuario_solicitante");
    model.nombreSolicitante = json::optTextForm(row, "nombre_solicitante");
    model.rolSolicitante = json::optTextForm(row, "rol_solicitante");
    model.idAdminAutorizador = json::optTextForm(row, "id_admin_autorizador");
    model.nombreAdminAutorizador = json::optTextForm(row, "nombre_admin_autorizador");
    model.metodoAutorizacion = json::optTextForm(row, "metodo_autorizacion");
    model.estado = json::optTextForm(row, "estado").value_or(QStringLiteral("aprobado"));
    // Anything but an object, an array or null included, becomes an empty object, so detallesJson
    // can be read by key after a load.
    const json::Json* detalles = json::find(row, "detalles_json");
    model.detallesJson = detalles != nullptr && detalles->is_object() ? *detalles : json::Json::object();
    // Without a usable date the record takes the moment of reading, so loading such a row twice
    // gives two different times.
    model.creadoEn = json::lenientDateTime(row, "creado_en", true).value_or(core::Clock::now());
    return model;
}

RegistroActividadModel RegistroActividadModel::fromEntity(const domain::RegistroActividad& registro) {
    RegistroActividadModel model;
    // Assigns the base part as a whole; the model adds no fields of its own, so nothing is left
    // unset.
    static_cast<domain::RegistroActividad&>(model) = registro;
    return model;
}

json::Json RegistroActividadModel::toMap() const {
    json::Json row = json::Json::object();
    row["id_negocio"] = json::text(idNegocio);
    row["tipo_evento"] = json::text(tipoEvento);
    row["titulo"] = json::text(titulo);
    row["descripcion"] = json::trimmedOrNull(descripcion);
    row["monto"] = json::real(monto);
    row["folio"] = json::trimmedOrNull(folio);
    // Ids with these prefixes stand for a cash withdrawal or a closing, not a sale: "salida_15" is
    // written as a null id_venta. The test uses the trimmed text, so leading blanks do not hide
    // the prefix.
    const QString venta = idVenta.value_or(QString()).trimmed();
    const bool noEsVenta = venta.startsWith(u"salida_") || venta.startsWith(u"cierre_");
    row["id_venta"] = noEsVenta ? json::Json() : json::trimmedOrNull(idVenta);
    row["id_corte"] = json::trimmedOrNull(idCorte);
    row["id_usuario_solicitante"] = json::trimmedOrNull(idUsuarioSolicitante);
    row["nombre_solicitante"] = json::trimmedOrNull(nombreSolicitante);
    row["rol_solicitante"] = json::trimmedOrNull(rolSolicitante);
    row["id_admin_autorizador"] = json::trimmedOrNull(idAdminAutorizador);
    row["nombre_admin_autorizador"] = json::trimmedOrNull(nombreAdminAutorizador);
    row["metodo_autorizacion"] = json::trimmedOrNull(metodoAutorizacion);
    row["estado"] = json::text(estado);
    row["detalles_json"] = detallesJson;
    row["creado_en"] = json::text(json::utcIso(creadoEn));
    // A blank id leaves the key out altogether instead of sending an empty text as the row's id.
    const QString id = idRegistro.trimmed();
    if (!id.isEmpty()) {
        row["id_registro"] = json::text(id);
    }
    return row;
}

} // namespace korvel::data
