// The local-network print bridge: its pure rules (LAN address, names, targets, subnet), and two bridges of
// one business on loopback in one process: discovery with the signed challenge, the status table of the
// host (signed, unsigned, stale, replayed, other business), the job size cap and a job past its deadline.

#include "app/data/services/printing/lan_print_bridge_service.h"

#include "app/core/json/json_write.h"
#include "app/core/utils/traspaso.h"
#include "app/data/services/lan_sync/lan_hub_router.h"
#include "app/data/services/lan_sync/lan_sync_codec.h"
#include "app/data/services/printing/impresion_rechazada_exception.h"
#include "app/platform/http/curl_http_client.h"
#include "tests/support/event_wait.h"

#include <QPromise>
#include <QThreadPool>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace korvel::data {
namespace {

using core::json::Json;
using korvel::test::waitUntil;

// The business id and the 32-byte secret together give the signing key, so two bridges accept each
// other only when both agree. The tests change one at a time to get a refusal.
const QString kNegocio = QStringLiteral("negocio-puente");
const QByteArray kSecreto = QByteArray(32, 'k');

// ---- pure rules ----

TEST(LanPrintBridgeRules, TheLanAddressIsTheBestRankedOfTheRealAdapters) {
    struct Caso {
        std::vector<LanInterfaz> interfaces;
        std::optional<QString> esperada;
    };
    const std::vector<Caso> casos{
        {{{"Ethernet", {"10.0.0.5"}}, {"Wi-Fi", {"192.168.1.20"}}}, QStringLiteral("192.168.1.20")},
        {{{"Ethernet", {"100.64.0.2"}}, {"Wi-Fi", {"172.20.1.1"}}}, QStringLiteral("172.20.1.1")},
        {{{"Ethernet", {"172.32.0.1"}}, {"Wi-Fi", {"8.8.8.8"}}}, QStringLiteral("172.32.0.1")},
        {{{"vEthernet (WSL)", {"192.168.50.1"}}, {"Local Area Connection", {"192.168.0.9"}}, {"Wi-Fi", {"10.1.1.1"}}},
         QStringLiteral("10.1.1.1")},
        {{{"Wi-Fi", {"127.0.0.1", "169.254.3.3"}}}, std::nullopt},
        {{{"docker0", {"172.17.0.1"}}, {"tailscale0", {"100.100.1.1"}}}, std::nullopt},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(lan_print::resolveLocalLanIp(c.interfaces), c.esperada);
    }
    EXPECT_EQ(lan_print::rangoDireccion(QStringLiteral("172.32.0.1")), 50);
}

TEST(LanPrintBridgeRules, DisplayNamesFromStationAndHostName) {
    // The host name is trimmed, and "localhost" in any case counts as no name; the system's label
    // then takes its place. The expected labels are those of a Linux build.
    EXPECT_EQ(lan_print::resolveDefaultDeviceName(QStringLiteral("Caja Principal"), QStringLiteral("Mostrador")),
              QStringLiteral("Caja Principal (Mostrador)"));
    EXPECT_EQ(lan_print::resolveDefaultDeviceName(std::nullopt, QStringLiteral(" Mostrador ")),
              QStringLiteral("Mostrador (PC Linux)"));
    EXPECT_EQ(lan_print::resolveDefaultDeviceName(QStringLiteral("Barra"), QStringLiteral("localhost")),
              QStringLiteral("Barra (PC Linux)"));
    EXPECT_EQ(lan_print::resolveDefaultDeviceName(std::nullopt, QStringLiteral("LOCALHOST")),
              QStringLiteral("PC Linux"));

    LanDiscoveredHost h;
    h.deviceName = QStringLiteral("Mostrador (PC Windows)");
    h.stationName = QStringLiteral("Caja 2");
    EXPECT_EQ(h.displayLabel(), QStringLiteral("Caja 2 (Mostrador (PC Windows))"));
    // Without a station the label starts with the device name and adds the host name after a dot,
    // so two equal devices can be told apart.
    h.stationName.reset();
    h.hostname = QStringLiteral("Oficina");
    EXPECT_EQ(h.displayLabel(), QStringLiteral("Mostrador (PC Windows) · Oficina"));
}

TEST(LanPrintBridgeRules, BroadcastTargetsAndSubnetCandidates) {
    const QStringList destinos = lan_print::resolveBroadcastTargets(
        {{"Wi-Fi", {"192.168.1.20", "192.168.1.21"}}, {"veth1", {"10.9.9.9"}}, {"Ethernet", {"10.0.0.5"}}});
    EXPECT_EQ(destinos, (QStringList{"255.255.255.255", "192.168.1.255", "10.0.0.255"}));

    // A /24 has 254 host addresses; leaving out the machine's own gives 253. Asking for port 9100
    // adds nothing because it is probed already. Port 9101 doubles the list to 506, and the
    // invalid ports 0 and 70000 are ignored.
    const auto una = lan_print::subnetCandidates(QStringLiteral("192.168.1.20"), 9100);
    EXPECT_EQ(una.size(), 253u);
    EXPECT_TRUE(std::none_of(una.begin(), una.end(), [](const LanEndpoint& e) { return e.ip == u"192.168.1.20"; }));
    EXPECT_EQ(lan_print::subnetCandidates(QStringLiteral("192.168.1.20"), 0).size(), 253u);
    EXPECT_EQ(lan_print::subnetCandidates(QStringLiteral("192.168.1.20"), 70000).size(), 253u);
    EXPECT_EQ(lan_print::subnetCandidates(QStringLiteral("192.168.1.20"), 9101).size(), 506u);
    // An address that cannot be read gives no candidates rather than an error.
    EXPECT_TRUE(lan_print::subnetCandidates(QStringLiteral("no-ip"), std::nullopt).empty());

    // A fake probe: nothing is sent; the batches never hold more than 48 at once.
    std::atomic<int> enCurso{0};
    // Both counters are atomic because the probe may run on several threads at once. enCurso
    // counts the probes now inside the function, and maximo keeps the highest value seen.
    std::atomic<int> maximo{0};
    const auto hits = lan_print::probeSubnet(lan_print::subnetCandidates(QStringLiteral("10.0.0.7"), 9101),
                                             [&](const LanEndpoint& e) {
                                                 const int ahora = ++enCurso;
                                                 maximo = std::max(maximo.load(), ahora);
                                                 --enCurso;
                                                 return e.ip == u"10.0.0.30" || (e.ip == u"10.0.0.4" && e.port == 9101);
                                             });
    // Results keep the order of the candidates, address first and then port: .4 answers on 9101
    // alone, .30 on both ports. The exact count is asserted first because the next lines index
    // into the list.
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0], (LanEndpoint{"10.0.0.4", 9101}));
    EXPECT_EQ(hits[1], (LanEndpoint{"10.0.0.30", 9100}));
    EXPECT_EQ(hits[2], (LanEndpoint{"10.0.0.30", 9101}));
    EXPECT_LE(maximo.load(), 48);
}

