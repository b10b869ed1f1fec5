// Looking back at cuts: the history, the cuts of a day, one cut's detail.

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/traspaso.h"
#include "app/data/models/cortes_caja/corte_caja_model.h"
#include "app/data/repositories/cortes_caja/cortes_caja_interno.h"
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/http/json_body.h"

#include <QDebug>

#include <algorithm>
#include <future>

namespace korvel::data {

using domain::CorteCaja;
using namespace cortes_caja;
namespace json = core::json;

namespace {

// Reads stored cuts back as CorteCaja values with their users' names filled in. The history first
// tries one backend function that returns a ready page and, when the backend lacks it, reads the
// table while another thread fetches the staff's names. The cuts of a day come from two queries
// merged by id. Both table reads end in cortesConNombres, which looks in empleados_negocio first
// and in profiles for whoever is left. Failures differ by entry point: the history logs and
// rethrows, the day logs and returns an empty list, and the detail lets a failed read of the cut
// itself through.
std::vector<platform::PgValue> valores(const QSet<QString>& ids) {
    std::vector<platform::PgValue> lista;
    for (const QString& id : ids) {
        lista.emplace_back(id);
    }
    return lista;
}

} // namespace

// Nullopt means the read failed, while an empty map means it worked and found no usable name.
// cortesConNombres depends on the difference: it takes a map as the whole staff, but answers
// nullopt with a second lookup by id.
std::optional<std::map<QString, QString>>
CortesCajaRepositoryImpl::nombresDelPersonal(const QString& idNegocio, const std::optional<QSet<QString>>& ids) const {
    std::map<QString, QString> nombres;
    try {
        auto consulta = _backend->from("empleados_negocio").select("id, nombre_pos").eq("id_negocio", idNegocio);
        // Without ids there is no filter and the whole staff of the business is read.
        if (ids) {
            consulta.in("id", valores(*ids));
        }
        for (const Json& fila : consulta.execute()) {
            const QString id = textoDe(fila, "id");
            const QString nombre = textoDe(fila, "nombre_pos").trimmed();
            // The name was trimmed before this test, so one made of spaces counts as missing and
            // can still be filled from profiles.
            if (!id.isEmpty() && !nombre.isEmpty()) {
                nombres[id] = nombre;
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepository] Error buscando nombres en empleados_negocio:"
                             << textoError(error);
        // Names are an extra: a failed lookup is logged and must not cost the caller its cuts.
        return std::nullopt;
    }
    return nombres;
}

// Completes the map in place and keeps the names already there, so the staff's name wins over the
// profile's. With ids {a, b} and a name for a, only b is asked for. A failed read leaves the map
// as it was.
void CortesCajaRepositoryImpl::nombresDePerfiles(const QSet<QString>& ids, std::map<QString, QString>& nombres) const {
    QSet<QString> faltan;
    for (const QString& id : ids) {
        if (!nombres.contains(id)) {
            faltan.insert(id);
        }
    }
    if (faltan.isEmpty()) {
        return;
    }
    try {
        const Json filas = _backend->from("profiles").select("id, display_name").in("id", valores(faltan)).execute();
        for (const Json& fila : filas) {
            const QString id = textoDe(fila, "id");
            const QString nombre = textoDe(fila, "display_name").trimmed();
            if (!id.isEmpty() && !nombre.isEmpty() && !nombres.contains(id)) {
                nombres[id] = nombre;
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepository] Error buscando nombres en profiles:" << textoError(error);
    }
}

// Asks the staff table first, then profiles for the ids still unnamed. If the staff read fails,
// value_or gives an empty map and every id goes on to profiles.
std::map<QString, QString> CortesCajaRepositoryImpl::obtenerNombresUsuarios(const QString& idNegocio,
                                                                            const QSet<QString>& ids) const {
    if (ids.isEmpty()) {
        return {};
    }
    std::map<QString, QString> nombres = nombresDelPersonal(idNegocio, ids).value_or(std::map<QString, QString>());
    nombresDePerfiles(ids, nombres);
    return nombres;
}

// Keeps the order of the rows. Two passes are needed, because the ids must be gathered before the
// names can be asked for in one request. A personal without value, whether not passed or from a
// failed read, leads to the lookup by id.
std::vector<CorteCaja>
CortesCajaRepositoryImpl::cortesConNombres(const QString& idNegocio, const Json& filas,
                                           std::optional<std::map<QString, QString>> personal) const {
    std::vector<CorteCaja> cortes;
    QSet<QString> ids;
    for (const Json& fila : filas) {
        cortes.push_back(CorteCajaModel::fromJson(fila));
        // A cut without a user adds no id, so an empty string never reaches the filters.
        if (!cortes.back().idUsuario.isEmpty()) {
            ids.insert(cortes.back().idUsuario);
        }
    }
    std::map<QString, QString> nombres;
    if (personal) {
        // The whole staff was read: whoever is not in it can only be in the profiles.
        nombres = std::move(*personal);
        nombresDePerfiles(ids, nombres);
    } else if (!ids.isEmpty()) {
        nombres = obtenerNombresUsuarios(idNegocio, ids);
    }
    for (CorteCaja& corte : cortes) {
        // When neither table has a name, the cut keeps the nombreUsuario that fromJson left in it.
        if (const auto it = nombres.find(corte.idUsuario); it != nombres.end()) {
            corte.nombreUsuario = it->second;
        }
    }
    return cortes;
}

// Nullopt says that the backend does not have the function, and the caller then reads the table.
// An empty vector is a real answer, a page without cuts. Any other failure is thrown.
std::optional<std::vector<CorteCaja>>
CortesCajaRepositoryImpl::paginaConNombres(const std::optional<QDateTime>& fechaFin,
                                           const std::optional<QDateTime>& fechaInicio, const QString& idNegocio,
                                           const std::optional<QString>& idUsuario, int limite, int offset) {
    // Once the function was found missing, later calls skip the useless request and go straight to
    // the table.
    if (_sinPaginaConNombres.load()) {
        return std::nullopt;
    }
    Json argumentos = {{"p_id_negocio", idNegocio.toStdString()},
                       {"p_limite", limite > 0 ? limite : 20},
                       {"p_desplazamiento", std::max(offset, 0)}};
    // Optional filters are added only when they have a value; otherwise the argument is left out
    // of the call instead of being sent as null.
    if (idUsuario && !idUsuario->trimmed().isEmpty()) {
        argumentos["p_id_usuario"] = idUsuario->toStdString();
    }
    if (fechaInicio) {
        argumentos["p_desde"] = json::utcIso(*fechaInicio).toStdString();
    }
    if (fechaFin) {
        argumentos["p_hasta"] = json::utcIso(*fechaFin).toStdString();
    }
    platform::HttpResponse respuesta;
    try {
        respuesta = _backend->rpcAnswer("fn_historial_cortes", argumentos);
    } catch (const platform::BackendException& error) {
        // PGRST202 is PostgREST's code for a function it cannot find. Only that code may trigger
        // the fallback; another error, such as a refused permission, has to reach the caller.
        if (error.code() != u"PGRST202") {
            throw;
        }
        _sinPaginaConNombres = true;
        return std::nullopt;
    }
    // The page's usual form is read in place; anything else as a document, which also names a fault.
    std::vector<CorteCaja> cortes;
    if (auto pagina = CorteCajaModel::leerPagina(respuesta.body)) {
        cortes = std::move(*pagina);
    } else if (const Json filas = platform::parseJsonBody(respuesta); filas.is_array()) {
        cortes.reserve(filas.size());
        for (const Json& fila : filas) {
            cortes.push_back(CorteCajaModel::fromJson(fila));
        }
    }
    // The answer is a set of rows: the page's order is kept here, not left to how the backend gathers them.
    std::stable_sort(cortes.begin(), cortes.end(),
                     [](const CorteCaja& a, const CorteCaja& b) { return a.fechaApertura > b.fechaApertura; });
    return cortes;
}

std::vector<CorteCaja> CortesCajaRepositoryImpl::getHistorialCortes(const std::optional<QDateTime>& fechaFin,
                                                                    const std::optional<QDateTime>& fechaInicio,
                                                                    const QString& idNegocio,
                                                                    const std::optional<QString>& idUsuario, int limite,
                                                                    int offset) {
    try {
        // An exception from this call goes to the catch below without trying the table; only
        // nullopt continues with the query.
        if (auto pagina = paginaConNombres(fechaFin, fechaInicio, idNegocio, idUsuario, limite, offset)) {
            return std::move(*pagina);
        }
        auto consulta = _backend->from("cortes_caja").select().eq("id_negocio", idNegocio);
        if (idUsuario && !idUsuario->trimmed().isEmpty()) {
            consulta.eq("id_usuario", *idUsuario);
        }
        if (fechaInicio) {
            consulta.gte("fecha_apertura", json::utcIso(*fechaInicio));
        }
        if (fechaFin) {
            consulta.lte("fecha_apertura", json::utcIso(*fechaFin));
        }
        // Both ends of the range are included, hence the minus one: offset 40 and limite 20 ask
        // for rows 40 to 59. A limite of 0 or less becomes 20, as in paginaConNombres.
        const int pagina = limite > 0 ? limite : 20;
        consulta.order("fecha_apertura", false).range(offset, offset + pagina - 1);
        // The staff's names are read beside the page (a business has a few dozen people), so the page waits for
        // one round trip instead of two in a row.
        auto personal = std::make_shared<std::promise<std::optional<std::map<QString, QString>>>>();
        // The future is taken before the thread starts. The promise is shared with the lambda, so
        // it outlives this method if the page query throws while the names are still being read.
        auto nombres = personal->get_future();
        core::enHilos(&_lecturaAparte, [this, personal, idNegocio] {
            // The empty braces become nullopt, so the whole staff is read: the page's user ids are
            // not known yet. nombresDelPersonal turns its exceptions into nullopt, so a failed
            // read still fulfils the promise and get() does not wait forever.
            personal->set_value(nombresDelPersonal(idNegocio, {}));
            // A refused page does not wait for this read, the destructor does: the lock orders its end before what
            // the destructor frees, where a thread checker sees it too.
            const auto fin = core::traspaso();
        });
        const Json filas = consulta.execute();
        // get() waits for the names only after the page has arrived. If they failed to load,
        // cortesConNombres asks again, just for the ids on this page.
        return cortesConNombres(idNegocio, filas, nombres.get());
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepository] Error en getHistorialCortes:" << textoError(error);
        throw;
    }
}

// A cut belongs to the day if it was opened or closed in it, so one opened at 22:00 and closed at
// 02:00 shows up on both days. incluirAbiertos adds the cuts still open, whatever day they were
// opened.
std::vector<CorteCaja> CortesCajaRepositoryImpl::getCortesDelDia(const QDateTime& dia, const QString& idNegocio,
                                                                 bool incluirAbiertos) {
    try {
        // The day is the local one, and its limits are converted to UTC afterwards. At UTC-6, 5
        // March runs from 06:00:00 UTC on the 5th to 05:59:59 UTC on the 6th.
        const QDate fecha = dia.toLocalTime().date();
        const QString inicio = json::utcIso(QDateTime(fecha, QTime(0, 0, 0)));
        const QString fin = json::utcIso(QDateTime(fecha, QTime(23, 59, 59)));
        const std::string filtro = QStringLiteral("and(fecha_apertura.gte.%1,fecha_apertura.lte.%2),"
                                                  "and(fecha_cierre.gte.%1,fecha_cierre.lte.%2)")
                                       .arg(inicio, fin)
                                       .toStdString();
        // The lambda borrows locals by reference. That holds because the future of std::async
        // waits in its destructor: even if the query for open cuts throws, the task ends before
        // filtro and the dates are gone.
        auto delDia = std::async(std::launch::async, [&] {
            return _backend->from("cortes_caja")
                .select()
                .eq("id_negocio", idNegocio)
                .orFilter(filtro)
                .order("fecha_apertura")
                .execute();
        });
        Json abiertos = Json::array();
        if (incluirAbiertos) {
            abiertos = _backend->from("cortes_caja")
                           .select()
                           .eq("id_negocio", idNegocio)
                           .eq("estado", "abierta")
                           .order("fecha_apertura")
                           .execute();
        }
        // get() also rethrows an exception from the other thread, which brings it to this method's
        // catch.
        const Json filasDelDia = delDia.get();
        std::vector<QString> orden;
        std::map<QString, Json> porId;
        // Merges by id in first-seen order, with the later row replacing the earlier. If the day
        // gives A, B and the open cuts give B, C, the result is A, B, C with B as the second query
        // read it. Rows without an id are dropped here, unlike in FilasPorId.
        for (const Json* filas : std::initializer_list<const Json*>{&filasDelDia, &abiertos}) {
            for (const Json& fila : *filas) {
                const QString id = textoDe(fila, "id_corte");
                if (id.isEmpty()) {
                    continue;
                }
                if (!porId.contains(id)) {
                    orden.push_back(id);
                }
                porId[id] = fila;
            }
        }
        Json unidas = Json::array();
        for (const QString& id : orden) {
            unidas.push_back(porId[id]);
        }
        std::vector<CorteCaja> cortes = cortesConNombres(idNegocio, unidas);
        // Oldest first, the reverse of the history. Sorting again is needed because the merge puts
        // open cuts after those of the day, even when they were opened earlier.
        std::stable_sort(cortes.begin(), cortes.end(),
                         [](const CorteCaja& a, const CorteCaja& b) { return a.fechaApertura < b.fechaApertura; });
        return cortes;
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepository] Error en getCortesDelDia:" << textoError(error);
        return {};
    }
}

domain::DetalleCorteCompleto CortesCajaRepositoryImpl::getDetalleCorteCompleto(const QString& idCorte) {
    const Json fila = _backend->from("cortes_caja").select().eq("id_corte", idCorte).single();
    CorteCaja corte = CorteCajaModel::fromJson(fila);
    if (!corte.idUsuario.isEmpty()) {
        // The caller gives only the cut's id, so the business for the name lookup comes from the
        // row just read.
        const auto nombres = obtenerNombresUsuarios(corte.idNegocio, {corte.idUsuario});
        if (const auto it = nombres.find(corte.idUsuario); it != nombres.end()) {
            corte.nombreUsuario = it->second;
        }
    }
    // Only a closed cut can be lacking a count; an open one has not been counted yet.
    if (corte.estado == domain::CorteCajaEstado::cerrada && !corte.efectivoContado) {
        // Older closes kept the count only in the activity log.
        try {
            const auto registro = _backend->from("registro_actividad")
                                      .select("monto, detalles_json")
                                      .eq("id_corte", idCorte)
                                      .eq("tipo_evento", "cierre_caja")
                                      .order("creado_en", false)
                                      .limit(1)
                                      .maybeSingle();
            if (registro) {
                std::optional<double> contado;
                std::optional<double> diferencia;
                const Json* detalles = json::find(*registro, "detalles_json");
                // A close without a count writes its count as null: it stays without one.
                const bool sinConteo = detalles != nullptr && detalles->is_object() &&
                                       detalles->contains("efectivo_contado") &&
                                       detalles->at("efectivo_contado").is_null();
                if (detalles != nullptr && detalles->is_object()) {
                    contado = json::optNumber(*detalles, "efectivo_contado");
                    diferencia = json::optNumber(*detalles, "diferencia");
                }
                // monto stands in for the count only when the details say nothing about it. With
                // no efectivo_contado and a monto of 500 the count is 500; with efectivo_contado
                // written as null it stays empty despite the 500.
                if (!contado && !sinConteo) {
                    contado = json::optTolerantNumber(*registro, "monto");
                }
                if (contado) {
                    corte.efectivoContado = contado;
                    // The difference is replaced only together with a recovered count, and only if
                    // the log holds one; otherwise the value from the cut's row remains.
                    if (diferencia) {
                        corte.diferencia = diferencia;
                    }
                }
            }
        } catch (const std::exception& error) {
            // A failure here costs only the recovered count; the cut, its totals and its movements
            // are still returned.
            qWarning().noquote() << "[CortesCajaRepository] Fallback registro_actividad en getDetalleCorteCompleto:"
                                 << textoError(error);
        }
    }
    domain::DetalleCorteCompleto detalle;
    detalle.corte = corte;
    detalle.totales = getTotalesVentasCorte(idCorte);
    detalle.movimientos = getMovimientos(idCorte);
    return detalle;
}

} // namespace korvel::data
