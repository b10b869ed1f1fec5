/*
 * Serialises the ticket in progress to JSON and restores it from text. toJson stamps the record
 * with kVersion, and leer accepts that version alone, so a change in the record's shape needs a
 * new number. The coupon is handled apart from the rest: when it cannot be read, the ticket still
 * loads and cuponIlegible tells the caller.
 */
#include "app/data/models/ventas/ticket_en_curso_registro.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/data/models/marketing/cupon_model.h"

namespace korvel::data {

namespace json = core::json;
using json::Json;

namespace {

Json cuponGuardado(const std::optional<domain::Cupon>& cupon) {
    if (!cupon) {
        return nullptr;
    }
    Json fila = CuponModel::fromCupon(*cupon).toJson();
    // The id and the creation time are set on top of what the coupon model writes, so the stored
    // coupon has both when it is read back.
    fila["id_cupon"] = cupon->idCupon.toStdString();
    fila["creado_en"] = json::utcIso(cupon->creadoEn).toStdString();
    return fila;
}

} // namespace

std::optional<QString> TicketEnCursoRegistro::edicion() const {
    const Json* id = json::find(ticket, "editingVentaId");
    // The type is tested before get_ref, which throws on a value that is not a string. An empty id
    // counts as no edited order.
    if (id == nullptr || !id->is_string() || id->get_ref<const std::string&>().empty()) {
        return std::nullopt;
    }
    return json::toQString(id->get_ref<const std::string&>());
}

Json TicketEnCursoRegistro::toJson() const {
    return Json{{"version", kVersion},
                {"idNegocio", idNegocio.toStdString()},
                {"idOperador", idOperador.toStdString()},
                {"lineas", lineas},
                {"ticket", ticket},
                {"originales", originales},
                {"lineasOriginales", lineasOriginales},
                {"cupon", cuponGuardado(cupon)}};
}

std::optional<TicketEnCursoRegistro> TicketEnCursoRegistro::leer(const QString& texto) {
    try {
        const Json registro = Json::parse(texto.toStdString());
        // A missing version reads as 0, which differs from kVersion, so records without one are
        // refused.
        if (!registro.is_object() || json::integerOr(registro, "version", 0) != kVersion ||
            !registro.contains("ticket")) {
            return std::nullopt;
        }
        TicketEnCursoRegistro r;
        r.idNegocio = json::textOr(registro, "idNegocio");
        r.idOperador = json::textOr(registro, "idOperador");
        r.ticket = registro["ticket"];
        if (const auto it = registro.find("originales"); it != registro.end()) {
            r.originales = *it;
        }
        // A record without a line count gives -1, which stays distinct from a cart written with 0
        // lines.
        r.lineas = json::truncatedOr(registro, "lineas", -1);
        r.lineasOriginales = json::truncatedOr(registro, "lineasOriginales", 0);
        // The inner try keeps a coupon failure from reaching the outer one, which would discard
        // the whole ticket. With no coupon or a null one, cupon stays empty and the flag stays
        // false.
        try {
            if (const auto it = registro.find("cupon"); it != registro.end() && !it->is_null()) {
                r.cupon = CuponModel::fromJson(*it);
            }
        } catch (const std::exception&) {
            r.cuponIlegible = true;
        }
        return r;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace korvel::data
