/*
 * Reads a tip jar from JSON and writes it back under the same keys, so the output of toJson can be
 * read by fromJson. Reading is tolerant of gaps: ids, name, state and amounts each have a
 * fallback.
 */
#include "app/data/models/cortes_caja/cajita_propina_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

namespace json = core::json;

CajitaPropinaModel CajitaPropinaModel::fromJson(const json::Json& row) {
    CajitaPropinaModel model;
    // A missing or non-array value leaves the list empty instead of failing the row.
    if (const json::Json* empleados = json::find(row, "empleados_ids"); empleados != nullptr && empleados->is_array()) {
        for (const json::Json& id : *empleados) {
            const QString text = json::textForm(id);
            // Entries without a text form are dropped, so the list may be shorter than the array.
            if (!text.isEmpty()) {
                model.empleadosIds.append(text);
            }
        }
    }
    // An id that is missing becomes empty text here, with no error; callers that need one have to
    // check it.
    model.idCajita = json::optTextForm(row, "id_cajita").value_or(QString());
    model.idNegocio = json::optTextForm(row, "id_negocio").value_or(QString());
    model.nombre = json::optTextForm(row, "nombre").value_or(QStringLiteral("Cajita de Propinas"));
    model.activa = json::flagOr(row, "activa", true);
    model.totalAcumulado = json::numberOr(row, "total_acumulado", 0.0);
    model.totalRetirado = json::numberOr(row, "total_retirado", 0.0);
    model.saldoDisponible = json::numberOr(row, "saldo_disponible", 0.0);
    model.creadoEn = json::lenientDateTime(row, "creado_en", false).value_or(core::Clock::now());
    return model;
}

json::Json CajitaPropinaModel::toJson() const {
    json::Json row = json::Json::object();
    row["id_cajita"] = json::text(idCajita);
    row["id_negocio"] = json::text(idNegocio);
    row["nombre"] = json::text(nombre);
    row["empleados_ids"] = json::textList(empleadosIds);
    row["activa"] = activa;
    row["total_acumulado"] = json::real(totalAcumulado);
    row["total_retirado"] = json::real(totalRetirado);
    row["saldo_disponible"] = json::real(saldoDisponible);
    // Written in UTC whatever the time zone of the value held.
    row["creado_en"] = json::text(json::utcIso(creadoEn));
    return row;
}

} // namespace korvel::data
