/*
 * Stores ledger transactions as rows and rebuilds them, including the split among groups and the
 * lists of receipts and tags. Saving runs fromEntity and then bindTo; loading runs readFrom and
 * then toEntity. The split becomes JSON text in fromEntity and is parsed again in toEntity, while
 * the two text lists are converted at the statement. The split is strict both ways: a number that
 * is not finite stops the save, and a bad element empties the split on load. bindTo and readFrom
 * must follow the column order in table().
 */
#include "app/data/models/local/erp_transaccion_cache.h"

#include "app/core/errors/korvel_exception.h"
#include "app/data/models/local/embedded_json.h"
#include "app/platform/local_store/fast_hash.h"

#include <cmath>

namespace korvel::data {

using platform::ColumnKind;

// Computed from idTransaccion on request; the number is not among the columns.
std::int64_t ErpTransaccionCache::isarId() const {
    return platform::fastHash(idTransaccion);
}

namespace {

// An empty result can mean that there was no split or that its text could not be read; the list
// alone does not tell the two apart.
std::vector<domain::ProrrateoItem> leerProrrateo(const std::optional<QString>& texto) {
    if (!texto || texto->isEmpty()) {
        return {};
    }
    // Parsing without exceptions gives a discarded value for bad JSON, which then fails the array
    // test below.
    const embedded::Json lista = embedded::Json::parse(texto->toStdString(), nullptr, false);
    if (!lista.is_array()) {
        return {};
    }
    std::vector<domain::ProrrateoItem> items;
    try {
        for (const embedded::Json& elemento : lista) {
            // One element of another type empties the result: an array of one object and the
            // number 5 gives no items, where embedded::objects would keep the object.
            if (!elemento.is_object()) {
                return {};
            }
            // A throw from fromMap lands in the catch below, which drops the items already pushed,
            // so the transaction still loads but without its split.
            items.push_back(domain::ProrrateoItem::fromMap(elemento));
        }
    } catch (const std::exception&) {
        // Rebuilt whole or not at all: a partial split would misstate every group's share.
        return {};
    }
    return items;
}

} // namespace

ErpTransaccionCache ErpTransaccionCache::fromEntity(const domain::ErpTransaccion& transaccion) {
    ErpTransaccionCache row;
    row.idTransaccion = transaccion.idTransaccion;
    row.idNegocio = transaccion.idNegocio;
    row.idGrupo = transaccion.idGrupo;
    row.idCategoriaErp = transaccion.idCategoriaErp;
    row.idUsuario = transaccion.idUsuario;
    row.tipo = transaccion.tipo;
    row.monto = transaccion.monto;
    row.fecha = transaccion.fecha;
    row.descripcion = transaccion.descripcion;
    row.metodoPago = transaccion.metodoPago;
    row.tipoAsignacion = transaccion.tipoAsignacion;
    // Without items the JSON field is left unassigned, which leerProrrateo reads back as an empty
    // split.
    if (!transaccion.distribucionProrrateo.empty()) {
        embedded::Json lista = embedded::Json::array();
        for (const auto& item : transaccion.distribucionProrrateo) {
            // A share JSON cannot express fails the save instead of being stored as null.
            if (!std::isfinite(item.porcentaje) || !std::isfinite(item.monto)) {
                // Thrown before the row is returned, so no part of the transaction reaches bindTo.
                // Infinity and NaN both fail isfinite.
                throw core::InvalidArgumentError(
                    QStringLiteral("El prorrateo tiene un número que no se puede guardar"));
            }
            lista.push_back(item.toMap());
        }
        row.distribucionProrrateoJson = embedded::dump(lista);
    }
    // The row keeps these lists in the form textList takes, a vector of QString; toEntity rebuilds
    // the QStringList.
    row.comprobantes.assign(transaccion.comprobantes.begin(), transaccion.comprobantes.end());
    row.etiquetas.assign(transaccion.etiquetas.begin(), transaccion.etiquetas.end());
    row.creadoEn = transaccion.creadoEn;
    row.actualizadoEn = transaccion.actualizadoEn;
    return row;
}

domain::ErpTransaccion ErpTransaccionCache::toEntity() const {
    domain::ErpTransaccion transaccion;
    transaccion.idTransaccion = idTransaccion;
    transaccion.idNegocio = idNegocio;
    transaccion.idGrupo = idGrupo;
    transaccion.idCategoriaErp = idCategoriaErp;
    transaccion.idUsuario = idUsuario;
    transaccion.tipo = tipo;
    transaccion.monto = monto;
    transaccion.fecha = fecha;
    transaccion.descripcion = descripcion;
    transaccion.metodoPago = metodoPago;
    transaccion.tipoAsignacion = tipoAsignacion;
    // Parsed on conversion and not in readFrom, so a row that is read and bound again carries its
    // stored text along even if that text cannot be parsed.
    transaccion.distribucionProrrateo = leerProrrateo(distribucionProrrateoJson);
    transaccion.comprobantes = QStringList(comprobantes.begin(), comprobantes.end());
    transaccion.etiquetas = QStringList(etiquetas.begin(), etiquetas.end());
    transaccion.creadoEn = creadoEn;
    transaccion.actualizadoEn = actualizadoEn;
    return transaccion;
}

// Sixteen columns in alphabetical order. The dates are integer columns, while the lists and the
// split are text, and the calls in bindTo and readFrom rely on those kinds.
const platform::LocalTable& ErpTransaccionCache::table() {
    static const platform::LocalTable table{"ErpTransaccionCache",
                                            "idTransaccion",
                                            {{"actualizadoEn", ColumnKind::integer},
                                             {"comprobantes", ColumnKind::text},
                                             {"creadoEn", ColumnKind::integer},
                                             {"descripcion", ColumnKind::text},
                                             {"distribucionProrrateoJson", ColumnKind::text},
                                             {"etiquetas", ColumnKind::text},
                                             {"fecha", ColumnKind::integer},
                                             {"idCategoriaErp", ColumnKind::text},
                                             {"idGrupo", ColumnKind::text},
                                             {"idNegocio", ColumnKind::text},
                                             {"idTransaccion", ColumnKind::text},
                                             {"idUsuario", ColumnKind::text},
                                             {"metodoPago", ColumnKind::text},
                                             {"monto", ColumnKind::real},
                                             {"tipo", ColumnKind::text},
                                             {"tipoAsignacion", ColumnKind::text}},
                                            {{"idNegocio"}, {"idGrupo"}, {"idCategoriaErp"}, {"tipo"}, {"fecha"}}};
    return table;
}

// Offsets run from 0 to 15: with first = 1, fecha goes to position 7 and tipoAsignacion to
// position 16.
void ErpTransaccionCache::bindTo(platform::SqliteStatement& statement, int first) const {
    statement.bind(first, actualizadoEn);
    statement.bind(first + 1, embedded::textList(comprobantes));
    statement.bind(first + 2, creadoEn);
    statement.bind(first + 3, descripcion);
    // Already JSON text since fromEntity, so it is bound as it is; encoding it again would turn
    // the array into a quoted string.
    statement.bind(first + 4, distribucionProrrateoJson);
    statement.bind(first + 5, embedded::textList(etiquetas));
    statement.bind(first + 6, fecha);
    statement.bind(first + 7, idCategoriaErp);
    statement.bind(first + 8, idGrupo);
    statement.bind(first + 9, idNegocio);
    statement.bind(first + 10, idTransaccion);
    statement.bind(first + 11, idUsuario);
    statement.bind(first + 12, metodoPago);
    statement.bind(first + 13, monto);
    statement.bind(first + 14, tipo);
    statement.bind(first + 15, tipoAsignacion);
}

ErpTransaccionCache ErpTransaccionCache::readFrom(const platform::SqliteStatement& statement) {
    ErpTransaccionCache row;
    row.actualizadoEn = statement.optionalDateTime(0);
    row.comprobantes = embedded::readTextList(statement.text(1));
    row.creadoEn = statement.optionalDateTime(2);
    row.descripcion = statement.optionalText(3);
    row.distribucionProrrateoJson = statement.optionalText(4);
    row.etiquetas = embedded::readTextList(statement.text(5));
    // fecha is read as required, while the creation and update times use the optional form and may
    // be missing.
    row.fecha = statement.dateTime(6);
    row.idCategoriaErp = statement.optionalText(7);
    row.idGrupo = statement.optionalText(8);
    row.idNegocio = statement.text(9);
    row.idTransaccion = statement.text(10);
    row.idUsuario = statement.optionalText(11);
    row.metodoPago = statement.text(12);
    row.monto = statement.real(13);
    row.tipo = statement.text(14);
    row.tipoAsignacion = statement.text(15);
    return row;
}

} // namespace korvel::data
