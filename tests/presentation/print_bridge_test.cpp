// Lending a printer between terminals: two printers state holders of one business on loopback, each with its
// print bridge. A job (and a test page) for the other terminal's USB printer travels signed through its
// bridge and reaches a virtual printer; the test page itself, decoded.

#include "app/data/services/print_server_service.h"
#include "app/data/services/printing/lan_print_bridge_service.h"
#include "app/data/services/printing/printer_transport_driver.h"
#include "app/platform/escpos/decoder.h"
#include "app/platform/http/curl_http_client.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/printers_provider.h"

#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"
#include "tests/support/virtual_printer_thread.h"

#include <QTemporaryDir>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <memory>

namespace korvel::ui {
namespace {

using core::json::Json;
using domain::PrinterConfig;
using korvel::test::waitUntil;

// Both terminals bind to this one id, which also keys the stored printer list and the LAN secret,
// so the records written before start-up belong to the business that gets bound later.
const QString kNegocio = QStringLiteral("negocio-lan");

// The USB connection of the lending terminal: its printer is a virtual printer on loopback.
class PuertoUsbVirtual : public platform::PrinterPort {
public:
    explicit PuertoUsbVirtual(quint16 puerto) : _puerto(puerto) {}
    bool connect(const QString&) override { return true; }
    // The connection opens and closes inside this call, on the port given at construction.
    // connect() accepts whatever address it is handed, so the "POS-80" of the test record needs no
    // such device on the machine.
    bool send(const QByteArray& bytes) override {
        data::PrinterTransportDriver::sendToNetworkPrinter(QStringLiteral("127.0.0.1"), _puerto, bytes);
        return true;
    }
    void disconnect() override {}

private:
    quint16 _puerto;
};

// An empty list keeps the test independent of the printers installed on the machine that runs it.
class SinImpresoras : public platform::InstalledPrinters {
public:
    QStringList names() const override { return {}; }
};

// Answers with a default outcome and starts no process, so nothing here can reach the operating
// system's print commands.
class SinProcesos : public platform::ProcessRunner {
public:
    platform::ProcessOutcome run(const QString&, const QStringList&, int) override { return {}; }
};

// The device id decides who owns the printer. The same record is built twice in the bridge test:
// once in the preferences of dev-cocina, where it is local, and once as the target handed to
// dev-caja, where the differing id makes it remote.
PrinterConfig usbDe(const QString& deviceId) {
    PrinterConfig p;
    p.id = QStringLiteral("usb-barra");
    p.name = QStringLiteral("Barra Ñandú");
    p.type = domain::PrinterType::usb;
    p.address = QStringLiteral("POS-80");
    p.role = domain::PrinterRole::cocina;
    p.deviceId = deviceId;
    return p;
}

// Member order matters at destruction: the two terminals are declared last and go first, while the
// virtual printer and the directory with their preference files still exist.
class PrintBridgeTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    test::VirtualPrinterThread impresora{0, true};
    // Binding to port 0 makes the system choose a free UDP port. The socket closes when the lambda
    // returns, which frees the number for the terminals, and both of them must use that same
    // number to find each other.
    quint16 udp = [] {
        QUdpSocket s;
        s.bind(QHostAddress(QStringLiteral("127.0.0.1")), 0);
        return s.localPort();
    }();

