/*
 * Turns a backend row into a loss record for the domain layer. The joined rows supply the display
 * names first, then amounts, dates and ids are read column by column, with a default standing in
 * for most missing values.
 */
#include "app/data/models/erp/erp_merma_model.h"

#include "app/core/json/json_read.h"
#include "app/core/utils/clock.h"
#include "app/data/models/erp/nombre_de_union.h"

namespace korvel::data {

namespace json = core::json;

namespace {

// The joined row's name when the join is there, else the flat column; text or absent.
std::optional<QString> nombre(const json::Json& row, std::string_view join, std::string_view joinKey,
                              std::string_view column) {
    // A join that is present wins even when it holds no name: the flat column is then not tried.
    const json::Json* joined = joinedRow(row, join);
    return joined != nullptr ? json::optText(*joined, joinKey) : json::optText(row, column);
}

} // namespace

ErpMermaModel ErpMermaModel::fromMap(const json::Json& row) {
    ErpMermaModel model;
    model.nombreProducto = nombre(row, "productos", "nombre", "nombre_producto");
    model.nombreVariante = nombre(row, "producto_variantes", "nombre_variante", "nombre_variante");
    if (const json::Json* perfil = joinedRow(row, "profiles")) {
        model.nombreUsuario = json::has(*perfil, "display_name") ? json::optText(*perfil, "display_name")
                                                                 : json::optText(*perfil, "nombre");
    } else {
        model.nombreUsuario = json::optText(row, "nombre_usuario");
    }
    model.cantidad = json::numberOr(row, "cantidad", 0.0);
    model.costoUnitario = json::numberOr(row, "costo_unitario", 0.0);
    // The fallback uses the two fields set above, so they must be read first: 3 units at 12.5
    // without a stored total give 37.5. A stored total is kept even if it differs.
    model.totalPerdida = json::numberOr(row, "total_perdida", model.cantidad * model.costoUnitario);
    // One clock reading serves both dates, so a row lacking both gets the same instant in each.
    const QDateTime ahora = core::Clock::now();
    model.fecha = json::lenientDateTime(row, "fecha", false).value_or(ahora);
    model.creadoEn = json::lenientDateTime(row, "creado_en", false).value_or(ahora);
    model.idMerma = json::optTextForm(row, "id_merma").value_or(QString());
    model.idNegocio = json::optTextForm(row, "id_negocio").value_or(QString());
    model.idGrupo = json::optTextForm(row, "id_grupo");
    model.idProducto = json::optTextForm(row, "id_producto").value_or(QString());
    model.idVariante = json::optTextForm(row, "id_variante");
    model.motivo = domain::erpMotivoMermaFromWire(json::optTextForm(row, "motivo"));
    model.notas = json::optTextForm(row, "notas");
    model.descontoStock = json::flagOr(row, "desconto_stock", true);
    model.idUsuario = json::optTextForm(row, "id_usuario");
    return model;
}

ErpMermaModel ErpMermaModel::fromEntity(const domain::ErpMerma& merma) {
    ErpMermaModel model;
    // Assigning through the base reference copies all the entity's fields at once.
    static_cast<domain::ErpMerma&>(model) = merma;
    return model;
}

} // namespace korvel::data
