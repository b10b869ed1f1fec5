/*
 * Keeps a sale as one row that serves both as offline queue entry and as day cache entry.
 * draftJson and cobroJson hold what was queued on the device, ventaJson holds the sale as last
 * known, and isSynced decides whether the row waits for replay or may be purged. A replay reads
 * rows with getUnsyncedVentas and hands each back to completarSiSinCambios or purgarSiSinCambios,
 * which act only while the queued texts are unchanged. The day cache methods rewrite ventaJson and
 * leave the queue state of an existing row alone.
 */
#include "app/data/datasources/local/ventas_local_data_source.h"

#include "app/data/models/local/embedded_json.h"

#include "app/core/errors/korvel_exception.h"
#include "app/core/json/json_read.h"
#include "app/core/json/json_write.h"
#include "app/core/utils/clock.h"
#include "app/core/utils/dia_negocio.h"
#include "app/core/utils/reparto.h"
#include "app/data/models/ventas/detalle_venta_model.h"
#include "app/data/models/ventas/venta_model.h"

#include <exception>

namespace korvel::data {

using core::json::Json;
using platform::LocalQuery;
using platform::SortOrder;

namespace {

// The offline folio a cached sale carries: its "folio" when it is provisional, else its "folio_offline";
// none when the cached text cannot be read.
std::optional<QString> folioOfflineGuardado(const std::optional<QString>& ventaJson) {
    const auto venta = embedded::objectIn(ventaJson);
    if (!venta) {
        return std::nullopt;
    }
    const Json* folio = core::json::find(*venta, "folio");
    if (!core::json::isAbsent(folio)) {
        // A folio that is present but not text ends the search here, without trying
        // "folio_offline".
        if (!folio->is_string()) {
            return std::nullopt;
        }
        const QString texto = QString::fromStdString(folio->get<std::string>());
        // The prefix test ignores case but the stored spelling is returned: "off-1a2b" comes back
        // unchanged, while "A-105" goes on to "folio_offline".
        if (texto.toUpper().startsWith(QStringLiteral("OFF-"))) {
            return texto;
        }
    }
    const Json* folioOffline = core::json::find(*venta, "folio_offline");
    if (folioOffline != nullptr && folioOffline->is_string()) {
        return QString::fromStdString(folioOffline->get<std::string>());
    }
    return std::nullopt;
}

} // namespace

domain::Venta ventaDeFila(const VentaCache& row) {
    const Json venta = core::json::parse(row.ventaJson.value_or(QString()).toStdString());
    if (!venta.is_object()) {
        throw core::TypeError(QStringLiteral("La venta guardada no es un objeto: ") + row.idVenta);
    }
    return VentaModel::fromJson(venta, lineasDe(venta));
}

std::vector<domain::DetalleVenta> lineasDe(const Json& venta) {
    std::vector<domain::DetalleVenta> lineas;
    if (const Json* detalles = core::json::optArray(venta, "detalles")) {
        for (const Json& linea : *detalles) {
            lineas.push_back(DetalleVentaModel::fromJson(linea));
        }
    }
    return lineas;
}

std::vector<domain::Venta> ventasDeFilas(const std::vector<VentaCache>& rows) {
    std::vector<const VentaCache*> conVenta;
    for (const VentaCache& row : rows) {
        if (row.ventaJson) {
            conVenta.push_back(&row);
        }
    }
    // Reading a cached sale is JSON decoding, so a busy day's rows are read on all cores.
    std::vector<std::optional<domain::Venta>> ventas(conVenta.size());
    // Each index writes only its own slot in ventas and errores, so the workers need no lock.
    // Errors are kept by index and thrown afterwards, which makes the reported one depend on row
    // order and not on which worker failed first.
    std::vector<std::exception_ptr> errores(conVenta.size());
    core::paraCada(conVenta.size(), [&](std::size_t i) {
        try {
            ventas[i] = ventaDeFila(*conVenta[i]);
        } catch (...) {
            errores[i] = std::current_exception();
        }
    });
    std::vector<domain::Venta> result;
    result.reserve(ventas.size());
    for (std::size_t i = 0; i < ventas.size(); ++i) {
        if (errores[i]) {
            std::rethrow_exception(errores[i]);
        }
        result.push_back(std::move(*ventas[i]));
    }
    return result;
}

QDateTime inicioDiaNegocio(const QDateTime& now) {
    return core::dia_negocio::inicioDelDia(now);
}

VentasLocalDataSource::VentasLocalDataSource(platform::LocalStore& db) : _ventas(db), _productos(db), _mesas(db) {}

std::optional<VentaCache> VentasLocalDataSource::porId(const QString& idVenta) const {
    return _ventas.first(LocalQuery().equalTo("idVenta", idVenta));
}

// Waiting and synchronised rows both count. There is no upper bound, so a row stamped ahead of the
// clock by _siguienteCreacionEnCola still belongs to today.
std::vector<VentaCache> VentasLocalDataSource::deHoy(const QString& idNegocio) const {
    return _ventas.where(LocalQuery()
                             .equalTo("idNegocio", idNegocio)
                             .greaterThan("creadoEn", inicioDiaNegocio(core::Clock::now()))
                             .sortBy("creadoEn", SortOrder::descending));
}

QDateTime VentasLocalDataSource::_siguienteCreacionEnCola() const {
    // Sales queued in one millisecond, or after the clock went back, still replay in the order rung up:
    // each waiting row is stamped after the newest one already waiting.
    const QDateTime ahora = core::Clock::now();
    const auto ultima =
        _ventas.first(LocalQuery().equalTo("isSynced", false).sortBy("creadoEn", SortOrder::descending));
    // With the newest waiting row at 10:00:00.500 and the clock at 10:00:00.200, the next stamp is
    // 10:00:00.501. An invalid stored time is passed over and the clock is used.
    if (ultima && ultima->creadoEn.isValid() && ultima->creadoEn >= ahora) {
        return ultima->creadoEn.addMSecs(1);
    }
    return ahora;
}

void VentasLocalDataSource::queueVentaNueva(const QString& draftJson, const QString& idNegocio,
                                            const QString& idVenta) {
    // Choosing the creation time and storing the row share one write, so two threads cannot both
    // stamp their row after the same newest one.
    _ventas.store().write([&] {
        VentaCache row;
        row.idVenta = idVenta;
        row.idNegocio = idNegocio;
        row.isSynced = false;
        row.draftJson = draftJson;
        row.creadoEn = _siguienteCreacionEnCola();
        _ventas.put(row);
    });
}

void VentasLocalDataSource::queueCobro(const QString& cobroJson, const QString& idVenta) {
    // Looked up inside the transaction, so a charge is never laid over a row another thread just replaced.
    _ventas.store().write([&] {
        // An empty idVenta marks a row made here for want of a stored one. Such a row has no
        // business id until completarSiSinCambios or saveHistorialDiaCache fills it in, so queries
        // by business do not find it before then.
        VentaCache row = porId(idVenta).value_or(VentaCache{});
        if (row.idVenta.isEmpty()) {
            row.idVenta = idVenta;
            row.draftJson = QStringLiteral("{}");
            row.creadoEn = _siguienteCreacionEnCola();
        }
        row.cobroJson = cobroJson;
        // A charge on a sale that was already synchronised puts its row back in the queue, with
        // its old creation time and so its old place in the replay order.
        row.isSynced = false;
        _ventas.put(row);
    });
}

std::vector<VentaCache> VentasLocalDataSource::getUnsyncedVentas() const {
    return _ventas.where(LocalQuery().equalTo("isSynced", false).sortBy("creadoEn", SortOrder::ascending));
}

int VentasLocalDataSource::contarEnCola(const QSet<QString>& fuera) const {
    // One read covers the count and the lookups, so both see the same state. An id is subtracted
    // only if its row is waiting: with five waiting rows and two ids, one of them synchronised,
    // the result is four.
    return _ventas.store().read([&] {
        auto enCola = _ventas.count(LocalQuery().equalTo("isSynced", false));
        for (const QString& idVenta : fuera) {
            if (const auto row = porId(idVenta); row && !row->isSynced) {
                --enCola;
            }
        }
        return static_cast<int>(enCola);
    });
}

void VentasLocalDataSource::marcarComoSincronizada(const QString& idVenta) {
    auto row = porId(idVenta);
    if (!row) {
        return;
    }
    row->isSynced = true;
    _ventas.put(*row);
}

namespace {

// Only the flag and the queued texts are compared. A new tip in the draft or a later charge counts
// as a change, while an edit of ventaJson alone does not.
bool sinCambios(const std::optional<VentaCache>& actual, const VentaCache& leida) {
    return actual && !actual->isSynced && actual->draftJson == leida.draftJson && actual->cobroJson == leida.cobroJson;
}

} // namespace

bool VentasLocalDataSource::completarSiSinCambios(const VentaCache& leida, const domain::Venta& venta,
                                                  const std::optional<QString>& folioOffline) {
    // The sale is encoded before the transaction opens, so one that cannot be encoded leaves the
    // row untouched.
    const QString ventaJson = QString::fromStdString(core::json::dump(VentaModel::toCacheJson(venta, folioOffline)));
    return _ventas.store().write([&] {
        std::optional<VentaCache> row = porId(leida.idVenta);
        if (!sinCambios(row, leida)) {
            return false;
        }
        if (row->idNegocio.isEmpty()) {
            row->idNegocio = venta.idNegocio;
        }
        row->ventaJson = ventaJson;
        row->isSynced = true;
        _ventas.put(*row);
        return true;
    });
}

// Nothing is deleted here: the row is only marked synchronised, and purgarCacheAntiguo removes it
// once it is old enough.
bool VentasLocalDataSource::purgarSiSinCambios(const VentaCache& leida) {
    return _ventas.store().write([&] {
        std::optional<VentaCache> row = porId(leida.idVenta);
        if (!sinCambios(row, leida)) {
            return false;
        }
        row->isSynced = true;
        _ventas.put(*row);
        return true;
    });
}

void VentasLocalDataSource::saveVentaReconstituida(const QString& idVenta, const QString& ventaJson) {
    auto row = porId(idVenta);
    if (!row) {
        return;
    }
    row->ventaJson = ventaJson;
    _ventas.put(*row);
}

void VentasLocalDataSource::saveHistorialDiaCache(const QString& idNegocio, const std::vector<domain::Venta>& ventas) {
    if (ventas.empty()) {
        return;
    }
    _ventas.store().write([&] {
        for (const domain::Venta& venta : ventas) {
            std::optional<VentaCache> row = porId(venta.idVenta);
            std::optional<QString> folioOffline;
            if (!row) {
                row = VentaCache{};
                row->idVenta = venta.idVenta;
                row->idNegocio = idNegocio;
                // A sale that did not come through the queue starts out synchronised, so it is not
                // replayed and can be purged. Its own creation time puts it on the business day it
                // was made, not the day it was cached.
                row->isSynced = true;
                row->draftJson = QStringLiteral("{}");
                row->creadoEn = venta.creadoEn;
            } else {
                if (row->idNegocio.isEmpty() && !idNegocio.isEmpty()) {
                    row->idNegocio = idNegocio;
                }
                // Read before ventaJson is overwritten below, because the new cache form carries
                // only the offline folio passed to it. A cached "OFF-1A2B" thus survives when the
                // sale arrives with folio "A-105".
                folioOffline = folioOfflineGuardado(row->ventaJson);
            }
            row->ventaJson = QString::fromStdString(core::json::dump(VentaModel::toCacheJson(venta, folioOffline)));
            _ventas.put(*row);
        }
    });
}

void VentasLocalDataSource::saveVentaEnCache(const domain::Venta& venta) {
    if (!venta.idNegocio.isEmpty()) {
        saveHistorialDiaCache(venta.idNegocio, {venta});
    }
}

std::vector<domain::Venta> VentasLocalDataSource::getHistorialDiaCache(const QString& idNegocio) const {
    return ventasDeFilas(deHoy(idNegocio));
}

std::vector<domain::Venta> VentasLocalDataSource::getUnsyncedVentasEntities(const QString& idNegocio) const {
    const auto rows = _ventas.where(LocalQuery()
                                        .equalTo("idNegocio", idNegocio)
                                        .equalTo("isSynced", false)
                                        .sortBy("creadoEn", SortOrder::descending));
    return ventasDeFilas(rows);
}

QMap<QString, QString> VentasLocalDataSource::getMapaFoliosOfflineHoy(const QString& idNegocio) const {
    QMap<QString, QString> folios;
    for (const VentaCache& row : deHoy(idNegocio)) {
        const auto venta = embedded::objectIn(row.ventaJson);
        if (!venta) {
            continue;
        }
        const auto folioOffline = venta->find("folio_offline");
        const auto folio = venta->find("folio");
        const bool folioOfflineLegible =
            folioOffline == venta->end() || folioOffline->is_null() || folioOffline->is_string();
        const bool folioLegible = folio == venta->end() || folio->is_null() || folio->is_string();
        // Missing and null are accepted, but a value of another type in either field leaves the
        // row out altogether.
        if (!folioOfflineLegible || !folioLegible) {
            continue;
        }
        // "folio_offline" wins here; an empty one falls through to "folio", which counts only with
        // the "OFF-" prefix. A sale with neither gets no entry.
        if (folioOffline != venta->end() && folioOffline->is_string() && !folioOffline->get<std::string>().empty()) {
            folios.insert(row.idVenta, QString::fromStdString(folioOffline->get<std::string>()));
        } else if (folio != venta->end() && folio->is_string()) {
            const QString texto = QString::fromStdString(folio->get<std::string>());
            if (texto.toUpper().startsWith(QStringLiteral("OFF-"))) {
                folios.insert(row.idVenta, texto);
            }
        }
    }
    return folios;
}

int VentasLocalDataSource::purgarCacheAntiguo() {
    // Age goes by creadoEn, which for a row made by saveHistorialDiaCache is the time of the sale
    // itself: a sale from last week cached today is removed at the next purge.
    const QDateTime cutOff = core::Clock::now().addSecs(-48 * 3600);
    return _ventas.deleteWhere(LocalQuery().equalTo("isSynced", true).lessThan("creadoEn", cutOff));
}

std::optional<VentaCache> VentasLocalDataSource::getVentaCacheById(const QString& idVenta) const {
    return porId(idVenta);
}

std::optional<MesaCache> VentasLocalDataSource::getMesaCacheById(const QString& idMesa) const {
    return _mesas.first(LocalQuery().equalTo("id", idMesa));
}

// The row goes whatever its queue state, so a draft or charge still waiting in it is no longer
// replayed.
void VentasLocalDataSource::eliminarVentaLocal(const QString& idVenta) {
    if (const auto row = porId(idVenta)) {
        _ventas.deleteById(row->isarId());
    }
}

} // namespace korvel::data