    // Builds one terminal and returns once its bridge is listening. The preferences file is named
    // after the device id, so dev-caja.ini and dev-cocina.ini keep separate identities and printer
    // lists. With prestaUsb false no printer is stored, and the terminal has nothing to lend.
    std::shared_ptr<PrintersProvider> terminal(const QString& deviceId, bool prestaUsb) {
        auto prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(deviceId + QStringLiteral(".ini")));
        // Written before the provider is built, so that it takes this id instead of making a
        // random one; the printer records refer to the id by its literal text.
        prefs->setString(QStringLiteral("korvel_device_id"), deviceId);
        if (prestaUsb) {
            prefs->setString(PrintersProvider::configsKey(kNegocio),
                             QString::fromStdString(Json::array({usbDe(deviceId).toJson()}).dump()));
        }
        PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        platform::PrinterPlatform plataforma;
        plataforma.usb = std::make_shared<PuertoUsbVirtual>(impresora.port());
        plataforma.bluetooth = plataforma.usb;
        plataforma.installed = std::make_shared<SinImpresoras>();
        plataforma.process = std::make_shared<SinProcesos>();
        deps.transport = std::make_shared<data::PrinterTransportDriver>(plataforma);
        deps.http = std::make_shared<platform::CurlHttpClient>();
        deps.lan = data::LanNetworkConfig::loopback(udp);
        deps.lan.printPort = 0; // a second bridge on this machine takes another loopback port
        // Unlike the print port, which must differ between two bridges on one machine, the
        // discovery port has to be the same number on both sides.
        deps.lan.printDiscoveryPort = udp;
        EXPECT_TRUE(deps.lan.bindAddress.isLoopback() && deps.lan.broadcastAddress.toString() == u"127.255.255.255");
        deps.cola.retryInitialMs = 60000; // a failure waits; nothing retries behind the test's back
        auto provider = std::make_shared<PrintersProvider>(std::move(deps));
        provider->vincularNegocio(kNegocio);
        // Both terminals get the same 32 bytes, since a job signed by one has to be accepted by
        // the other. The secret is filed under the business bound on the line before.
        provider->setSecretoLan(kNegocio, QByteArray(32, 's'));
        EXPECT_TRUE(waitUntil([&] { return provider->isLanServerRunning(); }, 3000));
        return provider;
    }

    // Lets queued work finish while the printer and the directory are still there. The null check
    // matters because the absent-terminal test creates no cocina.
    void TearDown() override {
        for (const auto& p : {&caja, &cocina}) {
            if (*p) {
                (*p)->pendientes()->esperarTodo();
            }
        }
    }

    std::shared_ptr<PrintersProvider> caja;
    std::shared_ptr<PrintersProvider> cocina;
};

TEST_F(PrintBridgeTest, ATestPageAndAJobForAnotherTerminalsPrinterReachItsVirtualPrinter) {
    ASSERT_TRUE(impresora.listening());
    // The lender starts first, and terminal() waits for its bridge, so it is already listening
    // when the caja looks for it.
    cocina = terminal(QStringLiteral("dev-cocina"), true);
    caja = terminal(QStringLiteral("dev-caja"), false);
    const PrinterConfig remota = usbDe(QStringLiteral("dev-cocina"));
    // Both terminals' USB ports lead to the same virtual printer, so paper coming out would not
    // tell which way the job went. This check establishes that the caja treats the printer as
    // somebody else's.
    ASSERT_TRUE(caja->isPrinterRemote(remota));

    auto prueba = caja->sendTestPrint(remota);
    ASSERT_TRUE(waitUntil([&] { return prueba.isFinished(); }, 20000));
    EXPECT_TRUE(prueba.result().impreso()) << prueba.result().motivo.toStdString();
    // The printer counts jobs on its own, apart from the future, so the count is awaited before
    // streams()[0] is read.
    ASSERT_TRUE(waitUntil([&] { return impresora.jobs.load() == 1; }, 5000));
    const QStringList lineas =
        platform::escpos::Decoder(platform::escpos::PaperSize::mm80).decode(impresora.streams()[0]).textLines();
    EXPECT_TRUE(lineas.contains(QStringLiteral("PRUEBA DE CONEXION")));
    // Printed text is folded to plain letters: the stored name "Barra Ñandú" comes out as "Barra
    // Nandu".
    EXPECT_TRUE(lineas.contains(QStringLiteral("Impresora: Barra Nandu")));

    // A kept job: the caja's queue hands it to the bridge; the cocina's own queue prints it.
    const QByteArray comanda = QByteArray("\x1b@COMANDA 12\n", 13);
    // The explicit length of 13 counts ESC, @, the seven letters of COMANDA, a space, two digits
    // and the line feed. Raw bytes must arrive unchanged, as the comparison below requires.
    auto job = caja->sendBytes(remota, comanda);
    ASSERT_TRUE(waitUntil([&] { return job.isFinished(); }, 20000));
    EXPECT_TRUE(job.result().impreso()) << job.result().motivo.toStdString();
    ASSERT_TRUE(waitUntil([&] { return impresora.jobs.load() == 2; }, 5000));
    EXPECT_EQ(impresora.streams()[1], comanda);
    EXPECT_TRUE(caja->isPrinterOnline(remota));
    // Exactly one host: the lender is listed once, even after two jobs, and the caja does not list
    // itself.
    EXPECT_EQ(caja->discoveredLanHosts().size(), 1u);
}

