// Terminals on loopback, each on its own thread: one hub is elected, orders and kitchen tickets are relayed
// signed, and faults (a lost hub, duplicates, a replayed request, a foreign key, a rogue announcement) leave
// every live terminal with each event exactly once.

#include "tests/data/services/lan_sync/lan_terminales.h"

#include "app/core/json/json_write.h"
#include "app/data/services/lan_sync/lan_hub_router.h"
#include "tests/support/event_wait.h"

#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QThread>
#include <QUdpSocket>
#include <QUrl>
#include <QWebSocket>

#include <gtest/gtest.h>

#include <set>

namespace korvel::data {
namespace {

using core::json::Json;
using korvel::test::waitUntil;
using test::Terminal;

// Runs several LanSyncService instances over loopback and checks that they settle on one hub, that
// events arrive once, and that foreign or repeated messages are refused. A typical test creates
// terminals with nueva, activates them, waits for unSoloHubConClientes, then publishes and polls
// the recipients, since election and delivery are asynchronous. The terminals of a test share one
// config and so one discovery port. A terminal that was shut down stays in the list, and the
// helpers take an empty servicio to mean that it is gone.
const QByteArray kSecreto = QByteArray("0123456789abcdef0123456789abcdef");
const QString kNegocio = QStringLiteral("negocio-1");

class LanSyncServiceTest : public ::testing::Test {
protected:
    LanNetworkConfig config = test::configLoopback(test::puertoDePrueba(0));
    std::vector<std::unique_ptr<Terminal>> terminales;
    // Terminals holding another key: they must receive nothing.
    std::set<const Terminal*> ajenos;

    // Terminals live on the heap, so a reference returned here stays valid when later calls make
    // the vector grow.
    Terminal& nueva(const QByteArray& secreto = kSecreto) {
        terminales.push_back(std::make_unique<Terminal>(config, secreto, kNegocio));
        return *terminales.back();
    }

    int hubs() const {
        int n = 0;
        for (const auto& t : terminales) {
            n += t->servicio && t->servicio->isHub() ? 1 : 0;
        }
        return n;
    }

    // With three alive, one hub and two clients give 2 + 1 == 3. A second hub fails the first
    // test, and a terminal that is still dormant fails the second.
    bool unSoloHubConClientes(std::size_t vivos) const {
        std::size_t clientes = 0;
        for (const auto& t : terminales) {
            clientes += t->servicio && t->servicio->role() == LanSyncRole::client ? 1 : 0;
        }
        return hubs() == 1 && clientes + 1 == vivos;
    }

    // The folio and total are the same for each sale; only the id varies.
    Json venta(const QString& id) const {
        return Json{{"venta", {{"id_venta", id.toStdString()}, {"folio", "OFF-1"}, {"total", 120.5}}}};
    }

