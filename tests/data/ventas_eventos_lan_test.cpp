// Orders other terminals publish on the local network reach this device's copies through the sales
// repository's own worker, on a real local store: merged, not overwritten; bad payloads change nothing.

#include "app/core/json/json_read.h"
#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "app/data/services/lan_sync/lan_sync_event.h"
#include "tests/data/local_store_fixture.h"

#include <functional>
#include <mutex>

namespace korvel::test {
namespace {

using core::json::Json;
using data::LanSyncEvent;
using data::LanSyncEventType;
using namespace std::chrono_literals;

// Takes the place of the network stream, with room for one handler: a second call to events
// replaces the first. The mutex guards the handler, which emitir runs and the subscription clears.
class EventosDePrueba : public data::LanSyncEventStream {
public:
    core::Subscription events(std::function<void(const LanSyncEvent&)> alRecibir) override {
        std::lock_guard lock(mutex);
        handler = std::move(alRecibir);
        // The closure holds a bare this, so the stream must outlive the subscription. The fixture
        // declares eventos before repo, so repo is destroyed first.
        return core::Subscription([this] {
            std::lock_guard l(mutex);
            handler = {};
        });
    }
    // The handler runs on the calling thread with the mutex held, so it must not subscribe or
    // cancel from inside: the mutex is not recursive.
    void emitir(const LanSyncEvent& evento) {
        std::lock_guard lock(mutex);
        ASSERT_TRUE(handler);
        handler(evento);
    }
    std::mutex mutex;
    std::function<void(const LanSyncEvent&)> handler;
};

const QString kNegocio = QStringLiteral("negocio-1");

domain::DetalleVenta linea(const QString& id, double subtotal, bool preparado = false) {
    domain::DetalleVenta l;
    l.idDetalle = id;
    l.cantidad = 1;
    l.precioUnitario = l.subtotal = subtotal;
    l.preparado = preparado;
    return l;
}

// Stamps the sale's id on each line and sums the subtotals at the moment of the call; lines pushed
// later are not in the total.
domain::Venta venta(const QString& id, const QString& folio, std::vector<domain::DetalleVenta> lineas) {
    domain::Venta v;
    v.idVenta = id;
    v.idNegocio = kNegocio;
    v.folio = folio;
    v.creadoEn = QDateTime::currentDateTimeUtc();
    for (auto& l : lineas) {
        l.idVenta = id;
        v.subtotal += l.subtotal;
    }
    v.total = v.subtotal;
    v.detalles = std::move(lineas);
    return v;
}

// The event id is made from the entity alone, so repeated events of one sale share it and the
// repository still has to apply each of them.
LanSyncEvent evento(LanSyncEventType tipo, const QString& entidad, Json payload) {
    LanSyncEvent e;
    e.eventId = QStringLiteral("e-") + entidad;
    e.idNegocio = kNegocio;
    e.originDeviceId = QStringLiteral("otra-terminal");
    e.type = tipo;
    e.entityId = entidad;
    e.payload = std::move(payload);
    return e;
}

LanSyncEvent deVenta(LanSyncEventType tipo, const domain::Venta& v) {
    return evento(tipo, v.idVenta, Json{{"venta", data::VentaModel::toCacheJson(v)}});
}

class VentasEventosLanTest : public LocalStoreTest {
protected:
    // The repository gets just a local store and the event stream. It must have subscribed by the
    // time its constructor returns, as the first emit already demands a handler.
    void SetUp() override {
        LocalStoreTest::SetUp();
        local = std::make_shared<data::VentasLocalDataSource>(store());
        data::VentasRepositoryImpl::Colaboradores c;
        c.local = local;
        c.lanEventos = eventos;
        repo = std::make_unique<data::VentasRepositoryImpl>(c);
    }
    // Events are applied on the repository's worker, so a read straight after the emit could still
    // see the old row. Waiting here lets a test check the result at once.
    void emitir(const LanSyncEvent& e) {
        eventos->emitir(e);
        ASSERT_TRUE(repo->esperarEventosLan(5s));
    }
    // Gives nothing both for a missing row and for a row without a cached sale.
    std::optional<domain::Venta> copia(const QString& id) {
        const auto fila = local->getVentaCacheById(id);
        if (!fila || !fila->ventaJson) {
            return std::nullopt;
        }
        return data::ventaDeFila(*fila);
    }
    // The raw text, for exact comparison. The row must exist, as the optional is read without a
    // check.
    std::optional<QString> guardado(const QString& id) { return local->getVentaCacheById(id)->ventaJson; }

