/*
 * Turns the children of a realtime node into cancellation requests and reads the JSON draft that a
 * request carries as text. listFromNode calls fromJson for each child, drops those that fail and
 * sorts the rest. The draft stays raw text in the entity until borrador parses it, and
 * arqueoDeclarado builds on borrador to take three cash figures out.
 */
#include "app/data/models/ventas/solicitud_cancelacion_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"

#include <QDebug>

#include <algorithm>

namespace korvel::data {

namespace json = core::json;
using domain::SolicitudCancelacion;

SolicitudCancelacion SolicitudCancelacionModel::fromJson(const QString& id, const json::Json& map) {
    if (!map.is_object()) {
        throw core::TypeError(QStringLiteral("La solicitud ") + id + QStringLiteral(" no es un mapa"));
    }
    SolicitudCancelacion solicitud;
    solicitud.id = id;
    solicitud.idNegocio = json::textOr(map, "idNegocio");
    solicitud.folio = json::textOr(map, "folio");
    solicitud.idMesa = json::optText(map, "idMesa");
    solicitud.nombreMesa = json::optText(map, "nombreMesa");
    solicitud.solicitadoPor = json::textOr(map, "solicitadoPor");
    solicitud.solicitadoPorId = json::textOr(map, "solicitadoPorId");
    solicitud.motivo = json::textOr(map, "motivo");
    solicitud.total = json::numberOr(map, "total");
    // A request without a creation time counts as created now, which puts it near the top of the
    // list that listFromNode sorts.
    solicitud.creadoEn = json::optEpochMillis(map, "creadoEn").value_or(core::Clock::now());
    // The entity's own initial value is passed as the fallback, so the default is defined in one
    // place. The same holds for estado below.
    solicitud.tipo = json::textOr(map, "tipo", solicitud.tipo);
    solicitud.draftJson = json::optText(map, "draftJson");
    solicitud.totalNuevo = json::numberOr(map, "totalNuevo");
    solicitud.itemsEliminados = json::textFormList(map, "itemsEliminados");
    solicitud.estado = json::textOr(map, "estado", solicitud.estado);
    solicitud.autorizadoPor = json::optText(map, "autorizadoPor");
    json::optText(map, "autorizadoPorId"); // checked, not kept
    solicitud.autorizadoMetodo = json::optText(map, "autorizadoMetodo");
    json::optEpochMillis(map, "autorizadoEn"); // checked, not kept
    solicitud.motivoRechazo = json::optText(map, "motivoRechazo");
    return solicitud;
}

std::vector<SolicitudCancelacion> SolicitudCancelacionModel::listFromNode(const json::Json& node) {
    std::vector<SolicitudCancelacion> solicitudes;
    if (!node.is_object()) {
        return solicitudes;
    }
    for (const auto& [clave, valor] : node.items()) {
        const QString id = json::toQString(clave);
        // The try sits inside the loop so that a failure costs one child. Exceptions that are not
        // a KorvelException still leave the function.
        try {
            solicitudes.push_back(fromJson(id, valor));
        } catch (const core::KorvelException& error) {
            qWarning().noquote() << "[SolicitudCancelacionModel] Solicitud" << id << "ignorada:" << error.message();
        }
    }
    // The sort is stable, so requests with the same creadoEn keep the order they have in the node.
    std::stable_sort(
        solicitudes.begin(), solicitudes.end(),
        [](const SolicitudCancelacion& a, const SolicitudCancelacion& b) { return a.creadoEn > b.creadoEn; });
    return solicitudes;
}

json::Json SolicitudCancelacionModel::borrador(const std::optional<QString>& draftJson) {
    if (!draftJson || draftJson->isEmpty()) {
        return json::Json::object();
    }
    // With the last argument false the parser returns a discarded value instead of throwing. That
    // value is not an object, so broken text and valid non-maps such as "[1]" both end as an empty
    // map.
    json::Json objeto = json::Json::parse(draftJson->toStdString(), nullptr, false);
    return objeto.is_object() ? objeto : json::Json::object();
}

SolicitudCancelacionModel::ArqueoDeclarado
SolicitudCancelacionModel::arqueoDeclarado(const std::optional<QString>& draftJson) {
    const json::Json objeto = borrador(draftJson);
    // Text is not converted: 100 is read, "100" counts as not declared. Returning nullopt keeps a
    // missing figure apart from a declared 0.
    const auto numero = [&objeto](const char* clave) -> std::optional<double> {
        const json::Json* valor = json::find(objeto, clave);
        return valor != nullptr && valor->is_number() ? std::optional(valor->get<double>()) : std::nullopt;
    };
    // The values fill ArqueoDeclarado by position, and the three members share one type, so a
    // change of order in the struct would swap figures without a compile error.
    return {numero("efectivo_contado"), numero("efectivo_esperado"), numero("diferencia")};
}

} // namespace korvel::data