    // Every live terminal other than the publisher holds the event once.
    bool todosUnaVez(const LanSyncEvent& e) const {
        // Skips terminals that are gone, those with another key, and the event's origin, which
        // does not get its own event back. Comparing with 1 catches a lost event and a repeated
        // one alike.
        for (const auto& t : terminales) {
            if (t->servicio && !ajenos.contains(t.get()) && t->servicio->deviceId() != e.originDeviceId &&
                t->veces(e.eventId) != 1) {
                return false;
            }
        }
        return true;
    }
};

TEST_F(LanSyncServiceTest, TerminalsJoiningOneAfterAnotherElectOneHubAndRelayOrders) {
    for (int i = 0; i < 3; ++i) {
        // Starting one at a time lets each newcomer find a network that is already up. The test
        // with simultaneous starts covers the other case.
        nueva().servicio->activateOfflineMode();
        ASSERT_TRUE(waitUntil([&] { return terminales.back()->servicio->isActive(); }, std::chrono::seconds(5)));
    }
    ASSERT_TRUE(waitUntil([&] { return unSoloHubConClientes(3); }, std::chrono::seconds(5)));

    for (auto& t : terminales) {
        // The device id makes the entity different for each publisher, so the three events concern
        // three separate orders.
        const auto e = t->servicio->publish(QStringLiteral("v-") + t->servicio->deviceId(), venta("v"),
                                            LanSyncEventType::orderUpsert);
        ASSERT_TRUE(e.has_value());
        EXPECT_TRUE(waitUntil([&] { return todosUnaVez(*e); }, std::chrono::seconds(5)));
        EXPECT_EQ(t->veces(e->eventId), 0) << "own events are not handed back";
    }
    // A repeated copy could still be on its way when the poll above succeeds, so this pause lets
    // it show up before the totals are read.
    QThread::msleep(200);
    for (const auto& t : terminales) {
        // Three terminals publish one event each, so each receives the other two.
        EXPECT_EQ(t->total(), 2u);
        EXPECT_EQ(t->servicio->appliedEventCount(), 2);
    }
}

TEST_F(LanSyncServiceTest, KitchenTicketsTravelAndMergeOnEveryTerminal) {
    for (int i = 0; i < 2; ++i) {
        nueva().servicio->activateOfflineMode();
        ASSERT_TRUE(waitUntil([&] { return terminales.back()->servicio->isActive(); }, std::chrono::seconds(5)));
    }
    ASSERT_TRUE(waitUntil([&] { return unSoloHubConClientes(2); }, std::chrono::seconds(5)));
    auto& caja = *terminales[1];
    auto& cocina = *terminales[0];
    // The lines are an object keyed by line id. The later mark refers to this line through the key
    // d1.
    const Json ticket{{"folio", "OFF-7"},
                      {"tipoEntrega", "local"},
                      {"createdAt", 1767000000000},
                      {"items", {{"d1", {{"nombre", "Taco"}, {"cantidad", 2}, {"preparado", false}}}}}};
    ASSERT_TRUE(
        caja.servicio->publish(QStringLiteral("v7"), Json{{"ticket", ticket}}, LanSyncEventType::kdsTicketUpsert));
    ASSERT_TRUE(waitUntil([&] { return cocina.servicio->currentKdsTickets().size() == 1; }, std::chrono::seconds(5)));
    // The publisher lists its own ticket too, although its own events are not handed back to it.
    EXPECT_EQ(caja.servicio->currentKdsTickets().size(), 1);

    // The mark carries only the line id and the flag. The receiver has to merge it into the ticket
    // it already holds, which is why the wait below still expects a single ticket with its line.
    cocina.servicio->publish(QStringLiteral("v7"), Json{{"idDetalle", "d1"}, {"preparado", true}},
                             LanSyncEventType::kdsItemReady);
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto t = caja.servicio->currentKdsTickets();
            return t.size() == 1 && !t[0].items.empty() && t[0].items.front().preparado;
        },
        std::chrono::seconds(5)));
    // A delivered ticket leaves the list instead of staying there with a flag.
    cocina.servicio->publish(QStringLiteral("v7"), Json{{"entregado", true}}, LanSyncEventType::kdsTicketDone);
    EXPECT_TRUE(waitUntil([&] { return caja.servicio->currentKdsTickets().empty(); }, std::chrono::seconds(5)));
}

TEST_F(LanSyncServiceTest, TerminalsStartingTogetherEndWithOneHub) {
    // All four are created before the first is activated, and no wait separates the activations,
    // so the elections overlap. More than one may start as hub, and the wait below is for them to
    // settle on one.
    for (int i = 0; i < 4; ++i) {
        nueva();
    }
    for (auto& t : terminales) {
        t->servicio->activateOfflineMode();
    }
    ASSERT_TRUE(waitUntil([&] { return unSoloHubConClientes(4); }, std::chrono::seconds(10)));
    const auto e = terminales[3]->servicio->publish(QStringLiteral("v1"), venta("v1"), LanSyncEventType::orderPaid);
    ASSERT_TRUE(e.has_value());
    EXPECT_TRUE(waitUntil([&] { return todosUnaVez(*e); }, std::chrono::seconds(5)));
}

