/*
 * Maps transaction rows to the domain entity and back, including the split into shares. The split
 * may arrive as a JSON list or as text holding one; parseDistribucion brings both to the same
 * vector, which toMap writes back as a list. The two split functions are static and depend on no
 * instance, so other models can use them as well. Row times are written as held, not stamped on
 * writing.
 */
#include "app/data/models/erp/erp_transaccion_model.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"

namespace korvel::data {

namespace json = core::json;

namespace {

std::vector<domain::ProrrateoItem> readShares(const json::Json& list) {
    std::vector<domain::ProrrateoItem> shares;
    for (const json::Json& element : list) {
        // The first element that is not an object ends the reading, so a list with one bad entry
        // gives no partial split.
        if (!element.is_object()) {
            throw core::TypeError(QStringLiteral("Elemento de prorrateo inválido"));
        }
        shares.push_back(domain::ProrrateoItem::fromMap(element));
    }
    return shares;
}

// Checks for a list before handing over to textFormList, so null, a text or a map under the key
// reads as no entries.
QStringList textFormListOrEmpty(const json::Json& row, std::string_view key) {
    const json::Json* value = json::find(row, key);
    return value != nullptr && value->is_array() ? json::textFormList(row, key) : QStringList();
}

} // namespace

std::vector<domain::ProrrateoItem> ErpTransaccionModel::parseDistribucion(const json::Json& row) {
    const json::Json* value = json::find(row, "distribucion_prorrateo");
    if (json::isAbsent(value)) {
        return {};
    }
    if (value->is_array()) {
        return readShares(*value);
    }
    // get_ref reads the text in place and needs the value to be a string, hence the order of the
    // tests.
    if (value->is_string() && !value->get_ref<const std::string&>().empty()) {
        // With readShares inside the try, a bad element in stored text is swallowed and gives an
        // empty split, while the same element in a real list throws from the branch above: the
        // list [5] throws, the text "[5]" gives no shares.
        try {
            const json::Json decoded = json::parse(value->get_ref<const std::string&>());
            if (decoded.is_array()) {
                return readShares(decoded);
            }
        } catch (const core::KorvelException&) {
            // Stored text that is not a split reads as no split.
        }
    }
    // Reached, among others, for a number, a map, an empty text, text that fails to decode and
    // text holding valid JSON of another kind, such as "{}".
    return {};
}

json::Json ErpTransaccionModel::distribucionToJson(const std::vector<domain::ProrrateoItem>& distribucion) {
    // Starting from an explicit array makes an empty split go out as [] rather than null.
    json::Json shares = json::Json::array();
    for (const domain::ProrrateoItem& share : distribucion) {
        shares.push_back(share.toMap());
    }
    return shares;
}

ErpTransaccionModel ErpTransaccionModel::fromMap(const json::Json& row) {
    ErpTransaccionModel model;
    model.idTransaccion = json::optTextForm(row, "id_transaccion").value_or(QString());
    model.idNegocio = json::optTextForm(row, "id_negocio").value_or(QString());
    model.idGrupo = json::optTextForm(row, "id_grupo");
    model.idCategoriaErp = json::optTextForm(row, "id_categoria_erp");
    model.idSubcategoriaErp = json::optTextForm(row, "id_subcategoria_erp");
    model.idProveedor = json::optTextForm(row, "id_proveedor");
    model.idUsuario = json::optTextForm(row, "id_usuario");
    model.tipo = json::optTextForm(row, "tipo").value_or(QStringLiteral("gasto"));
    model.monto = json::numberOr(row, "monto", 0.0);
    model.fecha = json::lenientDateTime(row, "fecha", false).value_or(core::Clock::now());
    model.descripcion = json::optTextForm(row, "descripcion");
    model.conceptoAgrupacion = json::optTextForm(row, "concepto_agrupacion");
    model.metodoPago = json::optTextForm(row, "metodo_pago").value_or(QStringLiteral("efectivo"));
    model.tipoAsignacion = json::optTextForm(row, "tipo_asignacion").value_or(QStringLiteral("especifico"));
    model.distribucionProrrateo = parseDistribucion(row);
    model.comprobantes = textFormListOrEmpty(row, "comprobantes");
    model.etiquetas = textFormListOrEmpty(row, "etiquetas");
    model.creadoEn = json::lenientDateTime(row, "creado_en", false);
    model.actualizadoEn = json::lenientDateTime(row, "actualizado_en", false);
    return model;
}

ErpTransaccionModel ErpTransaccionModel::fromEntity(const domain::ErpTransaccion& transaccion) {
    ErpTransaccionModel model;
    static_cast<domain::ErpTransaccion&>(model) = transaccion;
    return model;
}

json::Json ErpTransaccionModel::toMap() const {
    json::Json row = json::Json::object();
    if (!idTransaccion.isEmpty()) {
        row["id_transaccion"] = json::text(idTransaccion);
    }
    row["id_negocio"] = json::text(idNegocio);
    row["id_grupo"] = json::textOrNull(idGrupo);
    row["id_categoria_erp"] = json::textOrNull(idCategoriaErp);
    // Written as null when absent, so that an edit clears them.
    row["id_subcategoria_erp"] = json::textOrNull(idSubcategoriaErp);
    row["id_proveedor"] = json::textOrNull(idProveedor);
    row["id_usuario"] = json::textOrNull(idUsuario);
    row["tipo"] = json::text(tipo);
    row["monto"] = json::real(monto);
    // The date uses the local form, while the row times at the end use UTC.
    row["fecha"] = json::text(json::localIso(fecha));
    row["descripcion"] = json::textOrNull(descripcion);
    // Left out when absent, where the optional columns before it go out as null.
    if (conceptoAgrupacion) {
        row["concepto_agrupacion"] = json::text(*conceptoAgrupacion);
    }
    row["metodo_pago"] = json::text(metodoPago);
    row["tipo_asignacion"] = json::text(tipoAsignacion);
    row["distribucion_prorrateo"] = distribucionToJson(distribucionProrrateo);
    row["comprobantes"] = json::textList(comprobantes);
    row["etiquetas"] = json::textList(etiquetas);
    if (creadoEn) {
        row["creado_en"] = json::text(json::utcIso(*creadoEn));
    }
    if (actualizadoEn) {
        row["actualizado_en"] = json::text(json::utcIso(*actualizadoEn));
    }
    return row;
}

} // namespace korvel::data
