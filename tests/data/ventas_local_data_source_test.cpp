/*
 * Checks the queue side of the local sales store: where the business day starts, the order in
 * which unsynchronised orders and charges come out, the purge, and the reads and rewrites of
 * cached sales. Rows get in through the queue methods where their transitions are under test, and
 * through seed or rawRow where a test needs a chosen date, flag or broken text. The fixture's
 * clock stands at 18:00 UTC on the 2nd, so ages and today's limit count from there, and nested
 * clocks shift it within a scope.
 */
#include "local_store_fixture.h"

#include "app/core/utils/clock.h"
#include "app/data/datasources/local/ventas_local_data_source.h"

#include <set>

namespace korvel::test {
namespace {

using core::json::Json;
using data::VentaCache;
using data::VentasLocalDataSource;

QDateTime utc(int day, int hour, int minute = 0, int second = 0, int ms = 0) {
    return QDateTime(QDate(2025, 3, day), QTime(hour, minute, second, ms), Qt::UTC);
}

TEST(InicioDiaNegocioTest, DayRunsFromSixToSixUtc) {
    struct Case {
        QDateTime now;
        QDateTime start;
    };
    // The start is inclusive: 06:00 opens its own day and 05:59 belongs to the previous one.
    // Midnight UTC changes nothing, so 00:00 on the 3rd still gives the 2nd.
    const Case cases[] = {
        {utc(2, 5, 59), utc(1, 6, 0)},
        {utc(2, 6, 0), utc(2, 6, 0)},
        {utc(2, 23, 59, 59, 999), utc(2, 6, 0)},
        {utc(3, 0, 0), utc(2, 6, 0)},
        // Month edge.
        {QDateTime(QDate(2025, 3, 1), QTime(5, 0), Qt::UTC), QDateTime(QDate(2025, 2, 28), QTime(6, 0), Qt::UTC)},
        // Local time in, same instant.
        {utc(2, 12, 0).toLocalTime(), utc(2, 6, 0)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(data::inicioDiaNegocio(c.now), c.start) << c.now.toString(Qt::ISODateWithMs).toStdString();
    }
}

class VentasLocalTest : public LocalStoreTest {
protected:
    void SetUp() override {
        LocalStoreTest::SetUp();
        _ventas = std::make_unique<VentasLocalDataSource>(store());
    }

    // Puts the row straight into the collection, so a test picks the flag, the date and whether a
    // sale or a charge is present without going through the queue methods.
    void seed(const QString& id, const QString& negocio, bool synced, const QDateTime& creadoEn,
              const std::optional<Json>& venta = std::nullopt, const std::optional<Json>& cobro = std::nullopt) {
        VentaCache row;
        row.idVenta = id;
        row.idNegocio = negocio;
        row.isSynced = synced;
        row.draftJson = QStringLiteral("{}");
        row.creadoEn = creadoEn;
        if (venta) {
            row.ventaJson = QString::fromStdString(venta->dump());
        }
        if (cobro) {
            row.cobroJson = QString::fromStdString(cobro->dump());
        }
        platform::LocalCollection<VentaCache>(store()).put(row);
    }

    core::ScopedFixedClock _clock{utc(2, 18, 0)};
    std::unique_ptr<VentasLocalDataSource> _ventas;
};

TEST_F(VentasLocalTest, QueueKeepsOrdersAndChargesUntilSynchronised) {
    _ventas->queueVentaNueva(QStringLiteral(R"({"idNegocio":"n1"})"), QStringLiteral("n1"), QStringLiteral("v1"));
    _ventas->saveVentaReconstituida(QStringLiteral("v1"), QStringLiteral(R"({"id_venta":"v1","folio":"OFF-1234"})"));
    // No row has this id, so the rebuilt sale is dropped and no row is created, as checked below.
    _ventas->saveVentaReconstituida(QStringLiteral("sin-fila"), QStringLiteral("{}"));
    {
        core::ScopedFixedClock later(utc(2, 18, 5));
        _ventas->queueCobro(QStringLiteral(R"({"metodoPago":"efectivo"})"), QStringLiteral("v2"));
    }
    seed(QStringLiteral("otro-negocio"), QStringLiteral("n2"), false, utc(1, 12, 0));

    // Pending rows come back oldest first and are not limited to one business: otro-negocio dates
    // from the day before.
    auto pending = _ventas->getUnsyncedVentas();
    ASSERT_EQ(pending.size(), 3u);
    EXPECT_EQ(pending[0].idVenta, QStringLiteral("otro-negocio"));
    EXPECT_EQ(pending[1].idVenta, QStringLiteral("v1"));
    EXPECT_EQ(pending[1].ventaJson, QStringLiteral(R"({"id_venta":"v1","folio":"OFF-1234"})"));
    EXPECT_EQ(pending[2].idVenta, QStringLiteral("v2"));
    // A charge on an unknown sale creates a row with an empty business and an empty draft.
    EXPECT_EQ(pending[2].idNegocio, QString());
    EXPECT_EQ(pending[2].draftJson, QStringLiteral("{}"));
    EXPECT_FALSE(_ventas->getVentaCacheById(QStringLiteral("sin-fila")));

    // A charge on a queued order keeps its draft; marking keeps both.
    _ventas->queueCobro(QStringLiteral(R"({"metodoPago":"tarjeta"})"), QStringLiteral("v1"));
    _ventas->marcarComoSincronizada(QStringLiteral("v1"));
    _ventas->marcarComoSincronizada(QStringLiteral("sin-fila"));
    const auto v1 = _ventas->getVentaCacheById(QStringLiteral("v1"));
    ASSERT_TRUE(v1);
    EXPECT_TRUE(v1->isSynced);
    EXPECT_EQ(v1->draftJson, QStringLiteral(R"({"idNegocio":"n1"})"));
    EXPECT_EQ(v1->cobroJson, QStringLiteral(R"({"metodoPago":"tarjeta"})"));
    // What remains is otro-negocio and v2.
    EXPECT_EQ(_ventas->getUnsyncedVentas().size(), 2u);

    // Queueing the same sale again replaces the row whole.
    _ventas->queueVentaNueva(QStringLiteral("{}"), QStringLiteral("n1"), QStringLiteral("v1"));
    // The replacement also drops the cached sale, the charge and the synchronised mark, so the
    // sale starts over as pending with its new draft alone.
    const auto again = _ventas->getVentaCacheById(QStringLiteral("v1"));
    EXPECT_FALSE(again->ventaJson);
    EXPECT_FALSE(again->cobroJson);
    EXPECT_FALSE(again->isSynced);

    _ventas->eliminarVentaLocal(QStringLiteral("v1"));
    // Deleting an id that is already gone must not fail.
    _ventas->eliminarVentaLocal(QStringLiteral("v1"));
    EXPECT_FALSE(_ventas->getVentaCacheById(QStringLiteral("v1")));
}

// Ids that sort against the order rung up, all in one millisecond, then a clock that went back: the
// queue still hands them out in the order they were made.
TEST_F(VentasLocalTest, SalesQueuedInOneMillisecondReplayInTheOrderMade) {
    {
        // At one fixed instant the clock cannot order the three, and sorting by id would give aa,
        // mm, zz, the reverse of how they were made.
        const core::ScopedFixedClock reloj(utc(2, 18, 0));
        _ventas->queueVentaNueva(QStringLiteral("{}"), QStringLiteral("n1"), QStringLiteral("zz-primera"));
        _ventas->queueVentaNueva(QStringLiteral("{}"), QStringLiteral("n1"), QStringLiteral("mm-segunda"));
        _ventas->queueCobro(QStringLiteral("{}"), QStringLiteral("aa-tercera"));
    }
    {
        const core::ScopedFixedClock reloj(utc(2, 17, 0)); // clock set back an hour
        // Sorted by this bare clock reading, the row would come before the other three; it has to
        // come last.
        _ventas->queueVentaNueva(QStringLiteral("{}"), QStringLiteral("n1"), QStringLiteral("00-cuarta"));
    }
    QStringList orden;
    for (const VentaCache& row : _ventas->getUnsyncedVentas()) {
        orden << row.idVenta;
    }
    EXPECT_EQ(orden, (QStringList{QStringLiteral("zz-primera"), QStringLiteral("mm-segunda"),
                                  QStringLiteral("aa-tercera"), QStringLiteral("00-cuarta")}));
}

TEST_F(VentasLocalTest, PurgeKeepsUnsynchronisedAndRecentRows) {
    // The age limit falls between 47 and 49 hours. The 49-hour row and the undated one go, hence
    // the count of 2. Age does not matter while a row is unsynchronised, as purging it would lose
    // an order still in the queue.
    seed(QStringLiteral("synced-47h"), QStringLiteral("n1"), true, utc(2, 18, 0).addSecs(-47 * 3600));
    seed(QStringLiteral("synced-49h"), QStringLiteral("n1"), true, utc(2, 18, 0).addSecs(-49 * 3600));
    seed(QStringLiteral("pending-old"), QStringLiteral("n1"), false, utc(2, 18, 0).addDays(-30));
    rawRow("VentaCache", "idVenta", "synced-sin-fecha", {{"isSynced", "1"}});
    EXPECT_EQ(_ventas->purgarCacheAntiguo(), 2);
    EXPECT_EQ(_ventas->purgarCacheAntiguo(), 0);
    EXPECT_TRUE(_ventas->getVentaCacheById(QStringLiteral("synced-47h")));
    EXPECT_TRUE(_ventas->getVentaCacheById(QStringLiteral("pending-old")));
    EXPECT_FALSE(_ventas->getVentaCacheById(QStringLiteral("synced-sin-fecha")));
}

TEST_F(VentasLocalTest, OfflineFolioMapReadsTodaysRowsAndSkipsUnreadableOnes) {
    const QDateTime hoy = utc(2, 12, 0);
    // A folio_offline with text wins; otherwise folio counts if it begins with OFF-, in upper or
    // lower case. So row a gives OFF-AAAA and b gives off-bbbb, e falls back to its folio because
    // folio_offline is empty, and c has no offline folio at all.
    seed("a", "n1", true, hoy, Json{{"folio", "A-1"}, {"folio_offline", "OFF-AAAA"}});
    seed("b", "n1", true, hoy, Json{{"folio", "off-bbbb"}});
    seed("c", "n1", true, hoy, Json{{"folio", "A-3"}});
    // The numeric folio gets the whole row skipped, its well-formed folio_offline included.
    seed("d", "n1", true, hoy, Json{{"folio", 12}, {"folio_offline", "OFF-DDDD"}});
    seed("e", "n1", true, hoy, Json{{"folio", "OFF-EEEE"}, {"folio_offline", ""}});
    // Exactly 06:00 falls outside today, as the lower limit of this read is exclusive.
    seed("ayer", "n1", true, utc(2, 6, 0), Json{{"folio", "OFF-AYER"}});
    seed("otro", "n2", true, hoy, Json{{"folio", "OFF-OTRO"}});
    rawRow("VentaCache", "idVenta", "roto",
           {{"idNegocio", "'n1'"},
            {"creadoEn", std::to_string(hoy.toMSecsSinceEpoch() * 1000)},
            {"ventaJson", "'no es json'"}});
    const auto folios = _ventas->getMapaFoliosOfflineHoy(QStringLiteral("n1"));
    const QMap<QString, QString> expected{{"a", "OFF-AAAA"}, {"b", "off-bbbb"}, {"e", "OFF-EEEE"}};
    EXPECT_EQ(folios, expected);
}

TEST_F(VentasLocalTest, CashCutRowsLayPendingChargesOverTheirSales) {
    const QDateTime t = utc(2, 12, 0);
    const Json pagada{{"id_venta", "p"},          {"id_corte", "c1"},
                      {"estado_venta", "Pagada"}, {"estado_pedido", "entregado"},
                      {"tipo_entrega", "local"},  {"total", 100.0}};
    seed("p", "n1", true, t, pagada);
    // The state is compared with its capital letter, so pagada does not count. This variant and
    // the three after it each change one field of a sale that does count.
    Json minuscula = pagada;
    minuscula["estado_venta"] = "pagada";
    seed("minuscula", "n1", true, t, minuscula);
    Json cancelada = pagada;
    cancelada["estado_pedido"] = "cancelado";
    seed("cancelada", "n1", true, t, cancelada);
    Json agendada = pagada;
    agendada["tipo_entrega"] = "servicio";
    seed("agendada", "n1", true, t, agendada);
    Json otroCorte = pagada;
    otroCorte["id_corte"] = "c2";
    seed("otro-corte", "n1", true, t, otroCorte);
    // The charge brings the cut, so the row counts under c1 with no cached sale and no business.
    const Json cobro{{"metodoPago", "tarjeta"}, {"idCorte", "c1"}, {"total", 80.0}, {"cobroSoloComida", true}};
    seed("solo-cobro", "", false, t, std::nullopt, cobro);
    Json pendiente{{"id_venta", "pendiente"}, {"estado_venta", "pendiente_pago"}, {"id_corte", nullptr}};
    // Neither the sale nor the charge names a cut: one holds null and the other an empty text.
    seed("pendiente", "n1", false, t, pendiente, Json{{"metodoPago", "efectivo"}, {"idCorte", ""}, {"total", 5.0}});
    seed("nada", "n1", false, t);

    // An empty id must return nothing, or it would gather the rows that have no cut.
    EXPECT_TRUE(_ventas->getVentasRowsPorCorte(QString()).empty());

    // Collects into a set, so the order of the rows is not checked.
    auto ids = [](const std::vector<Json>& rows) {
        std::set<std::string> result;
        for (const auto& row : rows) {
            result.insert(row["id_venta"].get<std::string>());
        }
        return result;
    };
    const auto todas = _ventas->getVentasRowsPorCorte(QStringLiteral("c1"));
    EXPECT_EQ(ids(todas), (std::set<std::string>{"p", "solo-cobro"}));
    // The flag narrows the result to unsynchronised rows, which removes p.
    const auto pendientes = _ventas->getVentasRowsPorCorte(QStringLiteral("c1"), true);
    ASSERT_EQ(pendientes.size(), 1u);
    // Built from the charge alone: the id comes from the row, the charge's keys are renamed to
    // those of a sale, and the state is set to Pagada.
    EXPECT_EQ(pendientes[0], (Json{{"id_venta", "solo-cobro"},
                                   {"id_corte", "c1"},
                                   {"estado_venta", "Pagada"},
                                   {"metodo_pago", "tarjeta"},
                                   {"total", 80.0},
                                   {"cobro_solo_comida", true}}));
    // A charge without a cut on a sale without one keeps the empty cut: it belongs to no cut.
    EXPECT_TRUE(_ventas->getVentasRowsPorCorte(QStringLiteral("null")).empty());
}

TEST_F(VentasLocalTest, TableMoveRewritesOnlyTheCachedSale) {
    seed("v", "n1", true, utc(2, 12, 0), Json{{"id_venta", "v"}, {"id_mesa", "m1"}, {"mesas", {{"nombre_mesa", "1"}}}});
    seed("sin-venta", "n1", false, utc(2, 12, 0));
    rawRow("VentaCache", "idVenta", "rota", {{"ventaJson", "'[1,2'"}});

    _ventas->actualizarMesaVentaLocal(QStringLiteral("v"), QStringLiteral("m2"));
    // The nested table name stays 1 although the id is now m2. Comparing the text also holds the
    // keys to the order in which they were written.
    EXPECT_EQ(*_ventas->getVentaCacheById("v")->ventaJson,
              QStringLiteral(R"({"id_venta":"v","id_mesa":"m2","mesas":{"nombre_mesa":"1"}})"));
    // Having no table is written as an explicit null; the key is not removed.
    _ventas->actualizarMesaVentaLocal(QStringLiteral("v"), std::nullopt);
    EXPECT_EQ(*_ventas->getVentaCacheById("v")->ventaJson,
              QStringLiteral(R"({"id_venta":"v","id_mesa":null,"mesas":{"nombre_mesa":"1"}})"));

    // A row without a cached sale gets none from the move.
    _ventas->actualizarMesaVentaLocal(QStringLiteral("sin-venta"), QStringLiteral("m2"));
    EXPECT_FALSE(_ventas->getVentaCacheById("sin-venta")->ventaJson);
    // Unreadable text raises nothing here and is left as it is.
    EXPECT_NO_THROW(_ventas->actualizarMesaVentaLocal(QStringLiteral("rota"), QStringLiteral("m2")));
    EXPECT_EQ(_ventas->getVentaCacheById("rota")->ventaJson, QStringLiteral("[1,2"));
}

} // namespace
} // namespace korvel::test
