/*
 * Maps the ERP settings of one business to a row and back. Reading insists on the business id and
 * gives the other columns defaults, so a row with little more than the id yields a full
 * configuration. The default split among groups is a list of pairs in memory and an object keyed
 * by group id in the row. Writing stamps the row with the current time.
 */
#include "app/data/models/erp/erp_configuracion_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

namespace json = core::json;

// Anything but an object gives an empty split. Numbers are taken as they are, text is parsed, and
// other kinds are dropped: {"a": 60, "b": "40", "c": null} gives a = 60 and b = 40. Text that does
// not parse keeps its group with 0. The sum is not checked, so callers cannot count on 100.
domain::PlantillaProrrateo ErpConfiguracionModel::parseProrrateo(const json::Json* value) {
    domain::PlantillaProrrateo plantilla;
    if (value == nullptr || !value->is_object()) {
        return plantilla;
    }
    for (const auto& [idGrupo, porcentaje] : value->items()) {
        if (porcentaje.is_number()) {
            plantilla.emplace_back(json::toQString(idGrupo), porcentaje.get<double>());
        } else if (porcentaje.is_string()) {
            const QString text = json::toQString(porcentaje.get<std::string>());
            plantilla.emplace_back(json::toQString(idGrupo), json::parseDecimal(text).value_or(0.0));
        }
    }
    return plantilla;
}

ErpConfiguracionModel ErpConfiguracionModel::fromMap(const json::Json& row) {
    ErpConfiguracionModel model;
    // The one column without a fallback: settings that belong to no business are refused.
    model.idNegocio = json::requiredText(row, "id_negocio");
    model.monedaSimbolo = json::textOr(row, "moneda_simbolo", QStringLiteral("$"));
    model.monedaCodigo = json::textOr(row, "moneda_codigo", QStringLiteral("MXN"));
    model.idGrupoPredeterminado = json::optText(row, "id_grupo_predeterminado");
    model.prorrateoPredeterminado = parseProrrateo(json::find(row, "prorrateo_predeterminado"));
    model.diasAnticipacionRecordatorio = json::intOr(row, "dias_anticipacion_recordatorio", 3);
    model.exigirPinErp = json::flagOr(row, "exigir_pin_erp", true);
    model.notificacionesLocales = json::flagOr(row, "notificaciones_locales", true);
    // The truncated columns drop fractions, so a stored 6.8 is read as 6.
    model.diaCorteNomina = static_cast<int>(json::truncatedOr(row, "dia_corte_nomina", 6));
    model.fechaInicioNomina = json::lenientDateTime(row, "fecha_inicio_nomina", false);
    model.bonoPuntualidadActivo = json::flagOr(row, "bono_puntualidad_activo", false);
    // The amount has a default even though the bonus itself is off by default, so
    // bonoPuntualidadActivo has to be checked before using it.
    model.bonoPuntualidadMonto = json::numberOr(row, "bono_puntualidad_monto", 150.0);
    model.bonoPuntualidadRetardosPerdida =
        static_cast<int>(json::truncatedOr(row, "bono_puntualidad_retardos_perdida", 1));
    model.bonoPuntualidadPierdePorFalta = json::flagOr(row, "bono_puntualidad_pierde_por_falta", true);
    model.toleranciaRetardoDefault = static_cast<int>(json::truncatedOr(row, "tolerancia_retardo_default", 10));
    model.actualizadoEn = json::lenientDateTime(row, "actualizado_en", false);
    return model;
}

ErpConfiguracionModel ErpConfiguracionModel::fromEntity(const domain::ErpConfiguracion& configuracion) {
    ErpConfiguracionModel model;
    static_cast<domain::ErpConfiguracion&>(model) = configuracion;
    return model;
}

json::Json ErpConfiguracionModel::toMap() const {
    json::Json row = json::Json::object();
    row["id_negocio"] = json::text(idNegocio);
    row["moneda_simbolo"] = json::text(monedaSimbolo);
    row["moneda_codigo"] = json::text(monedaCodigo);
    row["id_grupo_predeterminado"] = json::textOrNull(idGrupoPredeterminado);
    json::Json plantilla = json::Json::object();
    // Keys of an object are unique, so if the list names a group twice, the later percentage
    // replaces the earlier one.
    for (const auto& [idGrupo, porcentaje] : prorrateoPredeterminado) {
        plantilla[json::toStd(idGrupo)] = json::real(porcentaje);
    }
    row["prorrateo_predeterminado"] = std::move(plantilla);
    row["dias_anticipacion_recordatorio"] = diasAnticipacionRecordatorio;
    row["exigir_pin_erp"] = exigirPinErp;
    row["notificaciones_locales"] = notificacionesLocales;
    row["dia_corte_nomina"] = diaCorteNomina;
    // Written as local time, matching the unconverted read in fromMap. In UTC the day could shift:
    // 20:00 at UTC-6 is 02:00 of the next day. Without a date the key is left out.
    if (fechaInicioNomina) {
        row["fecha_inicio_nomina"] = json::text(json::localIso(*fechaInicioNomina));
    }
    // The payroll columns are the newest: the settings store retries a save without them when the
    // backend does not know them yet.
    row["bono_puntualidad_activo"] = bonoPuntualidadActivo;
    row["bono_puntualidad_monto"] = json::real(bonoPuntualidadMonto);
    row["bono_puntualidad_retardos_perdida"] = bonoPuntualidadRetardosPerdida;
    row["bono_puntualidad_pierde_por_falta"] = bonoPuntualidadPierdePorFalta;
    row["tolerancia_retardo_default"] = toleranciaRetardoDefault;
    // Takes the moment of the call, not the actualizadoEn that was read, so two calls on the same
    // model can give different rows.
    row["actualizado_en"] = json::text(json::utcIso(core::Clock::now()));
    return row;
}

} // namespace korvel::data
