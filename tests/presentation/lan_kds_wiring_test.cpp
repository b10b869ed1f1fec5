// With the local-network sync turned on in the settings, the application's kitchen feed is linked to it: a
// ticket written while this terminal is the hub is held by the service and shows in the feed, with no
// realtime database configured.

#include "app/core/services/service_container.h"
#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/services/lan_sync/lan_sync_service.h"
#include "app/platform/platform_config.h"
#include "app/presentation/startup/lan_registration.h"
#include "app/presentation/startup/ventas_registration.h"
#include "tests/support/event_wait.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using korvel::test::waitUntil;

TEST(LanKdsWiring, AKitchenWriteOnTheHubShowsInTheFeedWithoutTheDatabase) {
    const QString negocio = QStringLiteral("negocio-cableado");
    platform::PlatformConfig config;
    // Loopback only, with a discovery port of this program's own (the slot scheme of the LAN tests).
    const auto puerto = std::to_string(30000 + (QCoreApplication::applicationPid() % 5000) * 4 + 3);
    config.entries = {{"LAN_SYNC", "1"},
                      {"LAN_BIND_ADDRESS", "127.0.0.1"},
                      {"LAN_HUB_PORT", "0"},
                      {"LAN_DISCOVERY_PORT", puerto},
                      {"LAN_BROADCAST_ADDRESS", "127.255.255.255"},
                      {"LAN_ANNOUNCE_IP", "127.0.0.1"}};
    core::ServiceContainer c;
    registerLanServices(c, config);
    registerKdsServices(c, config);
    auto lan = c.get<data::LanSyncService>();
    auto fuente = c.get<data::KdsRealtimeDataSource>();
    lan->setSecreto(QByteArray("0123456789abcdef0123456789abcdef"));
    lan->configureNegocio(negocio);
    lan->activateOfflineMode();
    ASSERT_TRUE(waitUntil([&] { return lan->isHub(); }, std::chrono::seconds(8)));

    std::vector<std::vector<domain::TicketKds>> listas;
    auto handle = fuente->stream(negocio, [&](const auto& l) { listas.push_back(l); });
    domain::DetalleVentaDraft taco;
    taco.idDetalle = QStringLiteral("d1");
    taco.idProducto = QStringLiteral("p1");
    taco.nombreProducto = QStringLiteral("Taco");
    taco.cantidad = 3;
    domain::Venta venta;
    venta.idVenta = QStringLiteral("v-cableado");
    venta.idNegocio = negocio;
    venta.folio = QStringLiteral("OFF-3");
    venta.creadoEn = QDateTime::fromMSecsSinceEpoch(1767000000000);
    fuente->publicarTicket(data::LineasKds{{"d1", taco}}, venta, std::nullopt, std::chrono::milliseconds(3000));

    ASSERT_TRUE(waitUntil([&] { return !listas.empty() && !listas.back().empty(); }, std::chrono::seconds(5)));
    ASSERT_EQ(listas.back().size(), 1u);
    EXPECT_EQ(listas.back()[0].folio, "OFF-3");
    EXPECT_EQ(listas.back()[0].items.at(0).qty, 3);
    handle.reset();
    lan->dispose();
}

} // namespace
} // namespace korvel::ui
