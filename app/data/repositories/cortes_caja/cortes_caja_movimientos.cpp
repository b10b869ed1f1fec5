// Movements of a cut (recording with the caller's id, reading with cache and queue) and the sales totals.

#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/registros_aparcados_local_data_source.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/cortes_caja/movimiento_caja_model.h"
#include "app/data/repositories/cortes_caja/cortes_caja_interno.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"

#include <QDebug>

#include <algorithm>

namespace korvel::data {

using domain::MovimientoCaja;
using namespace cortes_caja;
namespace json = core::json;

namespace {

// Records a cut's movements, lists them and computes its sales totals, each with a local way out
// when the backend does not answer. registrarMovimiento settles the id before sending, so a repeat
// under that id meets the stored row or the queued entry instead of creating a second movement.
// Entries still in the queue are merged into lists and totals, so money waiting to be sent is
// counted. getMovimientos also stores the backend's rows per cut, and movimientosCacheYCola joins
// them with the queue for offline use.
const char* const kColumnasMovimientoTotales = "id_movimiento, id_corte, id_venta, monto, metodo_pago, concepto, tipo";
// The rows go raw into calcularTotalesVentasCorteDesdeFilas, so a column removed from this list is
// simply absent there; keep it in step with what that calculation reads.
const char* const kColumnasVentaTotales =
    "id_venta, folio, subtotal, descuento, descuento_puntos, total, costo_envio, propina, cargo_extra, metodo_pago, "
    "monto_billetera, origen_venta, total_pos, ganancia_markup, es_cuenta_dividida, cobro_solo_comida, estado_venta, "
    "estado_pedido";

// Newest first; movements with the same creadoEn keep the order they came in.
void ordenarRecientesPrimero(std::vector<MovimientoCaja>& movimientos) {
    std::stable_sort(movimientos.begin(), movimientos.end(),
                     [](const MovimientoCaja& a, const MovimientoCaja& b) { return a.creadoEn > b.creadoEn; });
}

// Rows read one by one: an unreadable one is skipped with a log line instead of making the cut unclosable.
std::vector<MovimientoCaja> leerMovimientos(const std::vector<Json>& filas) {
    std::vector<MovimientoCaja> movimientos;
    for (const Json& fila : filas) {
        try {
            movimientos.push_back(MovimientoCajaModel::fromJson(fila));
        } catch (const std::exception& error) {
            qWarning().noquote() << "[CortesCajaRepositoryImpl] Movimiento ilegible omitido"
                                 << textoDe(fila, "id_movimiento") << ":" << textoError(error);
        }
    }
    return movimientos;
}

} // namespace

// --- reading

std::vector<MovimientoCaja> CortesCajaRepositoryImpl::movimientosRemotos(const QString& idCorte, Json* filas) const {
    // Backend errors are not caught here: getMovimientos needs them to switch to the cache.
    Json leidas =
        _backend->from("movimientos_caja").select().eq("id_corte", idCorte).order("creado_en", false).execute();
    // An answer that is not a list counts as no rows, which also keeps what gets cached an array,
    // the form movimientosCacheYCola expects.
    if (!leidas.is_array()) {
        leidas = Json::array();
    }
    std::vector<MovimientoCaja> movimientos = leerMovimientos(leidas.get<std::vector<Json>>());
    // Hands over the raw rows, including those leerMovimientos skipped as unreadable. The get
    // above copied them, so they can be moved out now.
    if (filas != nullptr) {
        *filas = std::move(leidas);
    }
    return movimientos;
}

// The backend's rows come first, completed with the queue. A PlatformException at that stage leads
// to the cached rows instead.
std::vector<MovimientoCaja> CortesCajaRepositoryImpl::getMovimientos(const QString& idCorte) {
    try {
        Json filas;
        std::vector<MovimientoCaja> movimientos = movimientosRemotos(idCorte, &filas);
        try {
            // Saved before the queue is merged in, so the cache holds only what the backend
            // returned and queued entries stay in the queue alone.
            guardarValores({{claveCacheMovimientos(idCorte), QString::fromStdString(json::dump(filas))}});
        } catch (const std::exception&) {
            // The cache only helps offline; a failed write changes nothing else.
        }
        QSet<QString> almacenados;
        for (const auto& movimiento : movimientos) {
            almacenados.insert(movimiento.idMovimiento);
        }
        std::vector<Json> enCola;
        for (const Json& entrada : colaMovimientos()) {
            // The stored row wins over its queued copy here; without this test a movement already
            // sent but not yet removed from the queue would appear twice. Stored m1, m2 and queued
            // m2, m3 give m1, m2, m3.
            if (textoDe(entrada, "id_corte") == idCorte && !almacenados.contains(textoDe(entrada, "id_movimiento"))) {
                enCola.push_back(entrada);
            }
        }
        for (auto& movimiento : leerMovimientos(enCola)) {
            movimientos.push_back(std::move(movimiento));
        }
        // Sorted after the merge, since queued movements were appended at the end whatever their
        // time.
        ordenarRecientesPrimero(movimientos);
        return movimientos;
    } catch (const platform::PlatformException& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error al obtener movimientos remotos (" + idCorte +
                                    "), usando caché/offline:"
                             << error.message();
    }
    std::vector<MovimientoCaja> movimientos = leerMovimientos(movimientosCacheYCola(idCorte));
    ordenarRecientesPrimero(movimientos);
    return movimientos;
}

// Returns raw rows, unsorted, because the totals need the fields as stored while getMovimientos
// reads and orders them itself.
CortesCajaRepositoryImpl::Lista CortesCajaRepositoryImpl::movimientosCacheYCola(const QString& idCorte) const {
    FilasPorId porId("id_movimiento");
    // A missing or blank cache is normal for a cut never listed online; the queue alone then gives
    // the rows.
    if (const auto texto = leerValor(claveCacheMovimientos(idCorte)); texto && !texto->trimmed().isEmpty()) {
        try {
            const Json cache = json::parse(texto->toStdString());
            if (cache.is_array()) {
                for (const Json& fila : cache) {
                    if (fila.is_object()) {
                        porId.poner(fila);
                    }
                }
            }
        } catch (const std::exception&) {
            // An undecodable cache gives no rows.
        }
    }
    // A queued copy wins over the cache.
    for (const Json& entrada : colaMovimientos()) {
        // With m2 in both places, poner keeps m2's position from the cache but takes its content
        // from the queue, the opposite of the online list, where the stored row wins.
        if (textoDe(entrada, "id_corte") == idCorte) {
            porId.poner(entrada);
        }
    }
    return porId.filas();
}

// --- recording

Json CortesCajaRepositoryImpl::leerMovimientoRemotoPorId(const QString& idMovimiento) const {
    return _backend->from("movimientos_caja")
        .select()
        .eq("id_movimiento", idMovimiento)
        .timeout(kLimiteEscritura)
        .single();
}

// The lock covers reading, changing and saving the queue. Without it two threads could start from
// the same list, and the second save would erase the first one's movement.
MovimientoCaja CortesCajaRepositoryImpl::encolarMovimiento(const Json& payload) {
    std::lock_guard candado(_candadoMovimientos);
    Lista cola = colaMovimientos();
    const QString id = textoDe(payload, "id_movimiento");
    // registrarMovimiento has already looked for this id, but without the lock, so the check is
    // repeated here. The entry found is returned unchanged, with its first creado_en.
    for (const Json& entrada : cola) {
        if (textoDe(entrada, "id_movimiento") == id) {
            return MovimientoCajaModel::fromJson(entrada);
        }
    }
    Json entrada = payload;
    // The payload built by registrarMovimiento has no creado_en, and ordering newest first needs
    // one, so the moment of queueing is used.
    entrada["creado_en"] = json::toStd(ahoraUtc());
    cola.push_back(entrada);
    guardarValores({{kColaMovimientos, textoLista(cola)}});
    return MovimientoCajaModel::fromJson(entrada);
}

// Either returns a recorded or queued movement or throws because the backend refused it. A
// duplicate id counts as recorded; a missing reference, a server failure or a network failure puts
// it in the queue; every other backend error goes to the caller.
MovimientoCaja CortesCajaRepositoryImpl::registrarMovimiento(const QString& concepto, const QString& idCorte,
                                                             const QString& idNegocio, const QString& idUsuario,
                                                             const QString& metodoPago, double monto,
                                                             const std::optional<QString>& subtipoSalida,
                                                             domain::TipoMovimientoCaja tipo,
                                                             const MovimientoExtras& extras) {
    QString conceptoFinal = concepto;
    const QString idCajita = extras.idCajitaPropina.value_or(QString());
    // The tag keeps the jar readable even where the column does not exist: "Propina" with jar c7
    // becomes "Propina [Cajita:c7]". A concept that already carries a tag is left alone, so a
    // resend does not add another.
    if (!idCajita.isEmpty() && !conceptoFinal.contains(u"[Cajita:")) {
        conceptoFinal += QStringLiteral(" [Cajita:%1]").arg(idCajita);
    }
    const QString idVenta = extras.idVenta.value_or(QString()).trimmed();
    const QString idPropio = extras.idMovimiento.value_or(QString()).trimmed();
    // A caller that may retry must pass the same id each time. Without one, or with a blank one,
    // each call gets a new id and counts as a separate movement.
    const QString idMovimiento = idPropio.isEmpty() ? core::nuevoId() : idPropio;

    // The amount is rounded to cents before anything is sent or queued, so both ways record the
    // same figure.
    const Json base{{"id_movimiento", json::toStd(idMovimiento)},
                    {"id_corte", json::toStd(idCorte)},
                    {"id_negocio", json::toStd(idNegocio)},
                    {"id_usuario", json::toStd(idUsuario)},
                    {"monto", domain::redondearCentavos(monto)},
                    {"tipo", json::toStd(domain::toWire(tipo))},
                    {"concepto", json::toStd(conceptoFinal)},
                    {"subtipo_salida", json::textOrNull(subtipoSalida)},
                    {"id_proveedor", json::textOrNull(extras.idProveedor)},
                    {"metodo_pago", json::toStd(metodoPago)}};
    // The two columns an older backend may lack are kept out of base and added here only when they
    // have a value; without jar or sale, both payloads are equal.
    Json completo = base;
    if (!idCajita.isEmpty()) {
        completo["id_cajita_propina"] = json::toStd(idCajita);
    }
    if (!idVenta.isEmpty()) {
        completo["id_venta"] = json::toStd(idVenta);
    }

    // A duplicate of an id still queued here is the queued movement.
    for (const Json& entrada : colaMovimientos()) {
        if (textoDe(entrada, "id_movimiento") == idMovimiento) {
            return MovimientoCajaModel::fromJson(entrada);
        }
    }

    // Used for the full insert and for the reduced one, so both treat a duplicate alike. 23505 is
    // PostgreSQL's unique violation; other codes are rethrown for the handlers below to sort out.
    auto insertar = [this, &idMovimiento](const Json& fila) -> MovimientoCaja {
        try {
            return MovimientoCajaModel::fromJson(
                _backend->from("movimientos_caja").insert(fila).select().timeout(kLimiteEscritura).single());
        } catch (const platform::BackendException& error) {
            if (error.code() != u"23505") {
                throw;
            }
        }
        // Already stored under this id (a resend whose first answer was lost, a retry, a second terminal): it
        // counts as recorded, even when the stored row cannot be read back now.
        try {
            // The stored row is returned rather than the arguments, since the first recording is
            // the one that counts.
            return MovimientoCajaModel::fromJson(leerMovimientoRemotoPorId(idMovimiento));
        } catch (const platform::PlatformException& error) {
            qWarning().noquote() << "[CortesCajaRepositoryImpl] Movimiento" << idMovimiento
                                 << "ya registrado; no se pudo releer:" << error.message();
            // It is not queued, because the backend already has it. The result is made from the
            // sent row, with the current time standing in for the creado_en that could not be
            // read.
            Json registrado = fila;
            registrado["creado_en"] = json::toStd(ahoraUtc());
            return MovimientoCajaModel::fromJson(registrado);
        }
    };
    try {
        // Two levels are needed: what a catch block throws does not reach its sibling handlers. A
        // server failure during the second, reduced insert therefore still arrives at the outer
        // ones and is queued.
        try {
            return insertar(completo);
        } catch (const platform::BackendException& error) {
            const QString texto = error.text();
            // PGRST204 is PostgREST's code for an unknown column. The text must also name one of
            // the two optional columns; if another one is unknown, base would fail as well, so the
            // error is thrown.
            if (error.code() == u"PGRST204" && (texto.contains(u"id_cajita_propina") || texto.contains(u"id_venta"))) {
                // An older backend: the jar survives in the concept's tag, the sale link is lost.
                return insertar(base);
            }
            // 23503 is PostgreSQL's foreign key violation: a row this movement points to, such as
            // its cut or sale, is not in the backend. The full payload is queued, so the jar and
            // the sale link are kept.
            if (error.code() == u"23503") {
                return encolarMovimiento(completo);
            }
            throw;
        }
    } catch (const platform::BackendException& error) {
        // Only a failure of the server itself may be queued. A refusal has to reach the caller, or
        // a rejected movement would be shown as recorded.
        if (!error.isServerFailure()) {
            throw;
        }
        // The backend could not answer: nothing was refused, the movement waits in the queue under its id.
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Servidor no disponible en registrarMovimiento, "
                                "encolando offline:"
                             << error.text();
        return encolarMovimiento(completo);
    } catch (const platform::PlatformException& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Fallo de red en registrarMovimiento, encolando offline:"
                             << error.message();
        // The request may have been stored even though its answer was lost. Queueing under the
        // same id means that sending it again runs into the duplicate instead of adding the money
        // twice.
        return encolarMovimiento(completo);
    }
}

// --- sales totals

domain::TotalesVentasCorte CortesCajaRepositoryImpl::totalesVentasRemotos(const QString& idCorte) const {
    // Errors from the backend queries leave this method, and getTotalesVentasCorte then computes
    // everything locally.
    const Json ventasRemotas = _backend->from("ventas")
                                   .select(kColumnasVentaTotales)
                                   .eq("id_corte", idCorte)
                                   .eq("estado_venta", "Pagada")
                                   .notIn("estado_pedido", {"cancelado", "rechazado"})
                                   // A sale without a delivery kind is a counter sale; "not in" alone drops it.
                                   .orFilter("tipo_entrega.is.null,tipo_entrega.not.in.(servicio,agendar)")
                                   .execute();
    std::vector<Json> ventas;
    QSet<QString> idsVenta;
    if (ventasRemotas.is_array()) {
        for (const Json& fila : ventasRemotas) {
            // The ids already read are remembered so that a local copy of the same sale is not
            // added a second time below.
            idsVenta.insert(textoDe(fila, "id_venta"));
            ventas.push_back(fila);
        }
    }
    std::vector<Json> apartadas;
    try {
        const QSet<QString> idsApartados = ventasApartadas();
        for (Json& fila : _ventasLocal->getVentasRowsPorCorte(idCorte, true)) {
            const QString id = textoDe(fila, "id_venta");
            // Set-aside sales are split off first and never join ventas from here; their cash is
            // reported separately. Of the rest, only sales the backend did not return are added:
            // remote v1, v2 and local v2, v3 give v1, v2, v3.
            if (idsApartados.contains(id)) {
                apartadas.push_back(std::move(fila));
            } else if (!id.isEmpty() && !idsVenta.contains(id)) {
                idsVenta.insert(id);
                ventas.push_back(std::move(fila));
            }
        }
    } catch (const std::exception& error) {
        // Unreadable local sales do not discard the backend's figures; the totals go on with what
        // was gathered so far.
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Aviso leyendo ventas pendientes locales para corte (" +
                                    idCorte + "):"
                             << textoError(error);
    }

    // Incoming movements arrive by cut, by sale and from the queue. Keying them by id counts one
    // that comes by several ways only once.
    FilasPorId porId("id_movimiento");
    const Json delCorte = _backend->from("movimientos_caja")
                              .select(kColumnasMovimientoTotales)
                              .eq("id_corte", idCorte)
                              .eq("tipo", "entrada")
                              .execute();
    for (const Json& fila : delCorte) {
        porId.poner(fila);
    }
    std::vector<platform::PgValue> ids;
    QSet<QString> idsNoVacios;
    for (const Json& venta : ventas) {
        const QString id = textoDe(venta, "id_venta").trimmed();
        if (!id.isEmpty() && !idsNoVacios.contains(id)) {
            idsNoVacios.insert(id);
            ids.emplace_back(id);
        }
    }
    // The second query finds payments of these sales recorded under another cut, which the query
    // by cut cannot return. It is skipped when there are no sale ids to ask for.
    if (!ids.empty()) {
        const Json deLasVentas = _backend->from("movimientos_caja")
                                     .select(kColumnasMovimientoTotales)
                                     .in("id_venta", ids)
                                     .eq("tipo", "entrada")
                                     .execute();
        for (const Json& fila : deLasVentas) {
            porId.poner(fila);
        }
    }
    for (const Json& entrada : colaMovimientos()) {
        if (textoDe(entrada, "tipo") != u"entrada") {
            continue;
        }
        // Applies to the queue the same two conditions as the queries above: this cut, or one of
        // its sales. A queued copy replaces the backend's row with the same id.
        if (textoDe(entrada, "id_corte") == idCorte || idsNoVacios.contains(textoDe(entrada, "id_venta").trimmed())) {
            porId.poner(entrada);
        }
    }
    domain::TotalesVentasCorte totales = domain::calcularTotalesVentasCorteDesdeFilas(porId.filas(), ventas, idCorte);
    // Computed on its own, without movements, so set-aside cash is visible but does not enter the
    // other totals.
    totales.efectivoApartado = domain::calcularTotalesVentasCorteDesdeFilas({}, apartadas).efectivo;
    return totales;
}

// Read from the store on every call, so both ways of computing the totals split the sales by the
// current set.
QSet<QString> CortesCajaRepositoryImpl::ventasApartadas() const {
    return RegistrosAparcadosLocalDataSource(_store).ids(
        QString::fromLatin1(RegistrosAparcadosLocalDataSource::kVenta));
}

// Tries the backend, then local storage, then gives up with default totals. Both attempts catch
// std::exception, so getDetalleCorteCompleto still gets its detail when the totals cannot be
// computed.
domain::TotalesVentasCorte CortesCajaRepositoryImpl::getTotalesVentasCorte(const QString& idCorte) {
    try {
        return totalesVentasRemotos(idCorte);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Totales del corte" << idCorte
                             << "calculados desde el almacenamiento local por un fallo del servidor:"
                             << textoError(error);
    }
    try {
        std::vector<Json> movimientos;
        for (const Json& fila : movimientosCacheYCola(idCorte)) {
            // Cache and queue hold every kind of movement, while the backend queries ask only for
            // "entrada"; the same filter is needed here for equal results.
            if (textoDe(fila, "tipo") == u"entrada") {
                movimientos.push_back(fila);
            }
        }
        std::vector<Json> ventas;
        std::vector<Json> apartadas;
        const QSet<QString> idsApartados = ventasApartadas();
        // Splits set-aside sales from the rest as the remote calculation does. The id is read
        // before push_back moves the row away.
        for (Json& fila : _ventasLocal->getVentasRowsPorCorte(idCorte)) {
            (idsApartados.contains(textoDe(fila, "id_venta")) ? apartadas : ventas).push_back(std::move(fila));
        }
        domain::TotalesVentasCorte totales = domain::calcularTotalesVentasCorteDesdeFilas(movimientos, ventas, idCorte);
        totales.efectivoApartado = domain::calcularTotalesVentasCorteDesdeFilas({}, apartadas).efectivo;
        return totales;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error en fallback local de totales (" + idCorte + "):"
                             << textoError(error);
    }
    // Reached only when both attempts failed; the two log lines tell these default totals from
    // those of a cut without sales.
    return {};
}

} // namespace korvel::data
