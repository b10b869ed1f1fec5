#pragma once

#include "app/core/json/json.h"
#include "app/data/models/local/mesa_cache.h"
#include "app/data/models/local/producto_cache.h"
#include "app/data/models/local/venta_cache.h"
#include "app/domain/entities/ventas/venta.h"
#include "app/domain/entities/ventas/venta_draft.h"
#include "app/platform/local_store/local_collection.h"

#include <QDateTime>
#include <QMap>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

namespace korvel::data {

// Start of today's business day for the sales day cache: a fixed offset six hours behind UTC, without
// daylight saving. The day runs from 06:00 UTC to 06:00 UTC; a row belongs to today when created strictly
// after the start.
QDateTime inicioDiaNegocio(const QDateTime& now);

// A cached sale and its lines, read from the row's cache form. Throws when the text is not a JSON object
// or the sale reader rejects it.
domain::Venta ventaDeFila(const VentaCache& row);
// The cached sales of the rows that have one, in row order; the first unreadable one (in row order) is
// thrown.
std::vector<domain::Venta> ventasDeFilas(const std::vector<VentaCache>& rows);
// The provisional sale a queued draft stands for until the backend has it: "pendiente_pago", "recibido",
// the draft's values and lines, and the folio "OFF-" with the id's first four characters.
domain::Venta ventaProvisional(const QString& idVenta, const QDateTime& creadoEn, const domain::VentaDraft& draft);
// The lines under "detalles" of a sale's cache form (none when missing or null).
std::vector<domain::DetalleVenta> lineasDe(const core::json::Json& venta);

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
    // How many rows wait in the queue, leaving out the sale ids in `fuera`; reads no row's content.
    int contarEnCola(const QSet<QString>& fuera) const;
    void marcarComoSincronizada(const QString& idVenta);
    // Finishes a replayed row in one durable transaction, only while its queued draft and charge are still
    // those the replay read (`leida`): the backend's copy of the sale replaces the cached one (carrying
    // `folioOffline`), which also puts it in the day cache, and the row is marked synchronised. Returns
    // false and changes nothing when the row changed meanwhile (a charge queued during the replay goes with
    // the next pass) or is gone.
    bool completarSiSinCambios(const VentaCache& leida, const domain::Venta& venta,
                               const std::optional<QString>& folioOffline);
    // Takes an unchanged row out of the queue without a sale; false when it changed or is gone.
    bool purgarSiSinCambios(const VentaCache& leida);
    // Replaces the cached sale of an existing row; makes no row.
    void saveVentaReconstituida(const QString& idVenta, const QString& ventaJson);

    // --- day cache
    // Stores each sale's cache form in one write transaction, carrying an offline folio the cached row
    // had; a row's queue state and creation time never change. Nothing is written when any sale fails.
    void saveHistorialDiaCache(const QString& idNegocio, const std::vector<domain::Venta>& ventas);
    // Nothing when the sale has no business id.
    void saveVentaEnCache(const domain::Venta& venta);
    // Today's cached sales of the business, newest first. A cached sale that cannot be read fails the
    // whole call (no partial list) and stays stored.
    std::vector<domain::Venta> getHistorialDiaCache(const QString& idNegocio) const;
    // The business's unsynchronised sales of any day, newest first; rows without a cached sale are
    // skipped.
    std::vector<domain::Venta> getUnsyncedVentasEntities(const QString& idNegocio) const;
    // Sale id -> offline folio of today's sales of the business; rows it cannot read are skipped.
    QMap<QString, QString> getMapaFoliosOfflineHoy(const QString& idNegocio) const;
    // Deletes synchronised rows older than 48 hours; unsynchronised rows are never purged.
    int purgarCacheAntiguo();

    // --- lookups and removal
    std::optional<VentaCache> getVentaCacheById(const QString& idVenta) const;
    std::optional<MesaCache> getMesaCacheById(const QString& idMesa) const;
    void eliminarVentaLocal(const QString& idVenta);

    // --- detail rebuild, local edits and cash-cut rows
    struct VentaDetalleLocal {
        // Editable lines by line id, with product and variant names.
        QMap<QString, domain::DetalleVentaDraft> drafts;
        domain::Venta venta;
    };
    // The sale from the device alone: the cached sale when there is one, else a provisional sale rebuilt
    // from the queued draft; absent when the device holds neither. An unreadable queued draft is ignored;
    // an unreadable cached sale fails the call.
    std::optional<VentaDetalleLocal> getVentaDetalleLocal(const QString& idVenta) const;
    // Applies a tip change to the queued draft (when unsynchronised) and to the cached sale; returns the
    // sale read back, or absent. Only the final write's failure propagates.
    std::optional<domain::Venta> actualizarPropinaVentaLocal(const QString& idVenta, double total, double propina);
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
    // Now, or 1 ms after the newest waiting sale when that is not earlier; call inside a write.
    QDateTime _siguienteCreacionEnCola() const;

    platform::LocalCollection<VentaCache> _ventas;
    platform::LocalCollection<ProductoCache> _productos;
    platform::LocalCollection<MesaCache> _mesas;
};

} // namespace korvel::data
