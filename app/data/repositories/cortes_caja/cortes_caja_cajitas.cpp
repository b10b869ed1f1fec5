// Tip jars: the list with balances and a jar's history from the backend's procedures, else worked out on the
// device (configuration row, device cache, the default jar; balances from the whole history of sales and
// withdrawals); creating, changing and retiring a jar; a sale's jar.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/montos.h"
#include "app/data/models/cortes_caja/cajita_propina_model.h"
#include "app/data/models/cortes_caja/movimiento_propina_historial_model.h"
#include "app/data/repositories/cortes_caja/cajitas_propinas_reglas.h"
#include "app/data/repositories/cortes_caja/cortes_caja_interno.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/network_exception.h"

#include <QDebug>
#include <QUuid>

#include <algorithm>

namespace korvel::data {

using domain::CajitaPropina;
using domain::MovimientoPropinaHistorial;
using namespace cortes_caja;
namespace json = core::json;

namespace {

// filasCompletas takes a page shorter than this as the last one. If the backend's own cap per
// request were lower than this value, the loop would stop after the first page and the balances
// would miss rows.
constexpr int kPaginaFilas = 1000;
// Both the limit asked of the history procedure and the number of withdrawals read when the device
// builds the history itself.
constexpr int kLimiteHistorial = 50;
const char* const kSaldoPendiente = "Debes liquidar el saldo disponible de la cajita antes de eliminarla.";

// Key of the device's copy. The backend's configuration row has a similar key without "cache", so
// the two must not be mixed up when reading.
QString claveCacheCajitas(const QString& idNegocio) {
    return QStringLiteral("cajitas_propinas_cache_") + idNegocio;
}
QString claveCacheMapa(const QString& idNegocio) {
    return QStringLiteral("cajitas_ventas_map_cache_") + idNegocio;
}

// Only a backend that cannot be reached or cannot answer sends a jar write to the device's cache; a refusal
// (a rule, a right, bad data) is the caller's to see.
bool sinBackend(const std::exception& error) {
    if (dynamic_cast<const platform::NetworkException*>(&error) != nullptr) {
        return true;
    }
    const auto* backend = dynamic_cast<const platform::BackendException*>(&error);
    return backend != nullptr && backend->isServerFailure();
}

// Missing, blank and malformed text all give nullopt, so callers treat a damaged copy like an
// absent one. Valid JSON of another shape still comes through, which is why callers test is_array
// or is_object themselves.
std::optional<Json> decodificar(const std::optional<QString>& texto) {
    if (!texto || texto->trimmed().isEmpty()) {
        return std::nullopt;
    }
    try {
        return json::parse(texto->toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Retired jars stay in the stored text with `activa` false and are dropped on reading. This is how
// a jar retired while offline disappears from the list.
std::vector<CajitaPropina> cajitasActivas(const Json& arreglo) {
    std::vector<CajitaPropina> lista;
    for (const Json& fila : arreglo) {
        CajitaPropina cajita = CajitaPropinaModel::fromJson(fila);
        if (cajita.activa) {
            lista.push_back(cajita);
        }
    }
    return lista;
}

Json arregloDe(const std::vector<CajitaPropina>& cajitas) {
    Json arreglo = Json::array();
    for (const CajitaPropina& cajita : cajitas) {
        CajitaPropinaModel modelo;
        // Copies the domain fields into the base part of the model, because toJson belongs to the
        // model and the lists hold plain domain jars.
        static_cast<CajitaPropina&>(modelo) = cajita;
        arreglo.push_back(modelo.toJson());
    }
    return arreglo;
}

MapaVentasCajitas mapaDe(const Json& objeto) {
    MapaVentasCajitas mapa;
    for (auto it = objeto.begin(); it != objeto.end(); ++it) {
        // Takes the text form of each value, so a value that is not a string does not abort the
        // reading of the whole map.
        mapa[QString::fromStdString(it.key())] = json::textForm(it.value());
    }
    return mapa;
}

Json objetoDe(const MapaVentasCajitas& mapa) {
    Json objeto = Json::object();
    for (const auto& [venta, cajita] : mapa) {
        objeto[venta.toStdString()] = json::text(cajita);
    }
    return objeto;
}

// Returns a copy, so changing the result does not change the list.
std::optional<CajitaPropina> buscar(const std::vector<CajitaPropina>& lista, const QString& id) {
    const auto it = std::find_if(lista.begin(), lista.end(), [&](const CajitaPropina& c) { return c.idCajita == id; });
    return it == lista.end() ? std::nullopt : std::optional(*it);
}

// Keeps an employee in one jar at a time: members given to one jar are taken out of the others.
// `salvo` names the jar to leave untouched, which is the one being edited.
void quitarEmpleados(std::vector<CajitaPropina>& lista, const QStringList& ids, const QString& salvo = {}) {
    for (CajitaPropina& cajita : lista) {
        if (cajita.idCajita == salvo) {
            continue;
        }
        for (const QString& id : ids) {
            cajita.empleadosIds.removeAll(id);
        }
    }
}

} // namespace

// --- device copies

std::optional<QString> CortesCajaRepositoryImpl::valorConfiguracion(const QString& clave) const {
    // nullopt means the key has no row or no value; a failed request throws instead, and both
    // callers catch it and go on with the device's copy.
    const auto fila =
        _backend->from("configuraciones_globales").select("valor").eq("clave", clave).limit(1).maybeSingle();
    if (!fila) {
        return std::nullopt;
    }
    return json::optTextForm(*fila, "valor");
}

// Replaces the whole stored list of the business. Callers that change one jar must therefore read
// the full list, change it and pass all of it back.
void CortesCajaRepositoryImpl::guardarCajitasFallback(const QString& idNegocio,
                                                      const std::vector<CajitaPropina>& cajitas) {
    guardarValores({{claveCacheCajitas(idNegocio), QString::fromStdString(json::dump(arregloDe(cajitas)))}});
}

// Tries the configuration row, then the device's copy, then a new default jar, and finally fills
// in balances from sales and withdrawals. Each source is tried only when the previous one gave
// nothing, and a failure in the configuration row is logged and passed over.
std::vector<CajitaPropina> CortesCajaRepositoryImpl::leerCajitasFallback(const QString& idNegocio) {
    std::vector<CajitaPropina> lista;
    bool encontrada = false;
    try {
        const auto valor = valorConfiguracion(QStringLiteral("cajitas_propinas_") + idNegocio);
        const auto arreglo = decodificar(valor);
        // An empty array counts as not found, so the search goes on to the next source.
        if (arreglo && arreglo->is_array() && !arreglo->empty()) {
            encontrada = true;
            lista = cajitasActivas(*arreglo);
            // Stores the text as received, retired jars included, rather than the filtered list.
            guardarValores({{claveCacheCajitas(idNegocio), *valor}});
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Fallback lectura configuraciones_globales:"
                             << textoError(error);
    }
    if (!encontrada && lista.empty()) {
        try {
            const auto arreglo = decodificar(leerValor(claveCacheCajitas(idNegocio)));
            if (arreglo && arreglo->is_array() && !arreglo->empty()) {
                encontrada = true;
                lista = cajitasActivas(*arreglo);
            }
        } catch (const std::exception&) {
            // An unreadable cache counts as none.
        }
    }
    // Only a business with no stored jars at all gets the default one. Failing to save it is
    // harmless to later reads, because the next call computes the same id again.
    if (!encontrada && lista.empty()) {
        lista = {cajitaGeneralPorDefecto(idNegocio)};
        try {
            guardarCajitasFallback(idNegocio, lista);
        } catch (const std::exception& error) {
            qWarning().noquote() << "[CortesCajaRepositoryImpl] No se pudo guardar la cajita general:"
                                 << textoError(error);
        }
    }
    // Reached when jars were found but all are retired. The list stays empty instead of bringing
    // back a default jar.
    if (lista.empty()) {
        return lista;
    }
    try {
        // Balances need every tipped sale and every tip withdrawal of the business, not just
        // recent ones, so both are read page by page in full.
        const auto ventas = filasCompletas(
            "ventas",
            "id_venta, id_usuario, propina, id_cajita_propina, estado_venta, "
            "estado_pedido",
            idNegocio, "id_venta", [](platform::BackendQuery& q) { q.eq("estado_venta", "Pagada").gt("propina", 0); });
        const auto retiros =
            filasCompletas("movimientos_caja", "id_movimiento, monto, concepto", idNegocio, "id_movimiento",
                           [](platform::BackendQuery& q) { q.eq("tipo", "salida").eq("subtipo_salida", "propina"); });
        return cajitasConSaldos(std::move(lista), ventas, retiros, leerMapaVentasCajitas(idNegocio));
    } catch (const std::exception& error) {
        // If the sales or withdrawals cannot be read, the jars are still returned, with the
        // amounts they had when decoded.
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error calculando saldos fallback de cajitas:"
                             << textoError(error);
        return lista;
    }
}

std::vector<Json>
CortesCajaRepositoryImpl::filasCompletas(const std::string& tabla, const std::string& columnas,
                                         const QString& idNegocio, const std::string& orden,
                                         const std::function<void(platform::BackendQuery&)>& filtro) const {
    // The hosted backend answers at most a page of rows per request: the whole history comes page by page.
    std::vector<Json> filas;
    // Bounds are inclusive: the first request asks for rows 0 to 999, the second for 1000 to 1999.
    // With exactly 2000 rows a third request comes back empty and ends the loop.
    for (int desde = 0;; desde += kPaginaFilas) {
        auto consulta = _backend->from(tabla).select(columnas).eq("id_negocio", idNegocio);
        // The caller's conditions go in before the order and range, so pages are cut from the
        // filtered rows.
        filtro(consulta);
        // A fixed order is needed for paging. Callers pass the table's id column; with an order
        // that has ties, a row could appear on two pages or on none.
        const Json pagina = consulta.order(orden).range(desde, desde + kPaginaFilas - 1).execute();
        if (!pagina.is_array()) {
            break;
        }
        for (const Json& fila : pagina) {
            filas.push_back(fila);
        }
        if (pagina.size() < static_cast<size_t>(kPaginaFilas)) {
            break;
        }
    }
    return filas;
}

MapaVentasCajitas CortesCajaRepositoryImpl::leerMapaVentasCajitas(const QString& idNegocio) {
    // Covers reading, merging and saving, so an assignment made meanwhile by asignarVentaACajita
    // is not overwritten. The offline jar writes arrive here already holding
    // _candadoEscrituraCajitas, so code holding this lock must not then take that one, or two
    // threads could block each other.
    std::lock_guard candado(_candadoCajitas);
    MapaVentasCajitas delDispositivo;
    if (const auto cache = decodificar(leerValor(claveCacheMapa(idNegocio))); cache && cache->is_object()) {
        delDispositivo = mapaDe(*cache);
    }
    try {
        const auto objeto = decodificar(valorConfiguracion(QStringLiteral("cajitas_ventas_map_") + idNegocio));
        if (objeto && objeto->is_object()) {
            // The backend's map wins for the sales it carries; an assignment made here that it does not carry
            // yet (an offline tip) stays where it was put.
            MapaVentasCajitas mapa = mapaDe(*objeto);
            for (const auto& [venta, cajita] : delDispositivo) {
                // emplace does not replace an existing key. If the backend says sale 1 is in A and
                // the device says sale 1 is in B and sale 2 in C, the result is 1 in A and 2 in C.
                mapa.emplace(venta, cajita);
            }
            guardarValores({{claveCacheMapa(idNegocio), QString::fromStdString(json::dump(objetoDe(mapa)))}});
            return mapa;
        }
    } catch (const std::exception&) {
        // The device's copy answers instead.
    }
    return delDispositivo;
}

// --- reading

std::vector<CajitaPropina> CortesCajaRepositoryImpl::obtenerCajitasPropinas(const QString& idNegocio) {
    try {
        const Json respuesta =
            _backend->rpc("fn_obtener_saldos_cajitas_propinas", Json{{"p_id_negocio", json::text(idNegocio)}});
        // An answer that is not an array is handled like a failed call. An empty array is a valid
        // answer and is returned as an empty list.
        if (!respuesta.is_array()) {
            return leerCajitasFallback(idNegocio);
        }
        std::vector<CajitaPropina> lista;
        for (const Json& fila : respuesta) {
            lista.push_back(CajitaPropinaModel::fromJson(fila));
        }
        // Refreshes the device's copy on each good answer, so the offline path starts from the
        // last list seen.
        guardarCajitasFallback(idNegocio, lista);
        return lista;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Usando fallback para obtenerCajitasPropinas:"
                             << textoError(error);
        return leerCajitasFallback(idNegocio);
    }
}

std::vector<MovimientoPropinaHistorial>
CortesCajaRepositoryImpl::obtenerHistorialCajitaPropina(const QString& idNegocio, const QString& idCajita) {
    try {
        const Json respuesta =
            _backend->rpc("fn_obtener_historial_cajita_propina", Json{{"p_id_negocio", json::text(idNegocio)},
                                                                      {"p_id_cajita", json::text(idCajita)},
                                                                      {"p_limite", kLimiteHistorial}});
        std::vector<MovimientoPropinaHistorial> historial;
        // An answer that is not an array gives an empty history here, without going to the
        // device's own calculation; only an exception leads there.
        if (respuesta.is_array()) {
            for (const Json& fila : respuesta) {
                historial.push_back(MovimientoPropinaHistorialModel::fromJson(fila));
            }
        }
        return historial;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Usando fallback para obtenerHistorialCajitaPropina:"
                             << textoError(error);
    }
    try {
        const auto cajitas = leerCajitasFallback(idNegocio);
        // Without this check, an id that is not in the list would cost two more queries only to
        // find nothing.
        if (!buscar(cajitas, idCajita)) {
            return {};
        }
        const auto mapa = leerMapaVentasCajitas(idNegocio);
        // The limit of 100 counts tipped sales of the whole business. The choice of jar depends on
        // the map and the employees, so historialDeCajita makes it afterwards on the device.
        const Json ventas = _backend->from("ventas")
                                .select("id_venta, id_usuario, folio, propina, id_cajita_propina, metodo_pago, "
                                        "creado_en, estado_venta, estado_pedido")
                                .eq("id_negocio", idNegocio)
                                .eq("estado_venta", "Pagada")
                                .gt("propina", 0)
                                .order("creado_en", false)
                                .limit(100)
                                .execute();
        const Json retiros = _backend->from("movimientos_caja")
                                 .select("id_movimiento, monto, concepto, metodo_pago, creado_en")
                                 .eq("id_negocio", idNegocio)
                                 .eq("tipo", "salida")
                                 .eq("subtipo_salida", "propina")
                                 .order("creado_en", false)
                                 .limit(kLimiteHistorial)
                                 .execute();
        // The conversion throws if an answer is not an array, and the handler below turns that
        // into an empty history.
        return historialDeCajita(cajitas, idCajita, ventas.get<std::vector<Json>>(), retiros.get<std::vector<Json>>(),
                                 mapa);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error en fallback de historial de cajita:"
                             << textoError(error);
        return {};
    }
}

// --- writes

CajitaPropina CortesCajaRepositoryImpl::crearCajitaPropina(const QStringList& empleadosIds, const QString& idNegocio,
                                                           const QString& nombre, const QString& idCajita) {
    const QStringList miembros = idsDistintos(empleadosIds);
    // The id is fixed before the request, so the backend attempt and the offline copy name the
    // same jar. A caller that passes its own id can repeat the call without creating a second one.
    const QString id = idCajita.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : idCajita;
    try {
        // Keyed here, so a resent insert finds its row and leaves it as it is.
        (void)_backend->from("cajitas_propinas")
            .upsert(Json{{"id_cajita", json::text(id)},
                         {"id_negocio", json::text(idNegocio)},
                         {"nombre", json::text(nombre.trimmed())},
                         {"empleados_ids", json::textList(miembros)},
                         {"activa", true}},
                    "id_cajita", true)
            .execute();
        // Read back separately because the insert may have left an earlier row in place; the
        // stored name and members are then the ones returned, not those just typed.
        const Json fila = _backend->from("cajitas_propinas").select().eq("id_cajita", id).single();
        const CajitaPropina creada = CajitaPropinaModel::fromJson(fila);
        // The row alone has no computed balances, so the jar is looked up in the full list; the
        // row serves when the list does not contain it.
        return buscar(obtenerCajitasPropinas(idNegocio), creada.idCajita).value_or(creada);
    } catch (const std::exception& error) {
        if (!sinBackend(error)) {
            throw;
        }
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Usando fallback para crearCajitaPropina:"
                             << textoError(error);
    }
    // From here on the stored list is read, changed and written whole. Without the lock, two
    // offline writes could start from the same list and the second would erase the first one's
    // change.
    std::lock_guard candado(_candadoEscrituraCajitas);
    auto lista = leerCajitasFallback(idNegocio);
    // Done before the new jar is added, so its own members are not removed from it.
    quitarEmpleados(lista, miembros);
    CajitaPropina nueva;
    nueva.idCajita = id;
    nueva.idNegocio = idNegocio;
    nueva.nombre = nombre.trimmed();
    nueva.empleadosIds = miembros;
    nueva.creadoEn = QDateTime::currentDateTimeUtc();
    // A save pressed again replaces the copy an earlier press kept.
    std::erase_if(lista, [&](const CajitaPropina& c) { return c.idCajita == id; });
    lista.push_back(nueva);
    guardarCajitasFallback(idNegocio, lista);
    // Read again so the returned jar comes with its balances when they can be worked out;
    // otherwise the jar as built here is returned.
    return buscar(leerCajitasFallback(idNegocio), nueva.idCajita).value_or(nueva);
}

// Follows the same course as crearCajitaPropina: backend first, the device's list only when the
// backend cannot answer, and any refusal thrown to the caller. The difference is that the jar must
// already exist.
CajitaPropina CortesCajaRepositoryImpl::actualizarCajitaPropina(const QStringList& empleadosIds,
                                                                const QString& idCajita, const QString& idNegocio,
                                                                const QString& nombre) {
    const QStringList miembros = idsDistintos(empleadosIds);
    try {
        const Json fila =
            _backend->from("cajitas_propinas")
                .update(Json{{"nombre", json::text(nombre.trimmed())}, {"empleados_ids", json::textList(miembros)}})
                .eq("id_cajita", idCajita)
                .eq("id_negocio", idNegocio)
                .select()
                .single();
        const CajitaPropina cambiada = CajitaPropinaModel::fromJson(fila);
        return buscar(obtenerCajitasPropinas(idNegocio), cambiada.idCajita).value_or(cambiada);
    } catch (const std::exception& error) {
        if (!sinBackend(error)) {
            throw;
        }
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Usando fallback para actualizarCajitaPropina:"
                             << textoError(error);
    }
    std::lock_guard candado(_candadoEscrituraCajitas);
    auto lista = leerCajitasFallback(idNegocio);
    // The edited jar is exempt, since the loop below replaces its whole member list anyway.
    quitarEmpleados(lista, miembros, idCajita);
    for (CajitaPropina& cajita : lista) {
        if (cajita.idCajita == idCajita) {
            cajita.nombre = nombre.trimmed();
            cajita.empleadosIds = miembros;
        }
    }
    guardarCajitasFallback(idNegocio, lista);
    const auto cambiada = buscar(leerCajitasFallback(idNegocio), idCajita);
    // The loop above changes nothing when no jar has this id, so this is where a change to an
    // absent jar is reported.
    if (!cambiada) {
        throw core::InvalidStateError(QStringLiteral("La cajita de propinas ya no existe."));
    }
    return *cambiada;
}

// Retires the jar instead of deleting its row, so past sales and withdrawals that name it keep a
// row to refer to.
void CortesCajaRepositoryImpl::eliminarCajitaPropina(const QString& idCajita, const QString& idNegocio) {
    // Compared in centavos, so a balance of 0.01 blocks the removal and 0.00 does not. A jar
    // missing from the list has no balance to test and goes on to the update. The check runs
    // before either write, so it applies offline as well.
    if (const auto cajita = buscar(obtenerCajitasPropinas(idNegocio), idCajita);
        cajita && core::aCentavos(cajita->saldoDisponible) >= 1) {
        throw core::InvalidStateError(QString::fromUtf8(kSaldoPendiente));
    }
    try {
        const Json filas = _backend->from("cajitas_propinas")
                               .update(Json{{"activa", false}})
                               .eq("id_cajita", idCajita)
                               .eq("id_negocio", idNegocio)
                               .select("id_cajita")
                               .execute();
        (void)filas;
        return;
    } catch (const std::exception& error) {
        if (!sinBackend(error)) {
            throw;
        }
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Usando fallback para eliminarCajitaPropina:"
                             << textoError(error);
    }
    std::lock_guard candado(_candadoEscrituraCajitas);
    auto lista = leerCajitasFallback(idNegocio);
    for (CajitaPropina& cajita : lista) {
        if (cajita.idCajita == idCajita) {
            // The cleared members are free for other jars, and the entry itself stays in the
            // stored list marked inactive.
            cajita.empleadosIds.clear();
            cajita.activa = false;
        }
    }
    guardarCajitasFallback(idNegocio, lista);
}

// Records the jar in two places: the device's map first, then the sale's row. The map entry lets
// the tip count for the right jar while the sale's column is still empty; once filled, the column
// takes precedence in RepartoPropinas::cajitaDe.
void CortesCajaRepositoryImpl::asignarVentaACajita(const QString& idCajita, const QString& idNegocio,
                                                   const QString& idVenta) {
    // An empty id would make a useless map entry or an update that matches nothing, so the call
    // ends without an error.
    if (idCajita.isEmpty() || idNegocio.isEmpty() || idVenta.isEmpty()) {
        return;
    }
    try {
        // The lock ends with this block, so the request to the backend below does not hold up
        // other users of the map.
        std::lock_guard candado(_candadoCajitas);
        MapaVentasCajitas mapa;
        if (const auto cache = decodificar(leerValor(claveCacheMapa(idNegocio))); cache && cache->is_object()) {
            mapa = mapaDe(*cache);
        }
        // A later assignment of the same sale replaces the earlier one, so the sale has a single
        // jar in the device's map.
        mapa[idVenta] = idCajita;
        guardarValores({{claveCacheMapa(idNegocio), QString::fromStdString(json::dump(objetoDe(mapa)))}});
    } catch (const std::exception&) {
        // The sale's own column below still carries the jar.
    }
    try {
        (void)_backend->from("ventas")
            .update(Json{{"id_cajita_propina", json::text(idCajita)}})
            .eq("id_venta", idVenta)
            .eq("id_negocio", idNegocio)
            .execute();
    } catch (const std::exception& error) {
        // Logged and not thrown: the caller gets no sign of the failure, and the device's map is
        // what still holds the assignment if it was saved above.
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error asignando id_cajita_propina en ventas:"
                             << textoError(error);
    }
}

} // namespace korvel::data