    std::shared_ptr<EventosDePrueba> eventos = std::make_shared<EventosDePrueba>();
    std::shared_ptr<data::VentasLocalDataSource> local;
    std::unique_ptr<data::VentasRepositoryImpl> repo;
};

TEST_F(VentasEventosLanTest, OrderEventsStoreNewOrdersAndMergeIntoKnownOnes) {
    // Unknown here: stored as it came.
    const auto nueva = venta(QStringLiteral("v1"), QStringLiteral("OFF-1001"), {linea("a", 40, true)});
    emitir(deVenta(LanSyncEventType::orderUpsert, nueva));
    ASSERT_TRUE(copia("v1").has_value());
    EXPECT_EQ(copia("v1")->folio, QStringLiteral("OFF-1001"));

    // Paid at the other terminal, which never saw the kitchen mark nor the added line: merged, not overwritten.
    local->saveHistorialDiaCache(
        kNegocio, {venta(QStringLiteral("v1"), QStringLiteral("OFF-1001"), {linea("a", 40, true), linea("b", 20)})});
    // This copy knows line a alone, not prepared, with a total of 40. The merge takes the payment
    // from it and keeps the prepared mark and line b from the local row.
    auto pagada = venta(QStringLiteral("v1"), QStringLiteral("OFF-1001"), {linea("a", 40, false)});
    pagada.estadoVenta = domain::EstadoVenta::pagada;
    pagada.metodoPago = domain::MetodoPago::efectivo;
    emitir(deVenta(LanSyncEventType::orderPaid, pagada));
    auto r = copia("v1");
    EXPECT_EQ(r->estadoVenta, domain::EstadoVenta::pagada);
    ASSERT_EQ(r->detalles.size(), 2u);
    EXPECT_TRUE(r->detalles[0].preparado);
    // Recomputed over the merged lines, 40 + 20. The paid amount follows that sum, not the total
    // of 40 in the event.
    EXPECT_DOUBLE_EQ(r->total, 60);
    EXPECT_DOUBLE_EQ(r->montoPagado, 60);

    // Delivered elsewhere, then an older copy arrives: the order does not go back.
    auto entregada = *r;
    entregada.estadoPedido = domain::EstadoPedido::entregado;
    emitir(deVenta(LanSyncEventType::orderStatusChanged, entregada));
    // The first copy again, unpaid and undelivered, arriving late; neither state may step
    // backwards.
    emitir(deVenta(LanSyncEventType::orderItemsAppend, nueva));
    r = copia("v1");
    EXPECT_EQ(r->estadoPedido, domain::EstadoPedido::entregado);
    EXPECT_EQ(r->estadoVenta, domain::EstadoVenta::pagada);
}

TEST_F(VentasEventosLanTest, BadPayloadsChangeNothingAndMapLinesAloneAreRead) {
    local->saveHistorialDiaCache(kNegocio, {venta(QStringLiteral("v1"), QStringLiteral("OFF-1"), {linea("a", 10)})});
    const auto antes = guardado(QStringLiteral("v1"));
    // They cover a sale that is not a map, is absent or has no id, a cancel with an empty or
    // absent line id, folios sent as an array, and three kitchen events, which leave the cached
    // sale alone even when their payload is well formed.
    const LanSyncEvent malos[] = {
        evento(LanSyncEventType::orderUpsert, QStringLiteral("v1"), Json{{"venta", "no es un mapa"}}),
        evento(LanSyncEventType::orderPaid, QStringLiteral("v1"), Json::object()),
        // Unreadable: no id.
        evento(LanSyncEventType::orderUpsert, QStringLiteral("v1"), Json{{"venta", Json{{"folio", "9"}}}}),
        evento(LanSyncEventType::orderItemCancel, QStringLiteral("v1"), Json{{"idDetalle", ""}}),
        evento(LanSyncEventType::orderItemCancel, QStringLiteral("v1"), Json::object()),
        evento(LanSyncEventType::syncCompleted, kNegocio, Json{{"folios", Json::array({"v1"})}}),
        evento(LanSyncEventType::kdsTicketUpsert, QStringLiteral("v1"), Json{{"ticket", Json{{"folio", "X"}}}}),
        evento(LanSyncEventType::kdsItemReady, QStringLiteral("v1"), Json{{"idDetalle", "a"}, {"preparado", true}}),
        evento(LanSyncEventType::kdsTicketDone, QStringLiteral("v1"), Json{{"entregado", true}}),
    };
    for (const auto& e : malos) {
        emitir(e);
        EXPECT_EQ(guardado(QStringLiteral("v1")), antes) << data::lanSyncEventTypeName(e.type).toStdString();
    }

    // A broken entry inside detalles costs that entry and not the sale: the text and the number
    // are skipped and line a is stored.
    Json conBasura =
        data::VentaModel::toCacheJson(venta(QStringLiteral("v2"), QStringLiteral("OFF-2"), {linea("a", 10)}));
    conBasura["detalles"].push_back("no es una línea");
    conBasura["detalles"].push_back(7);
    emitir(evento(LanSyncEventType::orderUpsert, QStringLiteral("v2"), Json{{"venta", conBasura}}));
    ASSERT_TRUE(copia("v2").has_value());
    EXPECT_EQ(copia("v2")->detalles.size(), 1u);
}

TEST_F(VentasEventosLanTest, LineCancelTableMoveAndOfficialFolios) {
    local->saveHistorialDiaCache(
        kNegocio, {venta(QStringLiteral("v1"), QStringLiteral("OFF-1"), {linea("a", 30), linea("b", 20)}),
                   venta(QStringLiteral("v2"), QStringLiteral("OFF-2"), {linea("c", 5)})});

    // Removing line a takes its 30 from the subtotal of 50 and leaves 20.
    emitir(evento(LanSyncEventType::orderItemCancel, QStringLiteral("v1"), Json{{"idDetalle", "a"}}));
    EXPECT_EQ(copia("v1")->detalles.size(), 1u);
    EXPECT_DOUBLE_EQ(copia("v1")->subtotal, 20);
    // A line of an order this device does not hold: nothing.
    emitir(evento(LanSyncEventType::orderItemCancel, QStringLiteral("v9"), Json{{"idDetalle", "a"}}));
    EXPECT_FALSE(local->getVentaCacheById(QStringLiteral("v9")).has_value());

    emitir(evento(LanSyncEventType::mesaUpdated, QStringLiteral("v1"), Json{{"id_mesa_destino", "mesa-4"}}));
    EXPECT_EQ(copia("v1")->idMesa, QStringLiteral("mesa-4"));
    // An explicit null takes the order off its table.
    emitir(evento(LanSyncEventType::mesaUpdated, QStringLiteral("v1"), Json{{"id_mesa_destino", nullptr}}));
    EXPECT_FALSE(copia("v1")->idMesa.has_value());

    // A numeric folio is stored as its text; an order absent here is skipped and the rest still apply.
    emitir(evento(LanSyncEventType::syncCompleted, kNegocio,
                  Json{{"folios", Json{{"v1", 1207}, {"v9", "1208"}, {"v2", "1209"}}}}));
    EXPECT_EQ(copia("v1")->folio, QStringLiteral("1207"));
    EXPECT_EQ(copia("v1")->folioOffline, QStringLiteral("OFF-1"));
    EXPECT_EQ(copia("v2")->folio, QStringLiteral("1209"));
    EXPECT_FALSE(local->getVentaCacheById(QStringLiteral("v9")).has_value());
}

TEST_F(VentasEventosLanTest, EventsOfOneOrderApplyInArrivalOrder) {
    const auto base = venta(QStringLiteral("v1"), QStringLiteral("OFF-1"), {});
    for (int i = 0; i < 20; ++i) {
        auto v = base;
        v.detalles.push_back(linea(QStringLiteral("l%1").arg(i), 1));
        // Calls the stream directly and not the fixture's emitir, so events can pile up at the
        // worker before the single wait below.
        eventos->emitir(deVenta(LanSyncEventType::orderItemsAppend, v));
    }
    ASSERT_TRUE(repo->esperarEventosLan(10s));
    const auto r = copia("v1");
    ASSERT_TRUE(r.has_value());
    // Each event carries one line of its own and a total of 0, as base was summed while empty.
    // Twenty lines and a total of 20 come out only if each merge starts from the result of the one
    // before and sums the lines again.
    EXPECT_EQ(r->detalles.size(), 20u);
    EXPECT_DOUBLE_EQ(r->total, 20);
}

} // namespace
} // namespace korvel::test
