/*
 * Reads the four period metrics of a timing result and writes them back in the same nested shape.
 * fromJson looks up one sub-map per period and hands it to parseMetrica, while toJson builds the
 * sub-maps through metricaToJson, so the keys in those two helpers have to stay the same.
 */
#include "app/data/models/reportes/estadistica_tiempo_lavado_model.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"

namespace korvel::data {

namespace json = core::json;

namespace {

json::Json metricaToJson(const domain::MetricaPeriodoLavado& metrica) {
    json::Json periodo = json::Json::object();
    periodo["total_lavados"] = metrica.totalLavados;
    periodo["promedio_segundos"] = json::real(metrica.promedioSegundos);
    return periodo;
}

} // namespace

// The instance is built on the first call and lives until the program ends, so callers may hold
// the reference.
const EstadisticaTiempoLavadoModel& EstadisticaTiempoLavadoModel::vacia() {
    static const EstadisticaTiempoLavadoModel empty;
    return empty;
}

domain::MetricaPeriodoLavado EstadisticaTiempoLavadoModel::parseMetrica(const json::Json* periodo) {
    domain::MetricaPeriodoLavado metrica;
    // A null pointer means the period's key was not found, and it is handled like a value of the
    // wrong shape.
    if (periodo == nullptr || !periodo->is_object()) {
        return metrica;
    }
    metrica.totalLavados = static_cast<int>(json::truncatedOr(*periodo, "total_lavados", 0));
    metrica.promedioSegundos = json::numberOr(*periodo, "promedio_segundos", 0.0);
    return metrica;
}

EstadisticaTiempoLavadoModel EstadisticaTiempoLavadoModel::fromJson(const json::Json& result) {
    EstadisticaTiempoLavadoModel model;
    model.dia = parseMetrica(json::find(result, "dia"));
    model.semana = parseMetrica(json::find(result, "semana"));
    model.mes = parseMetrica(json::find(result, "mes"));
    // The six-month period is accepted under two keys and seis_meses wins. It is also the key
    // toJson writes, so its output reads back here.
    model.seisMeses = parseMetrica(json::has(result, "seis_meses") ? json::find(result, "seis_meses")
                                                                   : json::find(result, "6_meses"));
    return model;
}

json::Json EstadisticaTiempoLavadoModel::toJson() const {
    json::Json result = json::Json::object();
    result["dia"] = metricaToJson(dia);
    result["semana"] = metricaToJson(semana);
    result["mes"] = metricaToJson(mes);
    result["seis_meses"] = metricaToJson(seisMeses);
    return result;
}

} // namespace korvel::data
