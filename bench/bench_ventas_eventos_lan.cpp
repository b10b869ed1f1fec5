// A terminal keeping up with a busy hub: 100 order events from other terminals (new orders, charges,
// deliveries, table moves, official folios) applied through the sales repository's worker to a day cache
// already holding 1,000 orders of 4 lines. Real SQLite file (WAL, synchronous=FULL); no network. Aim: the
// whole batch under 1 s.

#include "app/core/utils/id_derivado.h"
#include "app/data/datasources/local/isar_service.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/services/lan_sync/lan_sync_event.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace korvel;
using core::json::Json;
using data::LanSyncEvent;
using data::LanSyncEventType;

// Stands in for the LAN stream by keeping the one callback that the subscriber registers, so the
// benchmark can deliver an event by calling `handler` directly. A second call to `events` replaces
// the first callback.
class Hub : public data::LanSyncEventStream {
public:
    core::Subscription events(std::function<void(const LanSyncEvent&)> alRecibir) override {
        handler = std::move(alRecibir);
        // The closure captures `this`, so the hub has to outlive the subscription. Once it has
        // run, `handler` is empty, and calling it would throw `std::bad_function_call`.
        return core::Subscription([this] { handler = {}; });
    }
    std::function<void(const LanSyncEvent&)> handler;
};

// Each order gets a new id, set before the loop because its lines copy it. The four lines add 4 ×
// 35 = 140 to the subtotal, and the total is taken from it afterwards.
domain::Venta venta(const QString& folio) {
    domain::Venta v;
    v.idVenta = core::nuevoId();
    v.idNegocio = QStringLiteral("n1");
    v.folio = folio;
    v.creadoEn = QDateTime::currentDateTimeUtc();
    for (int i = 0; i < 4; ++i) {
        domain::DetalleVenta l;
        l.idDetalle = core::nuevoId();
        l.idVenta = v.idVenta;
        l.idProducto = QStringLiteral("p%1").arg(i);
        l.cantidad = 1;
        l.precioUnitario = l.subtotal = 35;
        v.detalles.push_back(l);
        v.subtotal += 35;
    }
    v.total = v.subtotal;
    return v;
}

LanSyncEvent evento(LanSyncEventType tipo, const QString& entidad, Json payload) {
    LanSyncEvent e;
    e.eventId = core::nuevoId();
    e.idNegocio = QStringLiteral("n1");
    e.type = tipo;
    e.entityId = entidad;
    e.payload = std::move(payload);
    return e;
}

void BM_Apply100LanEventsOverDayOf1000(benchmark::State& state) {
    // Declaration order matters here: `local` refers to `*store`, whose file lives in `dir`, so
    // destruction in reverse takes the repository down first and the folder last.
    QTemporaryDir dir;
    auto store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    auto local = std::make_shared<data::VentasLocalDataSource>(*store);
    auto hub = std::make_shared<Hub>();
    data::VentasRepositoryImpl::Colaboradores c;
    c.local = local;
    c.lanEventos = hub;
    data::VentasRepositoryImpl repo(c);

    std::vector<domain::Venta> dia;
    for (int i = 0; i < 1000; ++i) {
        dia.push_back(venta(QStringLiteral("OFF-%1").arg(1000 + i)));
    }
    local->saveHistorialDiaCache(QStringLiteral("n1"), dia);

    // A busy hub's mix: a quarter new orders, the rest changes to orders this terminal holds.
    std::vector<LanSyncEvent> lote;
    for (int i = 0; i < 100; ++i) {
        // The remainder splits the batch evenly, 25 events of each kind.
        switch (i % 4) {
        case 0:
            lote.push_back(
                evento(LanSyncEventType::orderUpsert, QString(),
                       Json{{"venta", data::VentaModel::toCacheJson(venta(QStringLiteral("OFF-9%1").arg(i)))}}));
            break;
        case 1: {
            // A copy is marked as paid, leaving `dia` as it was cached. Here i runs from 1 to 97,
            // so the indexes go from 7 to 679, inside the 1,000 orders.
            auto pagada = dia[static_cast<std::size_t>(i) * 7];
            pagada.estadoVenta = domain::EstadoVenta::pagada;
            lote.push_back(evento(LanSyncEventType::orderPaid, pagada.idVenta,
                                  Json{{"venta", data::VentaModel::toCacheJson(pagada)}}));
            break;
        }
        case 2:
            lote.push_back(evento(LanSyncEventType::mesaUpdated, dia[static_cast<std::size_t>(i) * 9].idVenta,
                                  Json{{"id_mesa_destino", "mesa-3"}}));
            break;
        default: {
            Json folios = Json::object();
            // Each event numbers five consecutive orders: i = 3 gives orders 15 to 19 the folios
            // 5015 to 5019. The next one, i = 7, starts at 35, an order that i = 5 also charges (5
            // × 7).
            for (int k = 0; k < 5; ++k) {
                folios[dia[static_cast<std::size_t>(i * 5 + k)].idVenta.toStdString()] = 5000 + i * 5 + k;
            }
            lote.push_back(evento(LanSyncEventType::syncCompleted, QStringLiteral("n1"), Json{{"folios", folios}}));
        }
        }
    }

    for (auto _ : state) {
        for (const auto& e : lote) {
            hub->handler(e);
        }
        // Waiting inside the timed loop makes the figure cover applying the events, not just
        // handing them over. After `SkipWithError` the loop must be left explicitly, hence the
        // `break`.
        if (!repo.esperarEventosLan(std::chrono::seconds(60))) {
            state.SkipWithError("los eventos no terminaron de aplicarse");
            break;
        }
    }
    state.counters["eventos"] = 100;
}
BENCHMARK(BM_Apply100LanEventsOverDayOf1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
