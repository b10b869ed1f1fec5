// Two terminals on loopback without internet: a kitchen ticket published on one reaches the other's kitchen
// feed, a line marked there comes back, and a terminal serving another business mirrors nothing.

#include "tests/data/services/lan_sync/lan_terminales.h"

#include "app/data/datasources/remote/kds_realtime_data_source.h"
#include "app/data/services/lan_sync/lan_kds_red_local.h"
#include "tests/support/event_wait.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace korvel::data {
namespace {

using korvel::test::waitUntil;
using test::Terminal;

// Runs two terminals over loopback and checks that a ticket and a line mark cross between their
// kitchen feeds. The fixture starts the terminals and waits until their roles differ and one is
// the hub; each Cocina then puts a data source on top of one terminal's service. The callback
// stores the lists that arrive, and the test polls the newest one, because delivery is
// asynchronous. A Cocina holds its terminal's service without owning it, so it must not outlive
// that terminal.
const QByteArray kSecreto = QByteArray("0123456789abcdef0123456789abcdef");
const QString kNegocio = QStringLiteral("negocio-kds");
const std::chrono::milliseconds kLimite{3000};

// A terminal's kitchen feed with no realtime database: only what the local network holds.
struct Cocina {
    std::shared_ptr<LanSyncService> servicio;
    std::shared_ptr<KdsRealtimeDataSource> fuente;
    // Each callback appends a complete list, so back() is the feed's current state and the entries
    // before it are history.
    std::vector<std::vector<domain::TicketKds>> listas;
    // Declared last, so it is destroyed before listas, which the callback writes to.
    core::Subscription handle;

    explicit Cocina(Terminal& terminal) {
        // The terminal owns its service; the feed only borrows it for the test's length.
        servicio = std::shared_ptr<LanSyncService>(terminal.servicio.get(), [](LanSyncService*) {});
        KdsRealtimeDataSource::Opciones o;
        // The lambda copies a pointer whose deleter does nothing, so releasing the last copy
        // leaves the terminal's service alive.
        o.redLocal = [s = servicio]() -> std::shared_ptr<KdsRedLocal> { return std::make_shared<LanKdsRedLocal>(s); };
        fuente = std::make_shared<KdsRealtimeDataSource>(nullptr, o);
    }
    void escuchar() {
        // The callback captures this, so a Cocina has to stay at one address once it is listening.
        handle = fuente->stream(kNegocio, [this](const auto& l) { listas.push_back(l); });
    }
    // Looks only in the newest list. The result is empty both before the first delivery and when
    // the newest list no longer holds the key.
    std::optional<domain::TicketKds> ultimo(const QString& key) const {
        if (listas.empty()) {
            return std::nullopt;
        }
        for (const auto& t : listas.back()) {
            if (t.key == key) {
                return t;
            }
        }
        return std::nullopt;
    }
};

domain::DetalleVentaDraft linea(const QString& id, const QString& nombre, int cantidad) {
    domain::DetalleVentaDraft d;
    d.idDetalle = id;
    d.idProducto = QStringLiteral("p-") + id;
    d.nombreProducto = nombre;
    d.cantidad = cantidad;
    return d;
}

class LanKdsFeedTest : public ::testing::Test {
protected:
    LanNetworkConfig config = test::configLoopback(test::puertoDePrueba(2));
    std::vector<std::unique_ptr<Terminal>> terminales;

    // The first terminal is active before the second is created. An ASSERT here returns from this
    // helper alone, so the caller wraps the call in ASSERT_NO_FATAL_FAILURE to stop as well.
    void dosTerminalesEnLan() {
        for (int i = 0; i < 2; ++i) {
            terminales.push_back(std::make_unique<Terminal>(config, kSecreto, kNegocio));
            terminales.back()->servicio->activateOfflineMode();
            ASSERT_TRUE(waitUntil([&] { return terminales.back()->servicio->isActive(); }, std::chrono::seconds(5)));
        }
        // Being active does not prove the two have found each other: two hubs would both be
        // active, but their equal roles keep this wait going.
        ASSERT_TRUE(waitUntil(
            [&] {
                return terminales[0]->servicio->role() != terminales[1]->servicio->role() &&
                       (terminales[0]->servicio->isHub() || terminales[1]->servicio->isHub());
            },
            std::chrono::seconds(5)));
    }

    static domain::Venta venta(const QString& id, const QString& negocio) {
        domain::Venta v;
        v.idVenta = id;
        v.idNegocio = negocio;
        v.folio = QStringLiteral("OFF-12");
        v.creadoEn = QDateTime::fromMSecsSinceEpoch(1767000000000);
        return v;
    }
};

TEST_F(LanKdsFeedTest, ATicketFromOneTerminalReachesTheOthersFeedAndAMarkComesBack) {
    ASSERT_NO_FATAL_FAILURE(dosTerminalesEnLan());
    Cocina caja(*terminales[0]);
    Cocina cocina(*terminales[1]);
    caja.escuchar();
    cocina.escuchar();

    caja.fuente->publicarTicket(LineasKds{{"d1", linea("d1", "Taco", 2)}, {"d2", linea("d2", "Sope", 1)}},
                                venta(QStringLiteral("v12"), kNegocio), std::nullopt, kLimite);
    ASSERT_TRUE(waitUntil([&] { return cocina.ultimo(QStringLiteral("v12")).has_value(); }, std::chrono::seconds(5)));
    const auto llegado = *cocina.ultimo(QStringLiteral("v12"));
    EXPECT_EQ(llegado.folio, "OFF-12");
    EXPECT_EQ(llegado.items.size(), 2u);
    EXPECT_EQ(cocina.listas.back().size(), 1u);

    // The cook marks a line on the kitchen terminal; the counter's feed shows it prepared, still one ticket.
    cocina.fuente->marcarItemListo(QStringLiteral("d1"), kNegocio, QStringLiteral("v12"), true, kLimite);
    ASSERT_TRUE(waitUntil(
        [&] {
            // The optional is tested before the search, since the counter's feed may not hold v12
            // yet.
            const auto t = caja.ultimo(QStringLiteral("v12"));
            return t && std::any_of(t->items.begin(), t->items.end(),
                                    [](const auto& i) { return i.id == u"d1" && i.preparado; });
        },
        std::chrono::seconds(5)));
    // The mark has to change the existing v12, not add a second entry.
    EXPECT_EQ(caja.listas.back().size(), 1u);

    // A write for another business is not mirrored.
    caja.fuente->publicarTicket(LineasKds{{"d1", linea("d1", "Agua", 1)}},
                                venta(QStringLiteral("v13"), QStringLiteral("otro")), std::nullopt, kLimite);
    (void)waitUntil([] { return false; }, std::chrono::milliseconds(400));
    // Absence cannot be polled for, so the wait above uses a condition that never holds and spends
    // its full 400 ms before this check.
    EXPECT_FALSE(cocina.ultimo(QStringLiteral("v13")).has_value());
    // The one ticket is v12, so v13 is missing from the service's own list as well as from the
    // feed.
    EXPECT_EQ(terminales[1]->servicio->currentKdsTickets().size(), 1);
}

} // namespace
} // namespace korvel::data
