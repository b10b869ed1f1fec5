/*
 * Reads what a business owes the platform, its account columns, the global settings and the
 * payments it reported, each from its own kind of row or map. The models do not depend on each
 * other, share no state and have no path back to a row. Two small helpers settle how dates and
 * free texts are read for them.
 */
#include "app/data/models/finanzas/deuda_plataforma_models.h"

#include "app/core/json/json_read.h"

namespace korvel::data {

namespace json = core::json;
using json::Json;

namespace {

std::optional<QDateTime> fechaDe(const Json& fila, std::string_view clave) {
    return json::lenientDateTime(fila, clave, true);
}

QString textoDe(const Json& fila, std::string_view clave) {
    return json::optTextForm(fila, clave).value_or(QString());
}

} // namespace

// The amounts are taken as sent and not worked out from each other: a base of 1200 and a discount
// of 300 without "mensualidad_neta" give a net of 1500, the default, not 900.
ResumenDeudaPlataformaModel ResumenDeudaPlataformaModel::fromJson(const Json& m) {
    ResumenDeudaPlataformaModel r;
    r.deudaTotal = json::numberOr(m, "deuda_total_plataforma", 0);
    r.limite = json::numberOr(m, "limite_deuda", 1000);
    r.base = json::numberOr(m, "monto_base_mensualidad", 1500);
    r.markup = json::numberOr(m, "markup_acumulado_ciclo", 0);
    r.descuento = json::numberOr(m, "descuento_ganado_mensualidad", 0);
    r.neta = json::numberOr(m, "mensualidad_neta", 1500);
    r.porcentaje = json::numberOr(m, "porcentaje_cubierto", 0);
    r.gratis = json::flagOr(m, "es_gratis", false);
    r.suscripcionActiva = json::flagOr(m, "suscripcion_activa", false);
    r.pedidosApp = static_cast<int>(json::truncatedOr(m, "pedidos_b2c_ciclo", 0));
    // Missing days read as 0, while a summary built without a map starts at 30.
    r.diasRestantes = static_cast<int>(json::truncatedOr(m, "dias_restantes", 0));
    r.cicloInicio = fechaDe(m, "ciclo_inicio");
    r.cicloFin = fechaDe(m, "ciclo_fin");
    return r;
}

CuentaNegocioPlataformaModel CuentaNegocioPlataformaModel::fromJson(const Json& f) {
    CuentaNegocioPlataformaModel c;
    // Numeric text is accepted in these columns, so "250.5" gives 250.5 where the summary above
    // would throw.
    c.deudaPlataforma = json::tolerantNumberOr(f, "deuda_plataforma", 0);
    c.limiteDeuda = json::tolerantNumberOr(f, "limite_deuda", 1000);
    c.markupAcumulado = json::tolerantNumberOr(f, "markup_acumulado_ciclo", 0);
    c.montoSuscripcion = json::tolerantNumberOr(f, "monto_suscripcion_mensual", 1500);
    c.pedidosApp = json::tolerantNumberOr(f, "pedidos_b2c_ciclo", 0);
    c.suscripcionActiva = json::trueOnly(f, "suscripcion_pos_activa");
    c.cicloInicio = fechaDe(f, "ciclo_suscripcion_inicio");
    c.cicloFin = fechaDe(f, "ciclo_suscripcion_fin");
    return c;
}

std::optional<ConfiguracionGlobalModel> ConfiguracionGlobalModel::fromJson(const Json& fila) {
    const Json* valor = json::find(fila, "valor");
    // The type test must precede get_ref, which throws on a value that is not a string.
    if (valor == nullptr || !valor->is_string() || valor->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return ConfiguracionGlobalModel{textoDe(fila, "clave"), json::toQString(valor->get_ref<const std::string&>())};
}

std::vector<ConfiguracionGlobalModel> ConfiguracionGlobalModel::fromRows(const Json& filas) {
    std::vector<ConfiguracionGlobalModel> configuraciones;
    if (!filas.is_array()) {
        return configuraciones;
    }
    // Rows without a usable value are skipped, so the result can be shorter than the list; order
    // and duplicates are kept.
    for (const Json& fila : filas) {
        if (auto configuracion = fromJson(fila)) {
            configuraciones.push_back(std::move(*configuracion));
        }
    }
    return configuraciones;
}

PagoPlataformaModel PagoPlataformaModel::fromJson(const Json& fila) {
    PagoPlataformaModel p;
    p.monto = json::tolerantNumberOr(fila, "monto", 0);
    p.idLiquidacion = textoDe(fila, "id_liquidacion");
    p.estado = textoDe(fila, "estado");
    p.urlComprobante = textoDe(fila, "url_comprobante");
    p.notas = json::optTextForm(fila, "notas");
    // Both date columns are read twice: text that is not a date is still kept as written while its
    // date stays absent.
    p.fechaDepositoTexto = textoDe(fila, "fecha_deposito");
    p.creadoEnTexto = textoDe(fila, "creado_en");
    p.fechaDeposito = fechaDe(fila, "fecha_deposito");
    p.creadoEn = fechaDe(fila, "creado_en");
    return p;
}

} // namespace korvel::data
