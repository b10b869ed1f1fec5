#include "app/data/datasources/local/ventas_local_data_source.h"

#include "app/data/models/local/embedded_json.h"

#include "app/core/utils/clock.h"

namespace korvel::data {

using core::json::Json;
using platform::LocalQuery;
using platform::SortOrder;

namespace {

constexpr qint64 businessDayOffsetSeconds = 6 * 3600;

} // namespace

QDateTime inicioDiaNegocio(const QDateTime& now) {
    const QDate day = now.toUTC().addSecs(-businessDayOffsetSeconds).date();
    return QDateTime(day, QTime(0, 0), Qt::UTC).addSecs(businessDayOffsetSeconds);
}

VentasLocalDataSource::VentasLocalDataSource(platform::LocalStore& db) : _ventas(db), _productos(db) {}

std::optional<VentaCache> VentasLocalDataSource::porId(const QString& idVenta) const {
    return _ventas.first(LocalQuery().equalTo("idVenta", idVenta));
}

std::vector<VentaCache> VentasLocalDataSource::deHoy(const QString& idNegocio) const {
    return _ventas.where(LocalQuery()
                             .equalTo("idNegocio", idNegocio)
                             .greaterThan("creadoEn", inicioDiaNegocio(core::Clock::now()))
                             .sortBy("creadoEn", SortOrder::descending));
}

void VentasLocalDataSource::queueVentaNueva(const QString& draftJson, const QString& idNegocio,
                                            const QString& idVenta) {
    VentaCache row;
    row.idVenta = idVenta;
    row.idNegocio = idNegocio;
    row.isSynced = false;
    row.draftJson = draftJson;
    row.creadoEn = core::Clock::now();
    _ventas.put(row);
}

void VentasLocalDataSource::queueCobro(const QString& cobroJson, const QString& idVenta) {
    // Looked up inside the transaction, so a charge is never laid over a row another thread just replaced.
    _ventas.store().write([&] {
        VentaCache row = porId(idVenta).value_or(VentaCache{});
        if (row.idVenta.isEmpty()) {
            row.idVenta = idVenta;
            row.draftJson = QStringLiteral("{}");
            row.creadoEn = core::Clock::now();
        }
        row.cobroJson = cobroJson;
        row.isSynced = false;
        _ventas.put(row);
    });
}

std::vector<VentaCache> VentasLocalDataSource::getUnsyncedVentas() const {
    return _ventas.where(LocalQuery().equalTo("isSynced", false).sortBy("creadoEn", SortOrder::ascending));
}

void VentasLocalDataSource::marcarComoSincronizada(const QString& idVenta) {
    auto row = porId(idVenta);
    if (!row) {
        return;
    }
    row->isSynced = true;
    _ventas.put(*row);
}

void VentasLocalDataSource::saveVentaReconstituida(const QString& idVenta, const QString& ventaJson) {
    auto row = porId(idVenta);
    if (!row) {
        return;
    }
    row->ventaJson = ventaJson;
    _ventas.put(*row);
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
        if (!folioOfflineLegible || !folioLegible) {
            continue;
        }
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
    const QDateTime cutOff = core::Clock::now().addSecs(-48 * 3600);
    return _ventas.deleteWhere(LocalQuery().equalTo("isSynced", true).lessThan("creadoEn", cutOff));
}

std::optional<VentaCache> VentasLocalDataSource::getVentaCacheById(const QString& idVenta) const {
    return porId(idVenta);
}

void VentasLocalDataSource::eliminarVentaLocal(const QString& idVenta) {
    if (const auto row = porId(idVenta)) {
        _ventas.deleteById(row->isarId());
    }
}

} // namespace korvel::data