TEST_F(LanSyncServiceTest, FaultsLeaveEveryLiveTerminalWithEachEventOnce) {
    for (int i = 0; i < 4; ++i) {
        nueva().servicio->activateOfflineMode();
        ASSERT_TRUE(waitUntil([&] { return terminales.back()->servicio->isActive(); }, std::chrono::seconds(5)));
    }
    ASSERT_TRUE(waitUntil([&] { return unSoloHubConClientes(4); }, std::chrono::seconds(5)));
    std::vector<LanSyncEvent> publicados;
    const auto publicar = [&](Terminal& t) {
        // The entity id comes from the number of events so far, giving v0, v1 and so on.
        auto e = t.servicio->publish(QStringLiteral("v") + QString::number(publicados.size()), venta("v"),
                                     LanSyncEventType::orderUpsert);
        // Inside a lambda a failed ASSERT leaves only the lambda, so the test goes on without
        // adding the event.
        ASSERT_TRUE(e.has_value());
        publicados.push_back(*e);
    };
    // Counted anew at each call, so the expected size follows the shutdowns.
    const auto vivos = [&] {
        std::size_t n = 0;
        for (const auto& t : terminales) {
            n += t->servicio ? 1 : 0;
        }
        return n;
    };
    const auto convergen = [&] {
        return waitUntil(
            [&] {
                // Checks all the events published so far, not just the latest, so an old event
                // delivered again after a failover fails here too.
                for (const auto& e : publicados) {
                    if (!todosUnaVez(e)) {
                        return false;
                    }
                }
                return true;
            },
            std::chrono::seconds(10));
    };

    // A client killed right after publishing: what it sent still reaches the others.
    publicar(*terminales[3]);
    // Shut down with no wait after publishing, so the event may still be in transit when its
    // origin disappears.
    terminales[3]->apagar();
    EXPECT_TRUE(convergen()) << "client killed mid-relay";

    // The hub killed: another is elected, and events published meanwhile arrive once.
    const auto hub = std::find_if(terminales.begin(), terminales.end(),
                                  [](const auto& t) { return t->servicio && t->servicio->isHub(); });
    ASSERT_NE(hub, terminales.end());
    // Picked while the old hub is still up, so it is a client that has to go through the failover.
    // It publishes for the rest of the test and must stay alive.
    Terminal* superviviente = nullptr;
    for (auto& t : terminales) {
        if (t->servicio && !t->servicio->isHub()) {
            superviviente = t.get();
        }
    }
    (*hub)->apagar();
    // Published before a new hub is confirmed, so the event has to survive the time without one.
    publicar(*superviviente);
    // Two of the four terminals are left, so this expects one hub and one client.
    ASSERT_TRUE(waitUntil([&] { return unSoloHubConClientes(vivos()); }, std::chrono::seconds(10)));
    EXPECT_TRUE(convergen()) << "hub killed";

    // A peer on the hub's channel sends one genuine event twice, a forged one and an altered one: the genuine
    // one arrives once, the others nowhere.
    {
        // Asked for after the failover, because the address has to be that of the new hub.
        const auto hubInfo = superviviente->servicio->currentHub();
        ASSERT_TRUE(hubInfo.has_value());
        // The channel and the post below use the terminals' real key, so a refusal there comes
        // from the message itself and not from a peer that could not connect.
        const QByteArray clave = lan_codec::clave(kSecreto, kNegocio);
        QWebSocket canal;
        bool abierto = false;
        QObject::connect(&canal, &QWebSocket::connected, [&] { abierto = true; });
        canal.open(QUrl(QStringLiteral("ws://%1:%2").arg(hubInfo->hostIp).arg(hubInfo->hostPort) +
                        QString::fromUtf8(lan_http::targetWebSocket(clave, kNegocio, QStringLiteral("peer"),
                                                                    QDateTime::currentSecsSinceEpoch()))));
        ASSERT_TRUE(waitUntil([&] { return abierto; }, std::chrono::seconds(5)));
        LanSyncEvent e;
        e.eventId = QStringLiteral("evento-de-canal");
        e.idNegocio = kNegocio;
        e.originDeviceId = QStringLiteral("peer");
        e.entityId = QStringLiteral("v-canal");
        e.payload = venta("v-canal");
        // The round trip through JSON gives the fields left unset above the values a reader would
        // see, so the signature covers the same event that the receiver rebuilds.
        e = LanSyncEvent::fromJson(e.toJson());
        const auto texto = [](const Json& j) { return QString::fromStdString(core::json::dump(j)); };
        const Json genuino = lan_codec::eventoFirmado(e, lan_codec::firmaEvento(clave, e));
        LanSyncEvent otro = e;
        otro.eventId = QStringLiteral("evento-forjado");
        // Intact content signed with a key derived from another secret.
        const Json forjado =
            lan_codec::eventoFirmado(otro, lan_codec::firmaEvento(lan_codec::clave("x", kNegocio), otro));
        // Signed with the right key, but the id is changed afterwards, so the signature belongs to
        // different content.
        Json alterado = lan_codec::eventoFirmado(otro, lan_codec::firmaEvento(clave, otro));
        alterado["eventId"] = "evento-alterado";
        canal.sendTextMessage(texto(genuino));
        canal.sendTextMessage(texto(genuino));
        canal.sendTextMessage(texto(forjado));
        canal.sendTextMessage(texto(alterado));
        // Only the genuine event is expected to arrive. Its origin, peer, is not one of the
        // terminals, so the hub has to hold it as well.
        publicados.push_back(e);
        EXPECT_TRUE(convergen()) << "duplicated message";
        // The refused messages leave nothing to wait for, so a fixed pause gives them time to
        // appear if they were let through.
        waitUntil([] { return false; }, std::chrono::milliseconds(300));
        for (const auto& t : terminales) {
            if (t->servicio) {
                EXPECT_EQ(t->veces(QStringLiteral("evento-forjado")) + t->veces(QStringLiteral("evento-alterado")), 0);
            }
        }

        // A signed post caught on the wire and sent again as it was: the copy is refused, the event arrives once.
        LanSyncEvent posteado = e;
        // A new id, because an event with the old one would count as already delivered.
        posteado.eventId = QStringLiteral("evento-posteado");
        const QByteArray cuerpo = QByteArray::fromStdString(
            core::json::dump(lan_codec::eventoFirmado(posteado, lan_codec::firmaEvento(clave, posteado))));
        // The headers are signed once, outside enviar, so both posts carry the same signature.
        // Signing inside it would make the second post a new request instead of a repeat.
        const auto cabeceras = lan_http::cabecerasFirmadas(clave, kNegocio, "POST", "/lan-sync/events", cuerpo,
                                                           QDateTime::currentSecsSinceEpoch());
        QNetworkAccessManager red;
        // Keeps a proxy configured on the machine from getting between the test and loopback.
        red.setProxy(QNetworkProxy::NoProxy);
        const auto enviar = [&] {
            QNetworkRequest peticion(
                QUrl(QStringLiteral("http://%1:%2/lan-sync/events").arg(hubInfo->hostIp).arg(hubInfo->hostPort)));
            peticion.setRawHeader("Content-Type", "application/json");
            for (auto it = cabeceras.begin(); it != cabeceras.end(); ++it) {
                peticion.setRawHeader(it.key(), it.value());
            }
            // The network manager leaves deleting a reply to its caller, so the pointer takes
            // ownership.
            std::unique_ptr<QNetworkReply> r(red.post(peticion, cuerpo));
            waitUntil([&] { return r->isFinished(); }, std::chrono::seconds(5));
            // A reply that never got a status reads as 0, which matches neither expected code.
            return r->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        };
        EXPECT_EQ(enviar(), 200);
        EXPECT_EQ(enviar(), 403) << "replayed request";
        publicados.push_back(posteado);
        EXPECT_TRUE(convergen()) << "replayed request";
    }

    // A terminal holding another key neither joins nor injects.
    auto& intruso = nueva(QByteArray("otra-llave-otra-llave-otra-llave"));
    // Registered before the next convergence check, which would otherwise demand that this
    // terminal hold the events too.
    ajenos.insert(&intruso);
    intruso.servicio->activateOfflineMode();
    // It cannot join the others, so it becomes the hub of a network of its own. From here on
    // hubs() counts two, so unSoloHubConClientes no longer applies.
    ASSERT_TRUE(waitUntil([&] { return intruso.servicio->isHub(); }, std::chrono::seconds(5)));
    const auto forjado = intruso.servicio->publish(QStringLiteral("vx"), venta("vx"), LanSyncEventType::orderPaid);
    // A genuine event published while the intruder is up shows that the others still relay, and
    // gives the intruder something it must not receive.
    publicar(*superviviente);
    EXPECT_TRUE(convergen());
    QThread::msleep(300);
    for (const auto& t : terminales) {
        if (t->servicio && t.get() != &intruso) {
            EXPECT_EQ(t->veces(forjado->eventId), 0) << "forged event applied";
            EXPECT_EQ(t->servicio->role() == LanSyncRole::client || t->servicio->isHub(), true);
        }
    }
    EXPECT_EQ(intruso.total(), 0u) << "the intruder read orders";
}