TEST(LanPrintBridgeRules, AHealthDocumentPointsItsPrintersAtTheHost) {
    // A document with gaps and wrong types: an empty host address, no port or device name, a
    // printer that is a plain string and a reachability value that is text. None of it may reject
    // the whole document.
    const Json doc = Json::parse(R"({"deviceId":"d1","idNegocio":"n","hostIp":"","printers":[
        {"id":"p1","name":"Barra","type":"usb","hostIp":"10.9.9.9"},"no es objeto"],
        "networkReachability":{"red1":true,"red2":"si"}})");
    const LanDiscoveredHost h = LanDiscoveredHost::fromHealthJson(doc, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(h.hostIp, QStringLiteral("127.0.0.9"));
    EXPECT_EQ(h.hostPort, 19100);
    EXPECT_EQ(h.deviceName, QStringLiteral("Equipo POS"));
    ASSERT_EQ(h.printers.size(), 1u);
    EXPECT_EQ(h.printers[0].deviceId, QStringLiteral("d1"));
    EXPECT_EQ(h.printers[0].hostIp, QStringLiteral("127.0.0.9"));
    // "red2" is dropped because its value is the text "si" and not a boolean.
    EXPECT_EQ(h.networkReachability, (QMap<QString, bool>{{"red1", true}}));
}

