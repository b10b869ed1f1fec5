/*
 * Opens and closes cash cuts on the backend and falls back to a queue on the device when the
 * server cannot be reached, so a register keeps working offline. The cut queue, the movement queue
 * and the refused list are JSON arrays in the local store, each under its own key; they are read
 * whole, changed in memory and written whole, which is why writers hold the matching lock from
 * read to write. A close looks in the queue first, then tries the backend, and is queued if that
 * fails. The open cut is asked of the backend and then of the queue. Entries the replay found
 * refused wait in the refused list until they are returned to their queue or discarded.
 */
#include "app/data/repositories/cortes_caja/cortes_caja_repository_impl.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/utils/id_derivado.h"
#include "app/core/utils/traspaso.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/cortes_caja/corte_caja_model.h"
#include "app/data/models/local/valor_local_cache.h"
#include "app/data/repositories/cortes_caja/cortes_caja_interno.h"
#include "app/domain/services/cortes_caja/totales_corte.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/backend/backend_exception.h"
#include "app/platform/local_store/local_collection.h"
#include "app/platform/local_store/local_store.h"

#include <QDebug>

namespace korvel::data {

using domain::CorteCaja;
using namespace cortes_caja;
using namespace std::chrono_literals;
namespace json = core::json;

namespace cortes_caja {

// The application's own exceptions carry their text as a QString, which is used as it stands; for
// others what() is read as UTF-8. The pointer form of the cast gives null instead of throwing when
// the type does not match.
QString textoError(const std::exception& error) {
    if (const auto* korvel = dynamic_cast<const core::KorvelException*>(&error)) {
        return korvel->message();
    }
    return QString::fromUtf8(error.what());
}

// Turns a queue entry into a cut. An entry that only closes a cut has little more than its id and
// the closing values, so the missing keys are filled in on a copy and the queued entry stays
// untouched. An entry without an id, or one the model cannot read, gives nullopt, and callers that
// list or search the queue pass over it.
std::optional<CorteCaja> corteDesdeEntrada(const Json& entrada) {
    if (!entrada.is_object() || textoDe(entrada, "id_corte").isEmpty()) {
        return std::nullopt;
    }
    Json completa = entrada;
    for (const char* clave : {"id_negocio", "id_usuario"}) {
        if (json::isAbsent(json::find(completa, clave))) {
            completa[clave] = "";
        }
    }
    if (json::isAbsent(json::find(completa, "fecha_apertura"))) {
        completa["fecha_apertura"] = "1970-01-01T00:00:00.000Z";
    }
    try {
        return CorteCajaModel::fromJson(completa);
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Entrada de corte ilegible en la cola:" << textoError(error);
        return std::nullopt;
    }
}

} // namespace cortes_caja

CortesCajaRepositoryImpl::CortesCajaRepositoryImpl(std::shared_ptr<platform::BackendClient> backend,
                                                   platform::LocalStore& store,
                                                   std::shared_ptr<VentasLocalDataSource> ventasLocal,
                                                   MarcarEntregadoKds kds)
    : _backend(std::move(backend)), _store(store), _ventasLocal(std::move(ventasLocal)), _kds(std::move(kds)) {
    // One thread makes these reads run one after another. It is kept for 5 * 60 * 1000 = 300000
    // ms, five minutes, without work before it ends, so reads close together reuse it.
    _lecturaAparte.setMaxThreadCount(1);
    _lecturaAparte.setExpiryTimeout(5 * 60 * 1000);
}

CortesCajaRepositoryImpl::~CortesCajaRepositoryImpl() {
    // A read beside a refused page may still run: the members it uses stay until it ended.
    _lecturaAparte.waitForDone();
    core::recibirTraspaso();
}

// --- local values

std::optional<QString> CortesCajaRepositoryImpl::leerValor(const QString& clave) const {
    platform::LocalCollection<ValorLocalCache> valores(_store);
    // The store finds rows by a numeric id made from the key, so a row with empty contents is
    // built just to obtain that id.
    const auto fila = valores.byId(ValorLocalCache{clave, {}, {}}.isarId());
    // The key is compared as well: a row found under the same id but with another key reads as no
    // value, not as this key's value.
    if (!fila || fila->clave != clave) {
        return std::nullopt;
    }
    return fila->valorJson;
}

// Stores the given values with one shared timestamp and a single putAll. It replaces each value
// whole and takes none of the queue locks itself, so a caller that changes a list must hold that
// list's lock since reading it.
void CortesCajaRepositoryImpl::guardarValores(const std::vector<std::pair<QString, QString>>& valores) {
    platform::LocalCollection<ValorLocalCache> coleccion(_store);
    std::vector<ValorLocalCache> filas;
    const QDateTime ahora = QDateTime::currentDateTimeUtc();
    for (const auto& [clave, valor] : valores) {
        filas.push_back(ValorLocalCache{clave, valor, ahora});
    }
    coleccion.putAll(filas);
}

// A missing or blank value is an empty list and no error. A text that does not parse, is not an
// array or holds something other than objects is logged with the name in queLista.
CortesCajaRepositoryImpl::Lista CortesCajaRepositoryImpl::leerLista(const QString& clave, const char* queLista) const {
    const std::optional<QString> texto = leerValor(clave);
    Lista lista;
    if (!texto || texto->trimmed().isEmpty()) {
        return lista;
    }
    try {
        const Json valor = json::parse(texto->toStdString());
        if (!valor.is_array()) {
            throw core::FormatError(QStringLiteral("no es una lista"));
        }
        for (const Json& entrada : valor) {
            if (!entrada.is_object()) {
                throw core::FormatError(QStringLiteral("una entrada no es un objeto"));
            }
            lista.push_back(entrada);
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error parseando" << queLista << ":" << textoError(error);
        // lista may already hold the entries before the bad one; a new empty list is returned so
        // that callers never work on part of a queue.
        return {};
    }
    return lista;
}

QString CortesCajaRepositoryImpl::textoLista(const Lista& lista) {
    return QString::fromStdString(json::dump(Json(lista)));
}

// --- cuts

std::optional<CorteCaja> CortesCajaRepositoryImpl::corteAbiertoRemoto(const QString& idNegocio,
                                                                      const QString& idUsuario) const {
    // The limit keeps maybeSingle to one row at most, even if the operator has several open cuts.
    const auto fila = _backend->from("cortes_caja")
                          .select()
                          .eq("id_negocio", idNegocio)
                          .eq("id_usuario", idUsuario)
                          .eq("estado", "abierta")
                          .limit(1)
                          .maybeSingle();
    if (!fila) {
        return std::nullopt;
    }
    return CorteCajaModel::fromJson(*fila);
}

// Searches from the newest entry back. A queued cut that was closed here no longer has the state
// "abierta", and an entry that only closes a cut is no opening, so neither is taken for the open
// one. An unreadable match does not end the search; an older one may still serve.
std::optional<CorteCaja> CortesCajaRepositoryImpl::corteAbiertoEnCola(const QString& idNegocio,
                                                                      const QString& idUsuario) const {
    const Lista cola = colaCortes();
    for (auto it = cola.rbegin(); it != cola.rend(); ++it) {
        if (textoDe(*it, "id_negocio") == idNegocio && textoDe(*it, "id_usuario") == idUsuario &&
            textoDe(*it, "estado") == u"abierta" && esApertura(*it)) {
            if (auto corte = corteDesdeEntrada(*it)) {
                return corte;
            }
        }
    }
    return std::nullopt;
}

// Returns the operator's open cut or opens one. The queue is looked at first, then the backend is
// asked, and a cut is queued for the replay if the server fails or cannot be reached. The float is
// rounded once, so the request and the queued entry carry the same amount.
CorteCaja CortesCajaRepositoryImpl::abrirCaja(bool esSuperAdmin, double fondoInicial, const QString& idNegocio,
                                              const QString& idUsuario) {
    const double fondo = domain::redondearCentavos(fondoInicial);
    // A cut of this operator still waiting in the queue is the open one: a second would be refused on replay.
    if (auto enCola = corteAbiertoEnCola(idNegocio, idUsuario)) {
        return *enCola;
    }
    // Made before the first attempt: a lost answer, a resend and the replay all meet the same row.
    const QString idCorte = core::nuevoId();
    try {
        // One request: the cut under this id, or the operator's open one, or a new one.
        const Json corte = _backend->rpc("fn_abrir_corte_caja",
                                         {{"p_id_corte", json::toStd(idCorte)},
                                          {"p_id_negocio", json::toStd(idNegocio)},
                                          {"p_id_usuario", json::toStd(idUsuario)},
                                          {"p_fondo_inicial", fondo},
                                          {"p_es_superadmin", esSuperAdmin}},
                                         kLimiteEscritura);
        return CorteCajaModel::fromJson(corte);
    } catch (const platform::BackendException& error) {
        // A refusal is an answer: it goes to the caller, since a cut queued after it would just
        // meet the same refusal on replay. A failure of the server itself falls through to the
        // offline opening.
        if (!error.isServerFailure()) {
            qWarning().noquote() << "[CortesCajaRepositoryImpl] Error Postgrest en abrirCaja:" << error.text();
            throw;
        }
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Servidor no disponible en abrirCaja, abriendo caja en "
                                "modo offline:"
                             << error.text();
    } catch (const platform::PlatformException& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Fallo remoto en abrirCaja, abriendo caja en modo offline:"
                             << error.message();
    }

    std::lock_guard candado(_candadoCortes);
    // Looked up again under the lock, because the first look was made before a request that can
    // take long. If two calls both found nothing and the first has queued its cut by now, the
    // second returns that cut and drops its own id.
    if (auto enCola = corteAbiertoEnCola(idNegocio, idUsuario)) {
        return *enCola;
    }
    const QDateTime apertura = QDateTime::currentDateTimeUtc();
    Json entrada{{"id_corte", json::toStd(idCorte)},
                 {"id_negocio", json::toStd(idNegocio)},
                 {"id_usuario", json::toStd(idUsuario)},
                 {"fondo_inicial", fondo},
                 {"fecha_apertura", json::toStd(json::utcIso(apertura))},
                 {"estado", "abierta"},
                 {"es_superadmin", esSuperAdmin},
                 {"_sync_action", "crear"}};
    Lista cola = colaCortes();
    cola.push_back(entrada);
    guardarValores({{kColaCortes, textoLista(cola)}});
    return *corteDesdeEntrada(entrada);
}

// Closes a cut in the queue. With soloSiEnCola a cut that is not queued changes nothing and an
// empty CorteCaja comes back, so the caller must look at enCola before using the result. Without
// it, such a cut gets a new entry that holds only the close. A queued cut that already has its
// close throws, so a second close never replaces the first.
CorteCaja CortesCajaRepositoryImpl::cerrarEnCola(const QString& idCorte, const Json& cierre, bool soloSiEnCola,
                                                 bool& enCola) {
    std::lock_guard candado(_candadoCortes);
    Lista cola = colaCortes();
    // Points into cola, so cola must not grow while it is in use: a push_back could move the
    // entries. The one below runs in the branch where nothing was found.
    Json* encontrada = nullptr;
    for (Json& entrada : cola) {
        if (textoDe(entrada, "id_corte") == idCorte) {
            encontrada = &entrada;
            break;
        }
    }
    enCola = encontrada != nullptr;
    if (encontrada != nullptr && esCierre(*encontrada)) {
        throw core::InvalidStateError(QStringLiteral("Este corte ya fue cerrado."));
    }
    if (encontrada == nullptr && soloSiEnCola) {
        return {};
    }
    Json resultado;
    if (encontrada != nullptr) {
        // The close is merged into the entry and _sync_action is left alone. A cut opened here
        // stays "crear" and gains the closing values, and the replay then sends both parts from
        // one entry.
        for (const auto& [clave, valor] : cierre.items()) {
            (*encontrada)[clave] = valor;
        }
        resultado = *encontrada;
    } else {
        Json entrada{{"id_corte", json::toStd(idCorte)}};
        for (const auto& [clave, valor] : cierre.items()) {
            entrada[clave] = valor;
        }
        entrada["_sync_action"] = "cerrar";
        // Queued before the opening date is added to resultado: that date serves the returned cut
        // and must not be stored as if it were the real one.
        cola.push_back(entrada);
        resultado = entrada;
        // What is known of a cut closed only here: no business, user or float, opened "now".
        resultado["fecha_apertura"] = json::toStd(ahoraUtc());
    }
    guardarValores({{kColaCortes, textoLista(cola)}});
    return *corteDesdeEntrada(resultado);
}

namespace {

// Tells a repeated close from a different one. Dates are compared as instants, so two spellings of
// the same moment match, and totals after rounding to cents, so 150.0 and 150.001 count as equal.
// A missing total counts as 0.
bool mismoCierre(const Json& guardado, const Json& cierre) {
    if (json::optDateTime(guardado, "fecha_cierre") != json::optDateTime(cierre, "fecha_cierre")) {
        return false;
    }
    for (const char* total : {"total_efectivo", "total_tarjeta", "total_transferencia"}) {
        if (domain::redondearCentavos(json::tolerantNumberOr(guardado, total, 0.0)) !=
            domain::redondearCentavos(json::tolerantNumberOr(cierre, total, 0.0))) {
            return false;
        }
    }
    return true;
}

} // namespace

// Tries three places in order: the queue, for a cut the backend may not know yet; the backend; and
// the queue again as a new entry when the server fails. The closing values are built once, so the
// same instant and totals are used wherever the close ends up.
CorteCaja CortesCajaRepositoryImpl::cerrarCaja(std::optional<double> diferencia, std::optional<double> efectivoContado,
                                               const QString& idCorte, double totalEfectivo, double totalTarjeta,
                                               double totalTransferencia) {
    Json cierre{{"fecha_cierre", json::toStd(ahoraUtc())},
                {"total_efectivo", domain::redondearCentavos(totalEfectivo)},
                {"total_tarjeta", domain::redondearCentavos(totalTarjeta)},
                {"total_transferencia", domain::redondearCentavos(totalTransferencia)}};
    if (efectivoContado) {
        cierre["efectivo_contado"] = domain::redondearCentavos(*efectivoContado);
    }
    if (diferencia) {
        // The caller has already worked the difference out, so the expected amount is 0 and the
        // shared function just brings it to the form the replay also uses.
        cierre["diferencia"] = domain::diferenciaCorte(*diferencia, 0.0);
    }
    cierre["estado"] = "cerrada";

    // A cut that lives only in the queue closes there.
    bool enCola = false;
    CorteCaja local = cerrarEnCola(idCorte, cierre, true, enCola);
    if (enCola) {
        return local;
    }
    try {
        // The filter on "abierta" lets the backend decide between two terminals: the first close
        // changes the row, a later one matches nothing and cannot overwrite it.
        const Json filas = _backend->from("cortes_caja")
                               .update(cierre)
                               .eq("id_corte", idCorte)
                               .eq("estado", "abierta")
                               .select()
                               .timeout(kLimiteEscritura)
                               .execute();
        if (filas.is_array() && filas.size() == 1) {
            limpiarVentasLocalesDelCorte(idCorte);
            return CorteCajaModel::fromJson(filas[0]);
        }
        // Nothing changed: closed elsewhere (never written over) or unknown.
        const auto actual =
            _backend->from("cortes_caja").select().eq("id_corte", idCorte).timeout(kLimiteEscritura).maybeSingle();
        if (actual && textoDe(*actual, "estado") == u"cerrada") {
            // A resend of this very close, whose first answer was lost, finds it applied: the same closing instant
            // and totals.
            if (mismoCierre(*actual, cierre)) {
                limpiarVentasLocalesDelCorte(idCorte);
                return CorteCajaModel::fromJson(*actual);
            }
            throw core::InvalidStateError(QStringLiteral("Este corte ya fue cerrado en otro dispositivo."));
        }
        throw core::InvalidStateError(QStringLiteral("El corte no existe en el servidor."));
    } catch (const platform::BackendException& error) {
        // As in abrirCaja, a refusal goes to the caller and is not queued; only a server failure
        // goes on to the offline close.
        if (!error.isServerFailure()) {
            qWarning().noquote() << "[CortesCajaRepositoryImpl] Error Postgrest en cerrarCaja:" << error.text();
            throw;
        }
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Servidor no disponible en cerrarCaja, registrando "
                                "cierre offline:"
                             << error.text();
    } catch (const platform::PlatformException& error) {
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Fallo remoto en cerrarCaja, registrando cierre offline:"
                             << error.message();
    }
    // Now a cut missing from the queue gets an entry of its own. The queue is read again, so an
    // entry for this cut queued during the request is found, and if it already has its close this
    // call throws.
    return cerrarEnCola(idCorte, cierre, false, enCola);
}

// Marks the paid "local" orders of a closed cut as delivered, then reports them through _kds. It
// runs once the backend is known to hold the close; a close that went to the queue does not come
// here. Errors are logged and go no further, because the cut is closed by then and cerrarCaja must
// still return it.
void CortesCajaRepositoryImpl::limpiarVentasLocalesDelCorte(const QString& idCorte) {
    try {
        const Json filas = _backend->from("ventas")
                               .update({{"estado_pedido", "entregado"}})
                               .eq("id_corte", idCorte)
                               .eq("estado_venta", "Pagada")
                               .eq("tipo_entrega", "local")
                               .notIn("estado_pedido", {"entregado", "cancelado"})
                               .select("id_venta, id_negocio")
                               .execute();
        // The rows returned are those the update changed, so orders already delivered or cancelled
        // are not reported again. Without a callback the update has still been made.
        if (!_kds || !filas.is_array()) {
            return;
        }
        for (const Json& fila : filas) {
            const QString idVenta = textoDe(fila, "id_venta");
            const QString idNegocio = textoDe(fila, "id_negocio");
            if (idVenta.isEmpty() || idNegocio.isEmpty()) {
                continue;
            }
            try {
                _kds(idNegocio, idVenta);
            } catch (const std::exception&) {
                // One ticket that cannot be flagged leaves the others to be handled.
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << "[CortesCajaRepository] Error en limpieza segura de pedidos locales pagados del corte:"
                             << textoError(error);
    }
}

// Asks the backend first and falls back to the queue when it has no usable cut or cannot be
// reached.
std::optional<CorteCaja> CortesCajaRepositoryImpl::getCorteActivo(const QString& idNegocio, const QString& idUsuario) {
    try {
        if (auto abierto = corteAbiertoRemoto(idNegocio, idUsuario)) {
            // Closed here while offline: the close is on its way, the cut is no longer usable.
            bool cerradoEnCola = false;
            // The backend still shows a cut as open until its queued close is replayed. With A
            // open there but closed here, and B opened offline afterwards, A is passed over and
            // the search in the queue returns B.
            for (const Json& entrada : colaCortes()) {
                if (textoDe(entrada, "id_corte") == abierto->idCorte && esCierre(entrada)) {
                    cerradoEnCola = true;
                }
            }
            if (!cerradoEnCola) {
                return abierto;
            }
        }
    } catch (const platform::PlatformException& error) {
        qWarning().noquote() << "ERROR en getCorteActivo remoto:" << error.message();
    }
    return corteAbiertoEnCola(idNegocio, idUsuario);
}

// Reads the backend alone: cuts opened offline are missing until the replay, and getCortesEnCola
// gives those. A failed request or an unreadable row throws, so the caller never takes a failure
// for an empty list.
std::vector<CorteCaja> CortesCajaRepositoryImpl::getCortesActivos(const QString& idNegocio) {
    const Json filas =
        _backend->from("cortes_caja").select().eq("id_negocio", idNegocio).eq("estado", "abierta").execute();
    std::vector<CorteCaja> cortes;
    for (const Json& fila : filas) {
        cortes.push_back(CorteCajaModel::fromJson(fila));
    }
    return cortes;
}

bool CortesCajaRepositoryImpl::consultarEstadoCajaNegocio(const QString& idNegocio) {
    try {
        const Json resultado = _backend->rpc("fn_estado_caja_negocio", {{"p_id_negocio", json::toStd(idNegocio)}});
        if (!resultado.is_object()) {
            return false;
        }
        // Either flag is enough, and a key that is absent or not exactly true counts as false.
        return json::trueOnly(resultado, "tiene_caja_regular_abierta") ||
               json::trueOnly(resultado, "tiene_caja_abierta");
    } catch (const std::exception& error) {
        // A blip must not read as "no register open": that would sign waiting staff out.
        qWarning().noquote() << "[CortesCajaRepositoryImpl] Error en fn_estado_caja_negocio:" << textoError(error);
        throw;
    }
}

// Entries that the replay holds back or skips count as well, so this can stay true after a replay
// that met no error. Refused records do not count.
bool CortesCajaRepositoryImpl::hayPendientesDeSincronizar() {
    return !colaCortes().empty() || !colaMovimientos().empty();
}

bool CortesCajaRepositoryImpl::corteEnColaLocal(const QString& idCorte) {
    for (const Json& entrada : colaCortes()) {
        if (textoDe(entrada, "id_corte") == idCorte) {
            return true;
        }
    }
    return false;
}

std::vector<CorteCaja> CortesCajaRepositoryImpl::getCortesEnCola() {
    std::vector<CorteCaja> cortes;
    for (const Json& entrada : colaCortes()) {
        if (auto corte = corteDesdeEntrada(entrada)) {
            cortes.push_back(*corte);
        }
    }
    return cortes;
}

// Rebuilds the refused records for display. idRegistro must be chosen the way idRechazado does it,
// since that id comes back to quitarRechazado to find the row.
std::vector<domain::RegistroCajaRechazado> CortesCajaRepositoryImpl::getRegistrosRechazados() {
    std::vector<domain::RegistroCajaRechazado> registros;
    for (const Json& fila : leerLista(kRechazados, "registros rechazados")) {
        domain::RegistroCajaRechazado registro;
        registro.tipo = textoDe(fila, "tipo");
        const Json* contenido = json::find(fila, "registro");
        registro.registro = contenido != nullptr ? *contenido : Json::object();
        registro.idCorte = textoDe(registro.registro, "id_corte");
        registro.idRegistro =
            registro.tipo == u"movimiento" ? textoDe(registro.registro, "id_movimiento") : registro.idCorte;
        // A movement shows its amount, a cut its opening float. A refused entry that held only a
        // close has no float and shows 0.
        registro.monto =
            json::tolerantNumberOr(registro.registro, registro.tipo == u"movimiento" ? "monto" : "fondo_inicial", 0.0);
        registro.codigo = textoDe(fila, "codigo");
        registro.motivo = textoDe(fila, "motivo");
        registro.rechazadoEn = json::optDateTime(fila, "rechazado_en").value_or(QDateTime());
        registros.push_back(registro);
    }
    return registros;
}

namespace {

// The id a refused row is known by: the movement's, else the cut's.
QString idRechazado(const Json& fila) {
    const Json* contenido = json::find(fila, "registro");
    if (contenido == nullptr) {
        return {};
    }
    return textoDe(fila, "tipo") == u"movimiento" ? textoDe(*contenido, "id_movimiento")
                                                  : textoDe(*contenido, "id_corte");
}

} // namespace

// Takes one record out of the refused list and, with devolver, puts it at the end of its queue.
// Just the first match goes, so a second row with the same type and id stays. Returns false and
// writes nothing when there is no match.
bool CortesCajaRepositoryImpl::quitarRechazado(const QString& tipo, const QString& idRegistro, bool devolver) {
    // Lock order everywhere: cuts, movements, refused.
    std::lock_guard candadoCortes(_candadoCortes);
    std::lock_guard candadoMovimientos(_candadoMovimientos);
    std::lock_guard candadoRechazados(_candadoRechazados);
    Lista restantes;
    std::optional<Json> quitado;
    for (const Json& fila : leerLista(kRechazados, "registros rechazados")) {
        if (!quitado && textoDe(fila, "tipo") == tipo && idRechazado(fila) == idRegistro) {
            const Json* contenido = json::find(fila, "registro");
            quitado = contenido != nullptr ? *contenido : Json::object();
            continue;
        }
        restantes.push_back(fila);
    }
    if (!quitado) {
        return false;
    }
    std::vector<std::pair<QString, QString>> valores{{kRechazados, textoLista(restantes)}};
    if (devolver) {
        // The refusal stored a cut without its action, so it is derived again from its contents:
        // with fondo_inicial it is "crear", without it "cerrar". A movement goes back as it is.
        Json entrada = *quitado;
        if (tipo == u"movimiento") {
            Lista cola = colaMovimientos();
            cola.push_back(entrada);
            valores.emplace_back(kColaMovimientos, textoLista(cola));
        } else {
            // A cut refused with its opening goes back as an opening (its close, if any, comes with it).
            entrada["_sync_action"] = json::find(entrada, "fondo_inicial") != nullptr ? "crear" : "cerrar";
            Lista cola = colaCortes();
            cola.push_back(entrada);
            valores.emplace_back(kColaCortes, textoLista(cola));
        }
    }
    // Both lists change in one write, so the record is not left in the refused list and the queue
    // at once, nor missing from both.
    _store.write([&] { guardarValores(valores); });
    return true;
}

// Returns this one record. Movements refused along with a cut are rows of their own and must be
// returned too; one sent back while its cut is neither queued nor on the backend is refused again
// with 23503.
bool CortesCajaRepositoryImpl::devolverRechazadoACola(const QString& tipo, const QString& idRegistro) {
    return quitarRechazado(tipo, idRegistro, true);
}

// Drops the record without queueing it, so its contents are gone from the device's lists.
bool CortesCajaRepositoryImpl::descartarRechazado(const QString& tipo, const QString& idRegistro) {
    return quitarRechazado(tipo, idRegistro, false);
}

// Decides whether sending the same entry again is pointless. Errors such as 22P02 or 23505 lie in
// the data and are final, while PGRST116 or an empty code is not, and the entry stays queued.
// Answering true moves the entry out of its queue, so a code that can clear up by itself must give
// false.
bool CortesCajaRepositoryImpl::esRechazoDefinitivo(const platform::BackendException& error, bool referenciaEnCola) {
    const QString& codigo = error.code();
    // Tested before the "23" prefix, which it would also match: a missing referenced row is final
    // only when that row is not on its way from the queue.
    if (codigo == u"23503") {
        return !referenciaEnCola;
    }
    // 42501: the row rules refuse it (a business this session does not belong to); that never changes.
    if (codigo.startsWith(u"22") || codigo.startsWith(u"23") || codigo == u"42501") {
        return true;
    }
    // PGRST204, an unknown column, is left out of the final ones: the entry stays queued and can
    // be stored once the backend has the column.
    return codigo.startsWith(u"PGRST2") && codigo != u"PGRST204";
}

} // namespace korvel::data
