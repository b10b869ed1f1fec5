/*
 * Reads, records and deletes a business's stock losses on the backend, keeping the inventory in
 * step with them. Recording and deleting go through backend procedures first; when the backend
 * answers that it knows no such function, recording retries with fewer arguments and deleting does
 * the steps from here. That second path deletes the row, and only then returns its units through a
 * compare-and-write loop on the stock column. Failures of the three public operations are logged
 * and thrown again, so callers still have to handle them.
 */
#include "app/data/datasources/remote/erp_mermas_remote_data_source.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/remote/errores_remotos.h"
#include "app/data/models/erp/erp_merma_model.h"
#include "app/platform/backend/backend_client.h"

#include <QLoggingCategory>

#include <cmath>

Q_LOGGING_CATEGORY(lcErpMermas, "korvel.erp.mermas", QtInfoMsg)

namespace korvel::data {

namespace json = core::json;
using core::json::Json;
using domain::ErpMerma;

namespace {

// Enough for a few terminals selling the same product while the units come back.
constexpr int kIntentosStock = 12;

std::string s(const QString& text) {
    return text.toStdString();
}

// Only an absent value becomes JSON null; an empty text is sent as an empty text.
Json textoONulo(const std::optional<QString>& texto) {
    return texto ? Json(s(*texto)) : Json();
}

// A filter value exactly as the backend sent it, so the guard compares with the stored number.
std::string comoLeido(const Json& valor) {
    if (valor.is_null()) {
        return "null";
    }
    // A JSON string is used without its quotes, which dumping would add and the filter would then
    // compare literally: "12.50" stays 12.50.
    return valor.is_string() ? valor.get<std::string>() : json::dump(valor);
}

// The answer's record: an object, or the one object of a list; a success answer of another shape has none.
const Json* registroDe(const Json& respuesta) {
    // The result points into `respuesta`, so it is valid only while that document lives. A list of
    // two records gives none, as there is no telling which one is meant.
    if (respuesta.is_object()) {
        return &respuesta;
    }
    return respuesta.is_array() && respuesta.size() == 1 && respuesta[0].is_object() ? &respuesta[0] : nullptr;
}

// The units a stored row took off the stock: its own record of them, else (an older row) its flag and quantity,
// whole units for a variant.
double unidadesTomadas(const Json& fila) {
    // The recorded figure wins even when it is 0. Negative figures count as 0, so a deletion can
    // never lower the stock.
    if (const auto tomadas = json::optTolerantNumber(fila, "unidades_descontadas")) {
        return std::max(0.0, *tomadas);
    }
    if (!json::trueOnly(fila, "desconto_stock")) {
        return 0.0;
    }
    const auto cantidad = json::optTolerantNumber(fila, "cantidad");
    if (!cantidad) {
        // Thrown while the row still exists, because the caller works out the units before
        // deleting; a guess here would put wrong units in stock.
        throw core::FormatError(QStringLiteral("La merma guardada no trae su cantidad."));
    }
    // For an older row of 2.7 units this gives 2 for a variant and 2.7 for a product without one.
    return std::max(0.0, json::has(fila, "id_variante") ? std::trunc(*cantidad) : *cantidad);
}

} // namespace

ErpMermasRemoteDataSource::ErpMermasRemoteDataSource(std::shared_ptr<platform::BackendClient> backend)
    : _backend(std::move(backend)) {}

std::vector<ErpMerma> ErpMermasRemoteDataSource::getMermas(const QString& idNegocio,
                                                           const std::optional<QString>& idGrupo,
                                                           const std::optional<domain::ErpMotivoMerma>& motivo) const {
    try {
        // Kept in a variable because the filters are conditional: each `eq` below adds to this
        // same query before it is sent. The names of product, variant and user come embedded in
        // the same answer.
        auto consulta = _backend->from("erp_mermas");
        consulta.select("*, productos(nombre), producto_variantes(nombre_variante), profiles(display_name)")
            .eq("id_negocio", idNegocio);
        // An empty group id means no group filter, just like an absent one.
        if (idGrupo && !idGrupo->isEmpty()) {
            consulta.eq("id_grupo", *idGrupo);
        }
        if (motivo) {
            consulta.eq("motivo", domain::toWire(*motivo));
        }
        const Json filas = consulta.order("creado_en", false).execute();
        std::vector<ErpMerma> mermas;
        if (filas.is_array()) {
            mermas.reserve(filas.size());
            for (const Json& fila : filas) {
                mermas.push_back(ErpMermaModel::fromMap(fila));
            }
        }
        return mermas;
    } catch (const std::exception& error) {
        qCWarning(lcErpMermas).noquote() << "[ErpMermasRemoteDataSource] Error al obtener mermas:" << textoError(error);
        throw;
    }
}

// Returns the entity as sent, corrected with what the backend answers about id, loss and stock.
// The id is fixed before the first call, so the procedure receives the same one the caller gets
// back if the answer names none.
ErpMerma ErpMermasRemoteDataSource::registrarMerma(const ErpMerma& merma, bool descontarStock) const {
    ErpMerma enviada = merma;
    if (enviada.idMerma.isEmpty()) {
        enviada.idMerma = core::nuevoId();
    }
    Json args = Json::object();
    args["p_id_negocio"] = s(enviada.idNegocio);
    args["p_id_grupo"] = textoONulo(enviada.idGrupo);
    args["p_id_producto"] = s(enviada.idProducto);
    args["p_id_variante"] = textoONulo(enviada.idVariante);
    args["p_cantidad"] = enviada.cantidad;
    args["p_costo_unitario"] = enviada.costoUnitario;
    args["p_motivo"] = s(domain::toWire(enviada.motivo));
    args["p_notas"] = textoONulo(enviada.notas);
    args["p_descontar_stock"] = descontarStock;
    args["p_id_usuario"] = textoONulo(enviada.idUsuario);
    // Only the calendar day travels, as in 2024-03-05; the time of day is dropped.
    args["p_fecha"] = s(enviada.fecha.date().toString(QStringLiteral("yyyy-MM-dd")));
    try {
        // A copy, so `args` stays without the id for the second call.
        Json conId = args;
        conId["p_id_merma"] = s(enviada.idMerma);
        Json respuesta;
        try {
            respuesta = _backend->rpc("registrar_merma_transaccional", conId);
        } catch (const std::exception& error) {
            // PostgREST looks a function up by its argument names, so one lacking p_id_merma also
            // answers PGRST202. Nothing ran in that case, and calling again does not record the
            // loss twice.
            if (!conCodigo(error, "PGRST202")) {
                throw;
            }
            // An older procedure without the device's id: a repeat there cannot be recognised.
            respuesta = _backend->rpc("registrar_merma_transaccional", args);
        }
        ErpMerma guardada = enviada;
        if (const Json* registro = registroDe(respuesta)) {
            // Each field falls back on its own. The backend's id takes precedence, which matters
            // with the older procedure, as it was never told the device's id.
            guardada.idMerma = json::optTextForm(*registro, "id_merma").value_or(enviada.idMerma);
            guardada.totalPerdida = json::optTolerantNumber(*registro, "total_perdida").value_or(enviada.totalPerdida);
            const Json* desconto = json::find(*registro, "desconto_stock");
            // Anything but a real boolean is ignored, and the flag then repeats what was asked
            // for.
            guardada.descontoStock =
                desconto != nullptr && desconto->is_boolean() ? desconto->get<bool>() : descontarStock;
        } else {
            guardada.descontoStock = descontarStock;
            qCWarning(lcErpMermas).noquote()
                << "[ErpMermasRemoteDataSource] Respuesta sin registro al registrar merma; se toma como guardada";
        }
        return guardada;
    } catch (const std::exception& error) {
        qCWarning(lcErpMermas).noquote() << "[ErpMermasRemoteDataSource] Error al registrar merma RPC:"
                                         << textoError(error);
        throw;
    }
}

// The procedure gets only the id; `descontoStock` is used only by the fallback. The inner handler
// picks out the missing procedure, while the outer one also logs faults of the fallback itself.
void ErpMermasRemoteDataSource::eliminarMerma(const QString& idMerma, bool descontoStock) const {
    try {
        try {
            _backend->rpc("fn_erp_eliminar_merma", {{"p_id_merma", s(idMerma)}});
        } catch (const std::exception& error) {
            if (!conCodigo(error, "PGRST202")) {
                throw;
            }
            eliminarSinProcedimiento(idMerma, descontoStock);
        }
    } catch (const std::exception& error) {
        qCWarning(lcErpMermas).noquote() << "[ErpMermasRemoteDataSource] Error al eliminar merma:" << textoError(error);
        throw;
    }
}

// The row goes first: only the call that deleted it gives its units back, so a retry never gives them twice.
void ErpMermasRemoteDataSource::eliminarSinProcedimiento(const QString& idMerma, bool descontoStock) const {
    // No units were taken, so there is nothing to read first and nothing to give back.
    if (!descontoStock) {
        _backend->from("erp_mermas").remove().eq("id_merma", idMerma).execute();
        return;
    }
    // Read before the deletion, since product, variant and units are needed after the row is gone.
    // A row already absent ends the call without error.
    const auto fila = _backend->from("erp_mermas").select("*").eq("id_merma", idMerma).maybeSingle();
    if (!fila) {
        return;
    }
    const double unidades = unidadesTomadas(*fila);
    const auto idProducto = json::optTextForm(*fila, "id_producto");
    // Checked ahead of the deletion so that an incomplete row is kept. It also guarantees the
    // product id that is dereferenced at the end, which is reached only with units above 0.
    if (unidades > 0 && !idProducto) {
        throw core::FormatError(QStringLiteral("La merma guardada no trae su producto."));
    }
    // Asking for the deleted ids shows whether this call removed the row: two terminals may both
    // have read it, but only one gets it back here.
    const Json borradas = _backend->from("erp_mermas").remove().eq("id_merma", idMerma).select("id_merma").execute();
    if (!borradas.is_array() || borradas.empty() || unidades <= 0) {
        return;
    }
    devolverStock(*idProducto, json::optTextForm(*fila, "id_variante"), unidades);
}

// Adds `unidades` to the product's or the variant's stock with a guard on the value read; a sale in between
// makes the write miss, and the sum is taken again from the fresh value. A row that is gone is skipped.
void ErpMermasRemoteDataSource::devolverStock(const QString& idProducto, const std::optional<QString>& idVariante,
                                              double unidades) const {
    const std::string tabla = idVariante ? "producto_variantes" : "productos";
    const std::string clave = idVariante ? "id_variante" : "id";
    const std::string columna = idVariante ? "stock" : "en_stock";
    const QString id = idVariante ? *idVariante : idProducto;
    for (int intento = 0; intento < kIntentosStock; ++intento) {
        // Read anew on each attempt, because a missed write means the previous value is out of
        // date.
        const auto fila = _backend->from(tabla).select(columna).eq(clave, id).maybeSingle();
        if (!fila) {
            return;
        }
        const Json leido = json::find(*fila, columna) != nullptr ? (*fila)[columna] : Json();
        const double actual = json::tolerantNumber(&leido).value_or(0.0);
        // Variants hold whole units, so both terms are truncated: 7 plus 2 gives 9. Products keep
        // fractions: 7.5 plus 1.25 gives 8.75.
        const Json nuevo =
            idVariante ? Json(static_cast<qint64>(std::trunc(actual)) + static_cast<qint64>(std::trunc(unidades)))
                       : Json(actual + unidades);
        // Runs between the read and the guarded write, on each attempt, when it is set; a stock
        // change made in it causes the write to miss.
        if (_antesDeDevolver) {
            _antesDeDevolver();
        }
        auto escritura = _backend->from(tabla);
        escritura.update({{columna, nuevo}}).eq(clave, id);
        // A null stock counted as 0 in the sum, but SQL equality never matches null, so the guard
        // has to ask for null explicitly.
        if (leido.is_null()) {
            escritura.isNull(columna);
        } else {
            escritura.eq(columna, comoLeido(leido));
        }
        const Json cambiadas = escritura.select(clave).execute();
        // An empty answer means the guard did not match: the stock changed or the row is gone, and
        // the next read tells which.
        if (cambiadas.is_array() && !cambiadas.empty()) {
            return;
        }
    }
    throw core::InvalidStateError(QStringLiteral("El inventario cambió en otra terminal; intenta de nuevo."));
}

} // namespace korvel::data
