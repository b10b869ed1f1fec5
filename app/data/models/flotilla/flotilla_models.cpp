/*
 * Turns JSON rows into the plain fleet structs the screens read. Each fromJson is independent and
 * keeps no state: it picks fields by key through a few local readers, which decide how forgiving
 * each field is. Amounts fall back to 0, strict texts become empty unless the value really is a
 * string, and the looser text form is trimmed. Joined driver data comes from the nested "profiles"
 * object, and a row without it still yields a model.
 */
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
    // A null row is accepted so that the result of perfil can be passed straight in; without this
    // check a driver with no profile would dereference null.
    const Json* valor = fila != nullptr ? json::find(*fila, clave) : nullptr;
    return valor != nullptr && valor->is_string() ? json::toQString(valor->get_ref<const std::string&>()) : QString();
}

QString textoRecortado(const Json& fila, std::string_view clave) {
    return json::optTextForm(fila, clave).value_or(QString()).trimmed();
}

// Anything but an object under "profiles" gives null, so callers must pass the result on to
// something that takes null. The pointer refers into the row and lives only as long as it does.
const Json* perfil(const Json& fila) {
    const Json* p = json::find(fila, "profiles");
    return p != nullptr && p->is_object() ? p : nullptr;
}

} // namespace

FlotillaModel FlotillaModel::fromJson(const Json& row) {
    // The values are matched to the members by position, so this order must follow the declaration
    // order in the struct; swapping two amounts would still compile.
    return {cantidadDe(row, "deuda_plataforma"), cantidadDe(row, "comision_korvel_monto"),
            cantidadDe(row, "comision_flotilla_porcentaje"), soloTexto(&row, "id")};
}

RepartidorFlotillaModel RepartidorFlotillaModel::fromJson(const Json& row) {
    const Json* p = perfil(row);
    RepartidorFlotillaModel r{cantidadDe(row, "deuda_plataforma"), soloTexto(p, "display_name"),
                              soloTexto(p, "telefono"), soloTexto(&row, "estado_aprobacion")};
    r.id = soloTexto(&row, "id");
    r.email = soloTexto(p, "email");
    // Keeps the debt's own spelling beside the parsed amount: the text "12.50" stays "12.50" here
    // while deudaPlataforma holds a double. A missing value or another kind leaves the optional
    // unset.
    if (const Json* deuda = json::find(row, "deuda_plataforma"); deuda != nullptr && deuda->is_string()) {
        r.deudaGuardada = json::toQString(deuda->get_ref<const std::string&>());
    } else if (deuda != nullptr && deuda->is_number()) {
        r.deudaGuardada = json::toQString(deuda->dump());
    }
    return r;
}

OperadorFlotillaModel OperadorFlotillaModel::fromJson(const Json& row) {
    OperadorFlotillaModel o{soloTexto(&row, "nombre")};
    o.id = soloTexto(&row, "id");
    o.tokenQr = soloTexto(&row, "token_qr");
    o.activo = json::trueOnly(row, "activo");
    return o;
}

CorteRepartidorModel CorteRepartidorModel::fromJson(const Json& row) {
    return {cantidadDe(row, "credito_repartidor")};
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
    // Stays optional and untrimmed, unlike the receipt URL below, so an absent state can be told
    // from an empty one.
    l.estado = json::optTextForm(row, "estado");
    l.urlComprobante = textoRecortado(row, "url_comprobante");
    return l;
}

} // namespace korvel::data