// No terminal with the id dev-apagada is started. The request still finishes, as pending and with
// a reason, rather than hanging or being rejected. The 60 s retry delay is longer than the 20 s
// wait, so the result seen is that of the first attempt.
TEST_F(PrintBridgeTest, AJobForAnAbsentTerminalStaysPending) {
    caja = terminal(QStringLiteral("dev-caja"), false);
    auto job = caja->sendBytes(usbDe(QStringLiteral("dev-apagada")), "ticket");
    ASSERT_TRUE(waitUntil([&] { return job.isFinished(); }, 20000));
    EXPECT_EQ(job.result().estado, data::PrintResult::Estado::pendiente);
    EXPECT_TRUE(job.result().motivo.startsWith(QStringLiteral("No se encontró el equipo")));
    EXPECT_EQ(impresora.jobs.load(), 0);
}

PrinterConfig impresoraDe(domain::PrinterRole rol, const QString& papel) {
    PrinterConfig p;
    p.name = QStringLiteral("Estación Ñandú");
    p.address = QStringLiteral("127.0.0.1");
    p.role = rol;
    p.paperWidth = papel;
    return p;
}

// Runs the page builder over a table and decodes the bytes back to text. The time is passed in, so
// the date line can be compared as a fixed string.
TEST(TestPage, CoverageWidthAndFolding) {
    const QDateTime ahora(QDate(2026, 3, 5), QTime(9, 7));
    // Expected texts are compared with whole printed lines, not searched for inside them, so a row
    // must give a line exactly as it comes out, folded and wrapped.
    struct Caso {
        domain::PrinterRole rol;
        QString papel;
        PruebaImpresion prueba;
        QStringList contiene;
        QStringList noContiene;
    };
    PruebaImpresion asignada;
    asignada.titulo = QStringLiteral("PRUEBA COMANDA COCINA");
    // Trimmed, put in capitals and folded, " josé " must print as "JOSE".
    asignada.empleadoNombre = QStringLiteral(" josé ");
    asignada.productosAsignados = {QStringLiteral("Café"), QStringLiteral("Piña")};
    // Categories missing from the catalogue are not counted in the heading: with none named and
    // two missing, the page shows "(0):" and then a line for the 2.
    asignada.categoriasHuerfanasCount = 2;
    PruebaImpresion sinAsignar;
    // No full menu and no products either: the page has to say that nothing is assigned, which
    // differs from the default request, where a kitchen printer covers the whole menu.
    sinAsignar.todoElMenu = false;
    const std::vector<Caso> casos{
        {domain::PrinterRole::cocina,
         "80mm",
         {},
         {"PRUEBA DE CONEXION", "COCINA GENERAL: Todos los productos", "Impresora: Estacion Nandu",
          "Fecha: 05/03/2026 09:07", "Direccion: 127.0.0.1:9100", "Rol: COCINA", "Tipo: NETWORK | Formato: 80MM"},
         {}},
        {domain::PrinterRole::cajero, "58mm", {}, {"PRUEBA DE CONEXION"}, {"COCINA GENERAL: Todos los productos"}},
        {domain::PrinterRole::cocina,
         "80mm",
         asignada,
         {"JOSE", "PRUEBA COMANDA COCINA", "PRODUCTOS QUE COCINA (2):", "* Cafe", "* Pina",
          "CATEGORIAS ASIGNADAS (0):", "* (2 categoria(s) no encontradas en catalogo"},
         {"COCINA GENERAL: Todos los productos"}},
        {domain::PrinterRole::mixta, "80mm", sinAsignar, {"FILTRO COCINA: Sin productos asignados"}, {}},
    };
    for (const Caso& c : casos) {
        const PrinterConfig p = impresoraDe(c.rol, c.papel);
        const auto paper = c.papel == u"58mm" ? platform::escpos::PaperSize::mm58 : platform::escpos::PaperSize::mm80;
        const auto doc =
            platform::escpos::Decoder(paper).decode(PrintersHardwareCoordinator::buildTestPage(p, c.prueba, ahora));
        const QStringList lineas = doc.textLines();
        for (const QString& texto : c.contiene) {
            EXPECT_TRUE(lineas.contains(texto)) << texto.toStdString() << " en " << lineas.join(u'|').toStdString();
        }
        for (const QString& texto : c.noContiene) {
            EXPECT_FALSE(lineas.contains(texto)) << texto.toStdString();
        }
        // The separator fills the paper: 32 characters on 58 mm, 48 on 80 mm.
        EXPECT_TRUE(lineas.contains(QString(c.papel == u"58mm" ? 32 : 48, u'-')));
        const QStringList transcripcion = doc.transcript();
        // An equality, so it checks both ways: 80 mm paper must be cut and 58 mm paper must not.
        EXPECT_EQ(transcripcion.contains(QStringLiteral("[CORTE]")), c.papel == u"80mm");
    }
    EXPECT_EQ(PrintersHardwareCoordinator::normalizeText(QStringLiteral("Estación Ñandú")),
              QStringLiteral("Estacion Nandu"));
}