TEST_F(LanSyncServiceTest, TheFixtureRefusesAddressesOutsideLoopback) {
    for (const char* fuera : {"255.255.255.255", "192.168.1.255", "10.255.255.255"}) {
        LanNetworkConfig c = config;
        c.broadcastAddress = QHostAddress(QString::fromLatin1(fuera));
        // The inner parentheses keep the commas between the braces from being read as separators
        // of macro arguments.
        EXPECT_THROW((Terminal{c, kSecreto, kNegocio}), std::logic_error) << fuera;
    }
    LanNetworkConfig c = config;
    // Binding to all interfaces has to be refused as well, since it would reach beyond loopback
    // even with a loopback broadcast address.
    c.bindAddress = QHostAddress(QHostAddress::AnyIPv4);
    EXPECT_THROW((Terminal{c, kSecreto, kNegocio}), std::logic_error);
}

TEST_F(LanSyncServiceTest, RogueAnnouncementsAreIgnored) {
    // A rogue answers every discovery with the best rank it can claim, without the key.
    QUdpSocket rogue;
    // The port is shared so that the terminals can bind it too. The socket is in place before the
    // first one starts, so it can answer from the first discovery on.
    ASSERT_TRUE(rogue.bind(QHostAddress(QHostAddress::AnyIPv4), config.discoveryPort,
                           QUdpSocket::ShareAddress | QUdpSocket::ReuseAddressHint));
    QObject::connect(&rogue, &QUdpSocket::readyRead, [&] {
        // One readyRead signal can stand for several datagrams, so the loop empties the queue.
        while (rogue.hasPendingDatagrams()) {
            QHostAddress origen;
            quint16 puerto = 0;
            QByteArray d(static_cast<qsizetype>(rogue.pendingDatagramSize()), Qt::Uninitialized);
            rogue.readDatagram(d.data(), d.size(), &origen, &puerto);
            // The two claims test different defences. Priority 1000 is out of the accepted range,
            // while 100 is a normal value and relies on an id that sorts low to win a tie.
            for (const auto& [id, prioridad] : {std::pair{"000-rogue", 1000}, std::pair{"000-rogue-b", 100}}) {
                LanSyncHubInfo falso;
                falso.deviceId = QString::fromLatin1(id);
                falso.idNegocio = kNegocio;
                falso.hostIp = QStringLiteral("127.0.0.1");
                falso.hostPort = 9; // nothing listens there
                falso.priority = prioridad;
                rogue.writeDatagram(lan_codec::respuestaDescubrimiento(falso), origen, puerto);
            }
        }
    });
    for (int i = 0; i < 2; ++i) {
        nueva().servicio->activateOfflineMode();
        ASSERT_TRUE(waitUntil([&] { return terminales.back()->servicio->isActive(); }, std::chrono::seconds(8)));
    }
    ASSERT_TRUE(waitUntil([&] { return unSoloHubConClientes(2); }, std::chrono::seconds(8)));
    for (const auto& t : terminales) {
        // Both terminals are checked, since a client could follow the false hub even while the
        // other became a real one.
        EXPECT_FALSE(t->servicio->currentHub()->deviceId.startsWith(QStringLiteral("000-rogue")));
    }
}

