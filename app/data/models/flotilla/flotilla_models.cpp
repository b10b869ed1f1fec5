#include "app/data/models/flotilla/flotilla_models.h"

#include "app/core/json/json_read.h"

namespace korvel::data {

namespace json = core::json;
using json::Json;

namespace {

double cantidadDe(const Json& fila, std::string_view clave) {
    return json::tolerantNumberOr(fila, clave, 0.0);
}

// A value that is a text; any other is empty.
QString soloTexto(const Json* fila, std::string_view clave) {
    const Json* valor = fila != nullptr ? json::find(*fila, clave) : nullptr;
    return valor != nullptr && valor->is_string() ? json::toQString(valor->get_ref<const std::string&>()) : QString();
}

QString textoRecortado(const Json& fila, std::string_view clave) {
    return json::optTextForm(fila, clave).value_or(QString()).trimmed();
}

const Json* perfil(const Json& fila) {
    const Json* p = json::find(fila, "profiles");
    return p != nullptr && p->is_object() ? p : nullptr;
}

} // namespace

FlotillaModel FlotillaModel::fromJson(const Json& row) {
    return {cantidadDe(row, "deuda_plataforma"), cantidadDe(row, "comision_korvel_monto"),
            cantidadDe(row, "comision_flotilla_porcentaje")};
}

RepartidorFlotillaModel RepartidorFlotillaModel::fromJson(const Json& row) {
    const Json* p = perfil(row);
    return {cantidadDe(row, "deuda_plataforma"), soloTexto(p, "display_name"), soloTexto(p, "telefono"),
            soloTexto(&row, "estado_aprobacion")};
}

OperadorFlotillaModel OperadorFlotillaModel::fromJson(const Json& row) {
    return {soloTexto(&row, "nombre")};
}

MandadoFlotillaModel MandadoFlotillaModel::fromJson(const Json& row) {
    MandadoFlotillaModel m;
    m.folio = textoRecortado(row, "folio");
    m.creadoEn = json::lenientDateTime(row, "creado_en", true);
    if (const Json* p = json::optObject(row, "profiles")) {
        m.nombreRepartidor = textoRecortado(*p, "display_name");
    }
    m.metodoPago = textoRecortado(row, "metodo_pago");
    m.costoEnvio = cantidadDe(row, "costo_envio");
    m.gananciaFlotilla = cantidadDe(row, "ganancia_flotilla");
    return m;
}

LiquidacionFlotillaModel LiquidacionFlotillaModel::fromJson(const Json& row) {
    LiquidacionFlotillaModel l;
    l.monto = cantidadDe(row, "monto");
    l.creadoEn = json::lenientDateTime(row, "creado_en", true);
    l.estado = json::optTextForm(row, "estado");
    l.urlComprobante = textoRecortado(row, "url_comprobante");
    return l;
}

} // namespace korvel::data