// ---- two bridges on loopback ----

LanNetworkConfig loopback(quint16 descubrimiento) {
    LanNetworkConfig c = LanNetworkConfig::loopback(descubrimiento);
    // Port 0 lets the system pick a free HTTP port for each bridge, so several can run in one
    // process. The real number is known only once the server runs, through activeHttpPort.
    c.printPort = 0;
    c.printDiscoveryPort = descubrimiento;
    // These checks make sure the tests stay on the loopback interface and send no broadcast to a
    // real network.
    EXPECT_TRUE(c.bindAddress.isLoopback());
    EXPECT_EQ(c.broadcastAddress.toString(), QStringLiteral("127.255.255.255"));
    return c;
}

// Binds to port 0 so the system picks a port, and reads its number. The socket closes on return,
// which frees the port for the bridges to bind.
quint16 puertoUdpLibre() {
    QUdpSocket s;
    EXPECT_TRUE(s.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0));
    return s.localPort();
}

domain::PrinterConfig usb(const QString& id, const QString& deviceId) {
    domain::PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Barra ") + id;
    p.type = domain::PrinterType::usb;
    p.address = QStringLiteral("POS-80");
    p.deviceId = deviceId;
    return p;
}

// An already finished future for a printer that answers at once. The promise has to be started
// before a result is added, and finished for waiters to go on; the future keeps the shared state
// after the promise is gone.
QFuture<PrintResult> listo(PrintResult r = {}) {
    QPromise<PrintResult> p;
    p.start();
    p.addResult(r);
    p.finish();
    return p.future();
}

// Runs real bridges against each other over HTTP and UDP on loopback, with printing replaced by a
// list. The bridges are locals of each test and capture this, so they are destroyed before the
// fixture's members.
class LanPrintBridgeTest : public ::testing::Test {
protected:
    std::shared_ptr<platform::HttpClient> http = std::make_shared<platform::CurlHttpClient>();
    // One discovery port for each test, shared by all its bridges, since they find each other only
    // on the same port.
    quint16 udp = puertoUdpLibre();
    // Printer id and bytes of each job printed, from whichever bridge printed it and in order of
    // arrival.
    std::vector<std::pair<QString, QByteArray>> impresos;
    std::optional<QPromise<PrintResult>> colgado; // a host printer that never answers

    // Creates a bridge with one USB printer named after its device, gives it the secret before
    // starting it, and waits up to two seconds for the server. Callers can then use activeHttpPort
    // at once.
    std::shared_ptr<LanPrintBridgeService> bridge(const QString& deviceId, const QByteArray& secreto,
                                                  const QString& negocio = kNegocio) {
        LanPrintBridgeService::Entradas e;
        e.idNegocio = negocio;
        e.deviceId = deviceId;
        e.readLocalPrinters = [deviceId] { return std::vector{usb(QStringLiteral("usb-") + deviceId, deviceId)}; };
        e.readNetworkReachability = [] { return QMap<QString, bool>{{QStringLiteral("red-1"), true}}; };
        e.readStationName = [] { return std::optional(QStringLiteral("Caja Principal")); };
        e.printLocally = [this](const QString& id, const QByteArray& bytes) {
            // While colgado holds a promise, a job gets its unfinished future and is not recorded
            // in impresos, just as with a printer that has accepted data and gone silent.
            if (colgado) {
                return colgado->future();
            }
            impresos.emplace_back(id, bytes);
            return listo();
        };
        auto b = LanPrintBridgeService::crear(std::move(e), loopback(udp), http);
        b->setSecreto(secreto);
        b->start();
        EXPECT_TRUE(waitUntil([&] { return b->isServerRunning(); }, 2000));
        return b;
    }

