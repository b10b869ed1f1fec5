// A 40 KB job for another terminal's printer, bridged on loopback (client bridge, signed POST, host bridge,
// the host's transport to a count-only virtual printer on its own thread), against the same job written
// straight to that printer with the same confirmation. Each iteration does both, alternating which goes
// first; the time reported is the bridged one, with the direct time and the difference as counters (aim: the
// bridge adds under 20 ms).

#include "app/data/services/printing/lan_print_bridge_service.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/platform/http/curl_http_client.h"

#include "tests/support/virtual_printer_thread.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QUdpSocket>
#include <QtConcurrent/QtConcurrentRun>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

namespace {

using namespace korvel;

const QString kNegocio = QStringLiteral("negocio-bench");

data::LanNetworkConfig loopback(quint16 udp) {
    data::LanNetworkConfig c = data::LanNetworkConfig::loopback(udp);
    c.printPort = 0;
    c.printDiscoveryPort = udp;
    return c;
}

template <typename F>
double medirMs(F trabajo) {
    QElapsedTimer reloj;
    reloj.start();
    auto futuro = QtConcurrent::run(std::move(trabajo));
    QFutureWatcher<void> vigia;
    QEventLoop loop;
    QObject::connect(&vigia, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    vigia.setFuture(futuro);
    if (!futuro.isFinished()) {
        loop.exec();
    }
    futuro.waitForFinished();
    return static_cast<double>(reloj.nsecsElapsed()) / 1e6;
}

void BM_PrintBridge40K(benchmark::State& state) {
    test::VirtualPrinterThread impresora(0, true);
    quint16 udp = 0;
    {
        QUdpSocket s;
        s.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        udp = s.localPort();
    }
    const QByteArray job(40 * 1024, 'x');
    const quint16 puerto = impresora.port();
    auto http = std::make_shared<platform::CurlHttpClient>();
    const QByteArray secreto(32, 's');

    domain::PrinterConfig usb;
    usb.id = QStringLiteral("usb-host");
    usb.type = domain::PrinterType::usb;
    usb.deviceId = QStringLiteral("host");
    data::LanPrintBridgeService::Entradas host;
    host.idNegocio = kNegocio;
    host.deviceId = QStringLiteral("host");
    host.readLocalPrinters = [usb] { return std::vector{usb}; };
    host.printLocally = [puerto](const QString&, const QByteArray& bytes) {
        return QtConcurrent::run([puerto, bytes] {
            data::PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("127.0.0.1"), puerto, bytes);
            return data::PrintResult{};
        });
    };
    auto hostBridge = data::LanPrintBridgeService::crear(host, loopback(udp), http);
    hostBridge->setSecreto(secreto);
    hostBridge->start();
    data::LanPrintBridgeService::Entradas cliente;
    cliente.idNegocio = kNegocio;
    cliente.deviceId = QStringLiteral("cliente");
    auto clienteBridge = data::LanPrintBridgeService::crear(cliente, loopback(udp), http);
    clienteBridge->setSecreto(secreto);
    clienteBridge->start();
    const QString ip = QStringLiteral("127.0.0.1");
    const int puertoHost = hostBridge->activeHttpPort();

    const auto directo = [&] {
        return medirMs([&] { data::PrinterTransportDriver::sendToNetworkPrinter(ip, puerto, job); });
    };
    const auto puenteado = [&] {
        return medirMs([&] {
            clienteBridge->sendToLanHost(job, ip, puertoHost, QStringLiteral("Host"), usb.id, {},
                                         QDeadlineTimer(15000));
        });
    };
    puenteado(); // the first connection and the client's handles
    std::vector<double> directos;
    std::vector<double> diferencias;
    bool alternar = false;
    for (auto _ : state) {
        double d = 0;
        double p = 0;
        if (alternar) {
            p = puenteado();
            d = directo();
        } else {
            d = directo();
            p = puenteado();
        }
        alternar = !alternar;
        directos.push_back(d);
        diferencias.push_back(p - d);
        state.SetIterationTime(p / 1000.0);
    }
    const auto mediana = [](std::vector<double> v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    state.counters["directo_ms"] = mediana(directos);
    state.counters["sobre_directo_ms"] = mediana(diferencias);
    state.counters["impresos"] = impresora.jobs.load();
}

} // namespace

BENCHMARK(BM_PrintBridge40K)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(100);
