#pragma once

#include "app/core/json/json.h"
#include "app/data/models/local/producto_cache.h"
#include "app/data/models/local/venta_cache.h"
#include "app/platform/local_store/local_collection.h"

#include <QDateTime>
#include <QMap>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::data {

// Start of today's business day for the sales day cache: a fixed offset six hours behind UTC, without
// daylight saving. The day runs from 06:00 UTC to 06:00 UTC; a row belongs to today when created strictly
// after the start.
QDateTime inicioDiaNegocio(const QDateTime& now);

// The sales side of the offline store over VentaCache: today's sales as the device saw them (day cache)
// and the orders and charges made without the backend (offline queue). It catches nothing and logs
// nothing: store failures reach the caller.
class VentasLocalDataSource {
public:
    explicit VentasLocalDataSource(platform::LocalStore& db);

    // --- offline queue
    // A new unsynchronised row for an order made offline; a row already stored under the id is replaced
    // whole (its cached sale and queued charge go).
    void queueVentaNueva(const QString& draftJson, const QString& idNegocio, const QString& idVenta);
    // Queues a charge taken offline on the sale's row, making the row when there is none.
    void queueCobro(const QString& cobroJson, const QString& idVenta);
    // Unsynchronised rows of every business, oldest first: the replay order and the pending count.
    std::vector<VentaCache> getUnsyncedVentas() const;
    void marcarComoSincronizada(const QString& idVenta);
    // Replaces the cached sale of an existing row; makes no row.
    void saveVentaReconstituida(const QString& idVenta, const QString& ventaJson);

    // --- day cache
    // Sale id -> offline folio of today's sales of the business; rows it cannot read are skipped.
    QMap<QString, QString> getMapaFoliosOfflineHoy(const QString& idNegocio) const;
    // Deletes synchronised rows older than 48 hours; unsynchronised rows are never purged.
    int purgarCacheAntiguo();

    // --- lookups and removal
    std::optional<VentaCache> getVentaCacheById(const QString& idVenta) const;
    void eliminarVentaLocal(const QString& idVenta);

    // --- local edits and cash-cut rows
    // Sets "id_mesa" of the cached sale (null clears it). Swallows every failure.
    void actualizarMesaVentaLocal(const QString& idVenta, const std::optional<QString>& idMesa);
    // The paid sales of a cash cut known on the device, in their cache form, with charges still waiting in
    // the queue laid over them. Never fails for the content of a row.
    std::vector<core::json::Json> getVentasRowsPorCorte(const QString& idCorte, bool soloNoSincronizadas = false) const;

    struct NombresProducto {
        QString nombreProducto;
        std::optional<QString> nombreVariante;
    };
    // Names of a product and one of its variants from the product cache; "(producto eliminado)" when the
    // product is not cached.
    NombresProducto resolverNombresProducto(const QString& idProducto,
                                            const std::optional<QString>& idVariante = std::nullopt) const;

private:
    std::optional<VentaCache> porId(const QString& idVenta) const;
    std::vector<VentaCache> deHoy(const QString& idNegocio) const;

    platform::LocalCollection<VentaCache> _ventas;
    platform::LocalCollection<ProductoCache> _productos;
};

} // namespace korvel::data