    // Runs a blocking call on a pool thread while the test thread waits in waitUntil, so it
    // doesn't block on the call itself and the bridges in this process can still answer.
    template <typename F>
    auto enHilo(F f) {
        auto futuro = core::enHilo(QThreadPool::globalInstance(), std::move(f));
        EXPECT_TRUE(waitUntil([&] { return futuro.isFinished(); }, 20000));
        // Needed even when the 20 seconds above ran out: the callables capture locals of the test
        // by reference, so returning before they end would leave them with dangling references.
        futuro.waitForFinished();
        core::recibirTraspaso();
        return futuro;
    }

    // Sends one raw request with exactly the headers given, so a test can leave out, age or repeat
    // a signature, which the bridge's own client would not do.
    platform::HttpResponse pedir(const LanPrintBridgeService& host, const QByteArray& metodo, const QByteArray& target,
                                 const QByteArray& cuerpo, const QHash<QByteArray, QByteArray>& cabeceras) {
        platform::HttpRequest r;
        r.method = metodo == "POST"  ? platform::HttpMethod::Post
                   : metodo == "PUT" ? platform::HttpMethod::Put
                                     : platform::HttpMethod::Get;
        r.url = QStringLiteral("http://127.0.0.1:%1").arg(host.activeHttpPort()).toStdString() + target.toStdString();
        for (const auto& [k, v] : cabeceras.asKeyValueRange()) {
            r.setHeader(k.toStdString(), v.toStdString());
        }
        // For other methods the body is left out even if one was passed.
        if (metodo == "POST") {
            r.body = cuerpo.toStdString();
        }
        r.timeout = std::chrono::seconds(10);
        return enHilo([this, r] { return http->send(r); }).result();
    }

    // Signs method, target, body and time with the key made from secret and business. The defaults
    // give a valid request; a test changes one argument to spoil it. The time default is evaluated
    // at each call, so it is always the current second.
    static QHash<QByteArray, QByteArray> firmadas(const QByteArray& metodo, const QByteArray& target,
                                                  const QByteArray& cuerpo,
                                                  qint64 ts = QDateTime::currentSecsSinceEpoch(),
                                                  const QString& negocio = kNegocio,
                                                  const QByteArray& secreto = kSecreto) {
        return lan_http::cabecerasFirmadas(lan_codec::clave(secreto, negocio), negocio, metodo, target, cuerpo, ts);
    }
};

TEST_F(LanPrintBridgeTest, DiscoveryRecordsOnlyAHostThatProvesTheKey) {
    auto host = bridge(QStringLiteral("host"), kSecreto);
    // Same business and same discovery port, but another secret: it hears the question and still
    // cannot give a valid proof.
    auto impostor = bridge(QStringLiteral("impostor"), QByteArray(32, 'x'));
    auto cliente = bridge(QStringLiteral("cliente"), kSecreto);
    // The run each bridge starts with finds the host; a run during it answers the registry at once.
    ASSERT_TRUE(waitUntil([&] { return cliente->discoveredHosts().size() == 1 && !cliente->isDiscovering(); }, 5000));
    // A run on top of an already filled registry. The host must not be listed twice, and neither
    // the impostor nor the client itself may appear.
    const auto hallados = enHilo([&] { return cliente->discoverHostsBlocking(900); }).result();
    ASSERT_EQ(hallados.size(), 1u);
    EXPECT_EQ(hallados[0].deviceId, QStringLiteral("host"));
    EXPECT_EQ(hallados[0].stationName, QStringLiteral("Caja Principal"));
    EXPECT_EQ(cliente->discoveredHosts().size(), 1u);
    ASSERT_EQ(cliente->remotePrinters().size(), 1u);
    EXPECT_EQ(cliente->remotePrinters()[0].id, QStringLiteral("usb-host"));
    // The host declares that it reaches "red-1", which makes it the bridge for a network printer
    // the client may not reach itself.
    EXPECT_EQ(cliente->findBridgeHostForNetworkPrinter(QStringLiteral("red-1"))->deviceId, QStringLiteral("host"));
    // With no address given, the printer's id is enough to find the host. The port must be the
    // HTTP port picked at start and not the discovery port.
    EXPECT_EQ(cliente->resolveHostEndpoint({}, QStringLiteral("usb-host")),
              (LanEndpoint{QStringLiteral("127.0.0.1"), host->activeHttpPort()}));
}

