/*
 * Keeps a MesaCache copy of the backend's `mesas` rows and settles which status a table shows and
 * which queued status change still counts. A read refreshes the copy or falls back on it, then
 * lays the unsynced sales over the list. Name, layout and deactivation edits reach the cache after
 * the backend takes them; a status change runs the other way: mark, local row, backend, queue. The
 * marks in `_cambios` link the two updateEstatus overloads: one sets them, the other checks a
 * queued change against them. Setting a table to `libre` also detaches its unfinished sales,
 * locally and in `ventas`.
 */
#include "app/data/repositories/mesas/supabase_mesas_repository.h"

#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/data/datasources/local/mutaciones_local_data_source.h"
#include "app/data/models/local/mesa_cache.h"
#include "app/data/models/local/venta_cache.h"
#include "app/data/models/mesas/mesa_dto.h"
#include "app/platform/backend/backend_client.h"
#include "app/platform/local_store/local_collection.h"
#include "app/platform/local_store/local_store.h"

#include <QDebug>
#include <QSet>

#include <algorithm>

namespace korvel::data {

namespace json = core::json;
using domain::Mesa;
using domain::MesaEstatus;
using platform::LocalCollection;
using platform::LocalQuery;

namespace {

// Holds a list of "id=milliseconds" pairs, written by recordarCambio and split again by the
// constructor, so both must agree on that form.
const QString kClaveCambios = QStringLiteral("mesas/ultimo_cambio_estatus");

QString texto(const std::exception& error) {
    return QString::fromUtf8(error.what());
}

// Gives an empty text for an absent or non-text value, so callers can compare states without
// checking the type first.
QString minusculas(const json::Json& row, std::string_view clave) {
    const json::Json* valor = json::find(row, clave);
    if (json::isAbsent(valor) || !valor->is_string()) {
        return {};
    }
    return QString::fromStdString(valor->get<std::string>()).toLower();
}

// Names compare as plain text, character by character: "Mesa 10" comes before "Mesa 2" because '1'
// sorts before '2'. The stable sort leaves tables of equal name in the order they arrived.
void ordenarPorNombre(std::vector<Mesa>& mesas) {
    std::stable_sort(mesas.begin(), mesas.end(), [](const Mesa& a, const Mesa& b) { return a.nombre < b.nombre; });
}

} // namespace

// Members are initialized in the order the header declares them: `_preferences` copies the pointer
// before `_negocio` takes it by move, so that order must stay. When no queue is passed in, one is
// built over the same store.
SupabaseMesasRepository::SupabaseMesasRepository(std::shared_ptr<platform::BackendClient> backend,
                                                 platform::LocalStore& store,
                                                 std::shared_ptr<MutacionesLocalDataSource> mutaciones,
                                                 std::shared_ptr<platform::Preferences> preferences,
                                                 std::chrono::milliseconds limiteEstatus)
    : _backend(std::move(backend)), _store(store),
      _mutaciones(mutaciones ? std::move(mutaciones) : std::make_shared<MutacionesLocalDataSource>(store)),
      _preferences(preferences), _limiteEstatus(limiteEstatus),
      _negocio(QStringLiteral("mesas/negocio_cache_mesas"), std::move(preferences)) {
    if (_preferences) {
        for (const QString& par : _preferences->getStringList(kClaveCambios).value_or(QStringList())) {
            // The cut is at the last '=' because the number after it holds none, while an id
            // might: "a=b=25" gives the id "a=b" and 25. An entry without '=' or with nothing
            // before it is dropped. A value that is not a number becomes 0, a mark too old to hold
            // back any present-day change.
            const qsizetype corte = par.lastIndexOf(u'=');
            if (corte > 0) {
                _cambios.insert(par.left(corte), par.mid(corte + 1).toLongLong());
            }
        }
    }
}

std::vector<Mesa> SupabaseMesasRepository::getMesasByNegocio(const QString& idNegocio) {
    LocalCollection<MesaCache> cache(_store);
    // Runs outside the try, so a failure here reaches the caller instead of turning into a cached
    // read.
    _negocio.asegurar(idNegocio, cache);
    try {
        const json::Json filas = _backend->from("mesas")
                                     .select("*")
                                     .eq("id_negocio", idNegocio)
                                     .eq("activa", true)
                                     .order("nombre_mesa")
                                     .execute();
        // Both lists are complete before the cache is touched: a row that fails to convert leaves
        // the earlier copy as it was and sends the read to desdeCache.
        std::vector<Mesa> mesas;
        std::vector<MesaCache> filasCache;
        for (const auto& fila : filas) {
            mesas.push_back(MesaDto::fromJson(fila).toDomain());
            filasCache.push_back(MesaCache::fromEntity(mesas.back()));
        }
        // The empty query sets no condition, so the new list takes the place of the whole copy and
        // tables deactivated on another device do not linger in it. The cache is filled before the
        // overlay runs, which keeps statuses derived from unsynced sales out of the stored rows.
        cache.replaceWhere(LocalQuery{}, filasCache);
        return aplicarOverlayVentasOffline(std::move(mesas));
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral(
                                    "[MesasRepository] fallo remoto en getMesasByNegocio, usando caché local: ") +
                                    texto(error);
    }
    return aplicarOverlayVentasOffline(desdeCache());
}

std::vector<Mesa> SupabaseMesasRepository::desdeCache() const {
    std::vector<Mesa> mesas;
    for (const auto& fila : LocalCollection<MesaCache>(_store).where()) {
        // deactivateMesa switches a cached row off without removing it, so the filter the backend
        // query applies has to be repeated here.
        if (fila.activa) {
            mesas.push_back(fila.toEntity());
        }
    }
    ordenarPorNombre(mesas);
    return mesas;
}

// Collects the table ids of unsynced sales into an open and a paid set, then adjusts the matching
// tables of the list it was given; nothing is stored. If the sales cannot be queried, the failure
// is logged and the tables go back as they came.
std::vector<Mesa> SupabaseMesasRepository::aplicarOverlayVentasOffline(std::vector<Mesa> mesas) const {
    try {
        const auto pendientes = LocalCollection<VentaCache>(_store).where(LocalQuery().equalTo("isSynced", false));
        QSet<QString> abiertas;
        QSet<QString> pagadas;
        for (const auto& fila : pendientes) {
            if (!fila.ventaJson) {
                continue;
            }
            // Caught per sale, so one unreadable text costs that sale its effect and not the
            // others.
            try {
                const json::Json venta = json::Json::parse(fila.ventaJson->toStdString());
                const QString idMesa = minusculas(venta, "id_mesa");
                const QString estadoVenta = minusculas(venta, "estado_venta");
                const QString estadoPedido = minusculas(venta, "estado_pedido");
                const QString metodo = minusculas(venta, "metodo_pago");
                // A finished sale holds no table: cancelled, rejected, paid and delivered, or paid
                // on credit. Thus "pagada" with "entregado" is passed over, while "entregado"
                // without payment still counts as open.
                const bool terminada = estadoVenta == u"cancelada" || estadoPedido == u"cancelado" ||
                                       estadoPedido == u"rechazado" ||
                                       (estadoVenta == u"pagada" && estadoPedido == u"entregado") ||
                                       (estadoVenta == u"pagada" && metodo == u"credito");
                if (terminada || idMesa.isEmpty()) {
                    continue;
                }
                // The id keeps its case: only the comparisons above are lower-cased.
                const QString id = json::textOr(venta, "id_mesa");
                (estadoVenta == u"pagada" ? pagadas : abiertas).insert(id);
            } catch (const std::exception& error) {
                qWarning().noquote() << QStringLiteral(
                                            "[MesasRepository] Error parseando venta offline para estatus: ") +
                                            texto(error);
            }
        }
        if (abiertas.isEmpty() && pagadas.isEmpty()) {
            return mesas;
        }
        for (auto& mesa : mesas) {
            // An open sale wins over a paid one and over whatever status the table had. A paid
            // sale changes a table that is `libre` and no other, so a table with one open and one
            // paid sale shows `ocupada`.
            if (abiertas.contains(mesa.id)) {
                mesa.estatus = MesaEstatus::ocupada;
            } else if (pagadas.contains(mesa.id) && mesa.estatus == MesaEstatus::libre) {
                mesa.estatus = MesaEstatus::porLimpiar;
            }
        }
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[MesasRepository] Error aplicando overlay offline: ") + texto(error);
    }
    return mesas;
}

// The id in `mesa` is dropped before the insert, and the row the backend sends back, with the id
// it was given there, is what enters the cache. If the insert throws, the cache stays unchanged.
void SupabaseMesasRepository::createMesa(const Mesa& mesa, const QString& idNegocio) {
    json::Json fila = MesaDto::fromDomain(mesa).toJson();
    fila.erase("id_mesa");
    fila["id_negocio"] = json::text(idNegocio);
    const json::Json guardada = _backend->from("mesas").insert(fila).select("*").single();
    LocalCollection<MesaCache>(_store).put(MesaCache::fromEntity(MesaDto::fromJson(guardada).toDomain()));
}

// There is no queue for this edit: a backend failure reaches the caller before the cache is
// changed.
void SupabaseMesasRepository::renameMesa(const QString& idMesa, const QString& nombre) {
    _backend->from("mesas").update({{"nombre_mesa", json::text(nombre)}}).eq("id_mesa", idMesa).execute();
    LocalCollection<MesaCache> cache(_store);
    // The cache key derives from the table id, so a MesaCache holding just the id is enough to
    // compute it. A table that is not cached is left for the next read to bring in.
    if (auto fila = cache.byId(MesaCache{idMesa}.isarId())) {
        fila->nombre = nombre;
        cache.put(*fila);
    }
}

void SupabaseMesasRepository::updateLayoutMesa(const Mesa& mesa) {
    _backend->from("mesas")
        .update({{"pos_x", json::real(mesa.posX)},
                 {"pos_y", json::real(mesa.posY)},
                 {"ancho", json::real(mesa.ancho)},
                 {"alto", json::real(mesa.alto)},
                 {"forma", json::text(domain::toWire(mesa.forma))}})
        .eq("id_mesa", mesa.id)
        .execute();
    // The backend gets the five layout columns, but the cache takes `mesa` whole, so callers must
    // pass the complete table and not just its new geometry.
    LocalCollection<MesaCache>(_store).put(MesaCache::fromEntity(mesa));
}

void SupabaseMesasRepository::deactivateMesa(const QString& idMesa) {
    _backend->from("mesas").update({{"activa", false}}).eq("id_mesa", idMesa).execute();
    LocalCollection<MesaCache> cache(_store);
    if (auto fila = cache.byId(MesaCache{idMesa}.isarId())) {
        fila->activa = false;
        cache.put(*fila);
    }
}

// Stores the status and, for `libre`, clears the table id from local sales still tied to it.
// Otherwise aplicarOverlayVentasOffline would find such an unsynced sale and show the freed table
// as `ocupada` again. Without a cached row nothing is written, sales included.
void SupabaseMesasRepository::guardarEstatusLocal(const QString& idMesa, MesaEstatus estatus) {
    LocalCollection<MesaCache> cache(_store);
    auto fila = cache.byId(MesaCache{idMesa}.isarId());
    if (!fila) {
        return;
    }
    // The status and the detached sales go in one store write. The early `return` inside ends the
    // lambda, not the method.
    _store.write([&] {
        fila->estatus = estatus;
        cache.put(*fila);
        if (estatus != MesaEstatus::libre) {
            return;
        }
        LocalCollection<VentaCache> ventas(_store);
        for (auto venta : ventas.where()) {
            if (!venta.ventaJson) {
                continue;
            }
            try {
                json::Json mapa = json::Json::parse(venta.ventaJson->toStdString());
                if (json::textOr(mapa, "id_mesa") != idMesa) {
                    continue;
                }
                // Delivered and cancelled sales keep their table id.
                const QString pedido = minusculas(mapa, "estado_pedido");
                if (pedido == u"entregado" || pedido == u"cancelado" ||
                    minusculas(mapa, "estado_venta") == u"cancelada") {
                    continue;
                }
                // The overlay reads a null id as empty and passes the sale over.
                mapa["id_mesa"] = nullptr;
                venta.ventaJson = QString::fromStdString(mapa.dump());
                ventas.put(venta);
            } catch (const std::exception& error) {
                qWarning().noquote() << QStringLiteral(
                                            "[MesasRepository] Error desvinculando venta local de mesa %1: %2")
                                            .arg(idMesa, texto(error));
            }
        }
    });
}

// Two updates, because the conditions differ: sales awaiting payment, then paid ones not yet
// delivered, where `ilike` also accepts "Pagada". A failure is logged and goes no further, since
// the backend has already taken the table's status by then; if the first update fails, the second
// is not tried. Each request gets the full `limite`.
void SupabaseMesasRepository::desvincularVentasRemotas(const QString& idMesa, std::chrono::milliseconds limite) {
    try {
        _backend->from("ventas")
            .update({{"id_mesa", nullptr}})
            .eq("id_mesa", idMesa)
            .eq("estado_venta", "pendiente_pago")
            .timeout(limite)
            .execute();
        _backend->from("ventas")
            .update({{"id_mesa", nullptr}})
            .eq("id_mesa", idMesa)
            .ilike("estado_venta", "pagada")
            .neq("estado_pedido", "entregado")
            .timeout(limite)
            .execute();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral("[MesasRepository] No se desvincularon ventas huérfanas en Supabase: ") +
                                    texto(error);
    }
}

// With the default limit, freeing a table can wait on three requests of 5000 ms, 15 s in all: the
// status and the two that detach sales.
void SupabaseMesasRepository::updateEstatus(const QString& idMesa, MesaEstatus estatus) {
    // Recorded before queuing, so the queued change is never older than this mark.
    recordarCambio(idMesa, core::Clock::now());
    guardarEstatusLocal(idMesa, estatus);
    try {
        _backend->from("mesas")
            .update({{"estatus", json::text(domain::toWire(estatus))}})
            .eq("id_mesa", idMesa)
            .timeout(_limiteEstatus)
            .execute();
    } catch (const std::exception& error) {
        qWarning().noquote() << QStringLiteral(
                                    "[MesasRepository] Fallo remoto en updateEstatus(%1 -> %2), encolando offline: %3")
                                    .arg(idMesa, domain::toWire(estatus), texto(error));
        json::Json payload{{"id_mesa", json::text(idMesa)}, {"estatus", json::text(domain::toWire(estatus))}};
        const auto encolada = _mutaciones->encolar(QStringLiteral("mesa_estatus"),
                                                   _negocio.actual().value_or(QString()), payload, idMesa);
        // Two changes within one millisecond share the clock's reading; the queue's times never do, so the mark
        // takes this change's queue time and an earlier queued change is always older than it.
        recordarCambio(idMesa, encolada.creadoEn);
        // Sales in the backend are not detached on this path; the replay does that once it has
        // sent `libre`.
        return;
    }
    if (estatus == MesaEstatus::libre) {
        desvincularVentasRemotas(idMesa, _limiteEstatus);
    }
}

void SupabaseMesasRepository::updateEstatus(const QString& idMesa, MesaEstatus estatus, const QDateTime& cambiadoEn,
                                            Limite limite) {
    // The comparison is strict, so a change carrying the very time of the mark is sent: with a
    // mark of 1000, a change from 1000 goes out and one from 990 is dropped. A table without a
    // mark, or a change without a valid time, is sent too. Skipping returns normally, so the
    // caller sees it as a success.
    if (const auto ultimo = ultimoCambio(idMesa); ultimo && cambiadoEn.isValid() && cambiadoEn < *ultimo) {
        qInfo().noquote() << QStringLiteral(
                                 "[MesasRepository] Cambio de estatus en cola más antiguo que el actual de %1, omitido")
                                 .arg(idMesa);
        return;
    }
    // The local row and the mark are not touched here, because the other overload set them when
    // the change was made. The shorter limit applies: 2000 ms from the caller against 5000 ms
    // gives 2000.
    _backend->from("mesas")
        .update({{"estatus", json::text(domain::toWire(estatus))}})
        .eq("id_mesa", idMesa)
        .timeout(std::min(limite, _limiteEstatus))
        .execute();
    if (estatus == MesaEstatus::libre) {
        desvincularVentasRemotas(idMesa, std::min(limite, _limiteEstatus));
    }
}

// Replaces the table's earlier mark and saves the full list again. The lock covers both steps;
// otherwise two threads could save their lists in reverse order and leave the older one stored.
// Without preferences the marks last as long as this object.
void SupabaseMesasRepository::recordarCambio(const QString& idMesa, const QDateTime& cuando) {
    std::lock_guard lock(_cambiosMutex);
    _cambios.insert(idMesa, cuando.toMSecsSinceEpoch());
    if (_preferences) {
        QStringList pares;
        for (auto it = _cambios.cbegin(); it != _cambios.cend(); ++it) {
            pares << it.key() + u'=' + QString::number(it.value());
        }
        _preferences->setStringList(kClaveCambios, pares);
    }
}

// No value means that no change is on record for the table, and the replay then goes ahead.
std::optional<QDateTime> SupabaseMesasRepository::ultimoCambio(const QString& idMesa) const {
    std::lock_guard lock(_cambiosMutex);
    const auto it = _cambios.constFind(idMesa);
    if (it == _cambios.cend()) {
        return std::nullopt;
    }
    return QDateTime::fromMSecsSinceEpoch(it.value());
}

} // namespace korvel::data