// Five records give two probes. The first two share an endpoint once the trailing space is
// trimmed, the third has its own, and the inactive printer and the one with port 0 are skipped.
TEST(ProbeNetworkPrinters, OneProbePerEndpointWrittenTogether) {
    QTemporaryDir dir;
    PrintersProvider::Dependencias deps;
    deps.preferences = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("p.ini")));
    PrintersProvider provider(std::move(deps));
    // Atomic because the probe may run outside the test's thread.
    std::atomic<int> sondeos{0};
    provider.hardware()->setNetworkProbe([&](const QString& address, int port, int timeoutMs) {
        ++sondeos;
        EXPECT_EQ(timeoutMs, 900);
        return address == u"127.0.0.5" && port == 9100;
    });
    int avisos = 0;
    QObject::connect(&provider, &PrintersProvider::changed, [&] { ++avisos; });
    PrinterConfig a = impresoraDe(domain::PrinterRole::cajero, "80mm");
    a.address = QStringLiteral("127.0.0.5");
    PrinterConfig b = a;
    b.address = QStringLiteral("127.0.0.5 ");
    PrinterConfig c = a;
    c.address = QStringLiteral("127.0.0.6");
    PrinterConfig inactiva = a;
    inactiva.address = QStringLiteral("127.0.0.7");
    inactiva.activa = false;
    PrinterConfig sinPuerto = a;
    sinPuerto.address = QStringLiteral("127.0.0.8");
    sinPuerto.port = 0;
    auto f = provider.hardware()->probeNetworkPrinters({a, b, c, inactiva, sinPuerto});
    ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }, 5000));
    EXPECT_EQ(sondeos.load(), 2);
    // One notice for the whole round, not one per printer, so listeners refresh once.
    EXPECT_EQ(avisos, 1);
    EXPECT_EQ(provider.hardware()->getNetworkPrinterStatus(b), true);
    EXPECT_EQ(provider.hardware()->getNetworkPrinterStatus(c), false);
    // A printer that was not probed has no status at all, which callers must keep apart from
    // false, the answer for an endpoint that failed.
    EXPECT_EQ(provider.hardware()->getNetworkPrinterStatus(inactiva), std::nullopt);
}

} // namespace
} // namespace korvel::ui