TEST_F(LanPrintBridgeTest, TheHostAnswersOnlySignedFreshRequestsOfItsBusiness) {
    auto host = bridge(QStringLiteral("host"), kSecreto);
    const QByteArray job = "\x1b@Hola\n";
    const QByteArray print = "/print/usb-host";
    const auto sinFirma = pedir(*host, "GET", "/health", {}, {});
    EXPECT_EQ(sinFirma.status, 403);
    EXPECT_NE(sinFirma.body.find("Solicitud no autorizada en este host LAN."), std::string::npos);
    // Naming the right business without a signature earns the same refusal as no headers at all.
    EXPECT_EQ(pedir(*host, "GET", "/health", {}, {{"x-korvel-negocio", kNegocio.toUtf8()}}).status, 403);
    EXPECT_EQ(pedir(*host, "GET", "/health", {}, firmadas("GET", "/health", {})).status, 200);

    struct Caso {
        const char* nombre;
        QHash<QByteArray, QByteArray> cabeceras;
        int status;
    };
    // Built once and sent twice. The first use gives 200 and the second, identical to the byte,
    // gives 403, so the row "firmada" has to come before "repetida".
    const auto repetida = firmadas("POST", print, job);
    const std::vector<Caso> casos{
        {"sin firma", {{"x-korvel-negocio", kNegocio.toUtf8()}}, 403},
        {"vieja", firmadas("POST", print, job, QDateTime::currentSecsSinceEpoch() - 120), 403},
        {"otro negocio", firmadas("POST", print, job, QDateTime::currentSecsSinceEpoch(), QStringLiteral("otro")), 403},
        {"otro secreto", firmadas("POST", print, job, QDateTime::currentSecsSinceEpoch(), kNegocio, "otro"), 403},
        {"firmada", repetida, 200},
        {"repetida", repetida, 403},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(pedir(*host, "POST", print, job, c.cabeceras).status, c.status) << c.nombre;
    }
    // Of the six requests above one printed, with its bytes unchanged: a refused job never reaches
    // the printer.
    ASSERT_EQ(impresos.size(), 1u);
    EXPECT_EQ(impresos[0].second, job);

    // From here on the signatures are valid, so the codes tell about the job itself: 400 for an
    // empty body or for a printer id that decodes to a space, 503 for a printer this host does not
    // have.
    const auto vacia = pedir(*host, "POST", print, {}, firmadas("POST", print, {}));
    EXPECT_EQ(vacia.status, 400);
    EXPECT_NE(vacia.body.find("El trabajo de impresión llegó vacío."), std::string::npos);
    EXPECT_EQ(pedir(*host, "POST", "/print/%20", job, firmadas("POST", "/print/%20", job)).status, 400);
    const auto ajena = pedir(*host, "POST", "/print/de-otro", job, firmadas("POST", "/print/de-otro", job));
    EXPECT_EQ(ajena.status, 503);
    // hostOffline is false because the host did answer; the sender can tell a missing printer from
    // a machine that is switched off.
    EXPECT_EQ(Json::parse(ajena.body), Json::parse(R"({"ok":false,"error":"La impresora no está en este equipo.",
                                                       "hostOffline":false})"));
    // An unsupported method gets 404 without any signature, so the route is decided before the
    // signature is checked.
    EXPECT_EQ(pedir(*host, "PUT", "/health", {}, {}).status, 404);
    EXPECT_EQ(impresos.size(), 1u);
}

TEST_F(LanPrintBridgeTest, AJobOfTwoMebibytesPassesAndOneByteMoreIsRefusedUnread) {
    auto host = bridge(QStringLiteral("host"), kSecreto);
    // For a printer the host does not offer, so the answer tells the body passed the cap without printing it.
    const QByteArray target = "/print/de-otro";
    // Exactly at the limit the job gets through to the printer lookup, and the 503 for an unknown
    // printer proves it.
    const QByteArray justo(lan_print::kMaxTrabajo, 'a');
    EXPECT_EQ(pedir(*host, "POST", target, justo, firmadas("POST", target, justo)).status, 503);
    const QByteArray demasiado(lan_print::kMaxTrabajo + 1, 'a');
    // Signed correctly over the full body, so the size is the sole ground for the refusal.
    const auto r = pedir(*host, "POST", target, demasiado, firmadas("POST", target, demasiado));
    EXPECT_EQ(r.status, 413);
    EXPECT_NE(r.body.find("El payload excede el límite máximo permitido."), std::string::npos);
}