TEST_F(LanSyncServiceTest, GoingOnlineHandsTheOfficialFoliosToClients) {
    for (int i = 0; i < 2; ++i) {
        nueva().servicio->activateOfflineMode();
        ASSERT_TRUE(waitUntil([&] { return terminales.back()->servicio->isActive(); }, std::chrono::seconds(5)));
    }
    ASSERT_TRUE(waitUntil([&] { return unSoloHubConClientes(2); }, std::chrono::seconds(5)));
    // Start order does not guarantee who is hub, so the roles are read, and the next line picks
    // the other terminal by comparing addresses.
    auto& hub = terminales[0]->servicio->isHub() ? *terminales[0] : *terminales[1];
    auto& cliente = &hub == terminales[0].get() ? *terminales[1] : *terminales[0];
    // The map goes from sale id to official folio. The client sees it as one syncCompleted event
    // whose payload holds folios.v1 = A-100.
    hub.servicio->deactivateToOnlineMode({{QStringLiteral("v1"), QStringLiteral("A-100")}});
    ASSERT_TRUE(waitUntil([&] { return cliente.total() == 1; }, std::chrono::seconds(5)));
    {
        // The list is filled from the terminal's own thread, so it is read under the terminal's
        // lock. The braces release that lock before the waits below.
        const std::lock_guard b(cliente.mutex);
        EXPECT_EQ(cliente.recibidos[0].type, LanSyncEventType::syncCompleted);
        EXPECT_EQ(cliente.recibidos[0].payload["folios"]["v1"], "A-100");
    }
    EXPECT_TRUE(waitUntil([&] { return hub.servicio->role() == LanSyncRole::dormant; }, std::chrono::seconds(5)));
    // The client is switched off by its own call, with no folios to hand on.
    cliente.servicio->deactivateToOnlineMode({});
    EXPECT_TRUE(waitUntil([&] { return !cliente.servicio->isActive(); }, std::chrono::seconds(5)));
    // A terminal out of LAN mode publishes nothing and returns an empty result.
    EXPECT_FALSE(cliente.servicio->publish(QStringLiteral("v"), venta("v"), LanSyncEventType::orderUpsert));
}

// A provider may let go of its subscriptions after the service went (the program's teardown does, in the order
// its holders go): each ends without touching the service, whose lock is freed memory by then.
TEST_F(LanSyncServiceTest, SubscriptionsThatOutliveTheServiceEndWithoutTouchingIt) {
    // Declared outside the inner block so that both are still alive when the service is destroyed
    // at its end.
    core::Subscription eventos;
    core::Subscription tickets;
    {
        // The service is never activated; subscribing works without it.
        LanSyncService servicio(config);
        eventos = servicio.events([](const LanSyncEvent&) {});
        tickets = servicio.kdsTicketsStream([](const QList<domain::TicketKds>&) {});
        ASSERT_TRUE(eventos.isActive());
        ASSERT_TRUE(tickets.isActive());
    }
    // Iterates over pointers, so reset acts on the two subscriptions themselves and not on copies.
    for (core::Subscription* suscripcion : {&eventos, &tickets}) {
        suscripcion->reset();
        EXPECT_FALSE(suscripcion->isActive());
    }
}

} // namespace
} // namespace korvel::data
