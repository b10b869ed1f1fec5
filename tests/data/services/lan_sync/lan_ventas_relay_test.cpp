// Two terminals on loopback with real local stores: an order published at one reaches the other's copy
// through the hub, and going back online hands every terminal the official folio.

#include "app/data/datasources/local/ventas_local_data_source.h"
#include "app/data/models/ventas/venta_model.h"
#include "app/data/repositories/ventas/ventas_repository_impl.h"
#include "tests/data/local_store_fixture.h"
#include "tests/data/services/lan_sync/lan_terminales.h"
#include "tests/support/event_wait.h"

namespace korvel::test {
namespace {

using core::json::Json;
using data::LanSyncEventType;

// The declaration order in this test matters, because locals are destroyed in reverse: the
// repository goes before the terminals whose events it uses, and the data source goes before the
// store it was built on.
TEST(LanVentasRelay, AnOrderReachesTheOtherTerminalAndGetsItsOfficialFolio) {
    QTemporaryDir dir;
    auto store = data::openLocalObjectStore(dir.filePath(QStringLiteral("b.sqlite")));
    const auto config = data::test::configLoopback(data::test::puertoDePrueba(1));
    const QByteArray secreto("secreto-de-relevo-secreto-de-relevo");
    data::test::Terminal caja(config, secreto, QStringLiteral("n1"));
    data::test::Terminal barra(config, secreto, QStringLiteral("n1"));
    auto local = std::make_shared<data::VentasLocalDataSource>(*store);
    data::VentasRepositoryImpl::Colaboradores c;
    c.local = local;
    // The empty deleter makes this a borrowed pointer: barra keeps sole ownership of its service
    // through a unique_ptr. Both c and repo must therefore be gone before barra is, or before
    // anything calls barra.apagar().
    c.lanEventos = std::shared_ptr<data::LanSyncEventStream>(barra.servicio.get(), [](auto*) {});
    data::VentasRepositoryImpl repo(c);

    // Waiting for caja to become hub before barra goes offline fixes the roles; the order is
    // published only once barra reports itself a client.
    caja.servicio->activateOfflineMode();
    ASSERT_TRUE(waitUntil([&] { return caja.servicio->isHub(); }, std::chrono::seconds(5)));
    barra.servicio->activateOfflineMode();
    ASSERT_TRUE(
        waitUntil([&] { return barra.servicio->role() == data::LanSyncRole::client; }, std::chrono::seconds(5)));

    domain::Venta v;
    v.idVenta = QStringLiteral("v1");
    v.idNegocio = QStringLiteral("n1");
    v.folio = QStringLiteral("OFF-1001");
    v.creadoEn = QDateTime::currentDateTimeUtc();
    domain::DetalleVenta l;
    l.idDetalle = QStringLiteral("d1");
    l.idVenta = v.idVenta;
    l.cantidad = 2;
    l.precioUnitario = 25;
    l.subtotal = 50;
    v.detalles = {l};
    v.subtotal = v.total = 50;
    ASSERT_TRUE(caja.servicio->publish(v.idVenta, Json{{"venta", data::VentaModel::toCacheJson(v)}},
                                       LanSyncEventType::orderUpsert));
    // Every call first gives pending LAN events up to a second to be handled and then reads the
    // row afresh, so polling it sees later changes. A missing row and a row without ventaJson both
    // count as no copy yet.
    const auto copia = [&]() -> std::optional<domain::Venta> {
        repo.esperarEventosLan(std::chrono::seconds(1));
        const auto fila = local->getVentaCacheById(QStringLiteral("v1"));
        return fila && fila->ventaJson ? std::optional(data::ventaDeFila(*fila)) : std::nullopt;
    };
    ASSERT_TRUE(waitUntil([&] { return copia().has_value(); }, std::chrono::seconds(5)));
    EXPECT_DOUBLE_EQ(copia()->total, 50);
    EXPECT_EQ(copia()->folio, QStringLiteral("OFF-1001"));

    // The map pairs a sale id with its official folio. It is handed to caja alone, so barra's row
    // can change from OFF-1001 to 1207 only by way of the relay.
    caja.servicio->deactivateToOnlineMode({{QStringLiteral("v1"), QStringLiteral("1207")}});
    EXPECT_TRUE(
        waitUntil([&] { return copia() && copia()->folio == QStringLiteral("1207"); }, std::chrono::seconds(5)));
}

} // namespace
} // namespace korvel::test