TEST_F(LanPrintBridgeTest, AJobSentToAKnownHostPrintsThereAndAnAbsentHostIsReported) {
    auto host = bridge(QStringLiteral("host"), kSecreto);
    auto cliente = bridge(QStringLiteral("cliente"), kSecreto);
    const QByteArray job(40 * 1024, 'x');
    // The exception is caught inside the callable and returned as text, so a failure shows its
    // message in the comparison below. An empty text means the job was sent.
    auto envio = enHilo([&]() -> QString {
        try {
            // No address and no port are given: the host has to be found from the printer id and
            // the device id.
            cliente->sendToLanHost(job, {}, std::nullopt, QStringLiteral("Caja"), QStringLiteral("usb-host"),
                                   QStringLiteral("host"), QDeadlineTimer(15000));
        } catch (const core::KorvelException& e) {
            return e.message();
        }
        return {};
    });
    EXPECT_EQ(envio.result(), QString());
    ASSERT_EQ(impresos.size(), 1u);
    EXPECT_EQ(impresos[0].first, QStringLiteral("usb-host"));
    // The 40 KiB job must arrive whole and unchanged, well beyond what a single network packet
    // carries.
    EXPECT_EQ(impresos[0].second, job);

    const auto ausente = enHilo([&]() -> QString {
        try {
            cliente->sendToLanHost(job, {}, std::nullopt, QStringLiteral("Cocina"), QStringLiteral("usb-nadie"),
                                   QStringLiteral("nadie"), QDeadlineTimer(3000));
        } catch (const ImpresionRechazadaException& e) {
            // The text is returned only if the error says the host is offline; another kind of
            // rejection gives an empty text and fails the comparison. The message names the label
            // passed in, "Cocina", and not the ids.
            return e.hostOffline() ? e.error() : QString();
        }
        return {};
    });
    EXPECT_EQ(ausente.result(), QStringLiteral("No se encontró el equipo \"Cocina\" en la red Wi-Fi local. Verifica "
                                               "que esté encendido y en la misma red."));
}

TEST_F(LanPrintBridgeTest, AJobPastItsDeadlineAfterItLeftMayHavePrinted) {
    auto host = bridge(QStringLiteral("host"), kSecreto);
    auto cliente = bridge(QStringLiteral("cliente"), kSecreto);
    // Set before the job is sent, so the host takes the job and then leaves it waiting on a future
    // nobody finishes.
    colgado.emplace();
    colgado->start();
    QElapsedTimer reloj;
    reloj.start();
    // Each way out has its own number: 1 for a connection error that may have printed, 2 for one
    // that did not, 3 for any other exception, 0 for no error. The specific catch must come first,
    // or the general one would take its case.
    const auto resultado = enHilo([&]() -> int {
        try {
            // The endpoint is given outright, so the job does reach the host before the 1.5
            // seconds are over. The doubt about printing exists only after it has left.
            cliente->sendToLanHost("ticket", QStringLiteral("127.0.0.1"), host->activeHttpPort(),
                                   QStringLiteral("Caja"), QStringLiteral("usb-host"), QStringLiteral("host"),
                                   QDeadlineTimer(1500));
        } catch (const PrinterConnectionError& e) {
            return e.mayHavePrinted() ? 1 : 2;
        } catch (const std::exception&) {
            return 3;
        }
        return 0;
    });
    EXPECT_EQ(resultado.result(), 1);
    // Leaves room above the 1.5 second deadline but is short enough to show that the deadline
    // ended the wait.
    EXPECT_LT(reloj.elapsed(), 6000);
    // Finishes the host's pending job before the bridges are destroyed, so none of them is left
    // holding a future without an answer.
    colgado->addResult(PrintResult{});
    colgado->finish();
}

} // namespace
} // namespace korvel::data
