// The printers state holder, its realtime readers, the hardware coordinator's routes and records, and a
// print that waits while its printer is off and comes out once when it is back.

#include "app/data/datasources/local/isar_service.h"
#include "app/data/services/printing/print_job_queue.h"
#include "app/platform/escpos/generator.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/local_store/local_store.h"
#include "app/platform/preferences/settings_preferences.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"
#include "app/presentation/providers/printers_provider.h"
#include "app/presentation/widgets/impresiones_pendientes_chip.h"

#include "tests/presentation/shell_screenshot.h"
#include "tests/support/event_wait.h"
#include "tests/support/qstring_printer.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace korvel::ui {
namespace {

using core::json::Json;
using data::PrintResult;
using domain::PrinterConfig;
using domain::PrinterType;
using test::waitUntil;

// A record that works as it stands: the type, address and port have defaults, so a test spells out
// what it is about. The name comes from the id, which the expected messages rely on ("Impresora
// a").
PrinterConfig impresora(const QString& id, PrinterType type = PrinterType::network,
                        const QString& address = QStringLiteral("127.0.0.1"), int port = 9100) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.type = type;
    p.address = address;
    p.port = port;
    return p;
}

// Keeps order, repeats and empty ids as given, so tests can store lists that the provider has to
// clean up.
Json lista(const std::vector<PrinterConfig>& printers) {
    Json out = Json::array();
    for (const auto& p : printers) {
        out.push_back(p.toJson());
    }
    return out;
}

// Preferences and store live as long as the test, while providers are made and dropped inside it.
// A second provider therefore starts from what the first one saved, as after a restart.
class PrintersProviderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        prefs = std::make_shared<platform::SettingsPreferences>(dir.filePath(QStringLiteral("prefs.ini")));
        store = data::openLocalObjectStore(dir.filePath(QStringLiteral("default.sqlite")));
    }

    // Passing nullopt stands for a session without a business. The provider gets the store as a
    // raw pointer, so it must not outlive the fixture; as a local of the test body it does not.
    std::unique_ptr<PrintersProvider> provider(std::optional<QString> negocio = QStringLiteral("neg-1")) {
        PrintersProvider::Dependencias deps;
        deps.preferences = prefs;
        deps.negocioDeSesion = [negocio] { return negocio; };
        deps.marcarVentaImpresa = [this](const QString& id) {
            // Marks arrive from worker threads, hence the lock here and in the tests that read the
            // list.
            std::lock_guard lock(mutex);
            marcadasBackend << id;
        };
        deps.store = store.get();
        deps.cola.spacingMs = 0;
        // Short delays, 100 ms growing to 300 ms at most, so a print that waits for its printer
        // comes out within the test's own wait.
        deps.cola.retryInitialMs = 100;
        deps.cola.retryMaxMs = 300;
        return std::make_unique<PrintersProvider>(std::move(deps));
    }
    void guardar(const QString& key, const Json& value) { prefs->setString(key, QString::fromStdString(value.dump())); }

    QTemporaryDir dir;
    std::shared_ptr<platform::SettingsPreferences> prefs;
    std::unique_ptr<platform::LocalStore> store;
    std::mutex mutex;
    QStringList marcadasBackend;
};

TEST_F(PrintersProviderTest, TheDeviceIdIsMadeOnceAndALegacyListMovesToTheBusiness) {
    // The old key belongs to no business; its one printer must turn up under neg-1 after the first
    // start.
    prefs->setString(QStringLiteral("korvel_printer_configs"), QString::fromStdString(lista({impresora("a")}).dump()));
    QString id;
    {
        // The inner scope destroys this provider, so the id compared further down has to come from
        // the preferences and not from memory.
        auto p = provider();
        id = p->deviceId();
        // A version 4 UUID, that is, a random one.
        EXPECT_EQ(QUuid::fromString(id).version(), QUuid::Random);
        EXPECT_EQ(p->networkPrinters().size(), 1u);
    }
    EXPECT_FALSE(prefs->contains(QStringLiteral("korvel_printer_configs")));
    EXPECT_EQ(provider()->deviceId(), id);
    // Without a business the legacy key still goes, copied nowhere.
    prefs->setString(QStringLiteral("korvel_printer_configs"), QStringLiteral("[]"));
    // The temporary provider is built and destroyed in this one statement; its construction alone
    // must remove the key.
    provider(std::nullopt);
    EXPECT_FALSE(prefs->contains(QStringLiteral("korvel_printer_configs")));
}

TEST_F(PrintersProviderTest, LoadsTheBusinessCopyFromThePreferences) {
    guardar(PrintersProvider::configsKey("neg-1"),
            lista({impresora("red"), impresora("usb1", PrinterType::usb), impresora("bt", PrinterType::bluetooth)}));
    // The stored id has spaces around it and must still match "caja-1". A kitchen pin is stored as
    // well, to show which of the two decides the role of the device.
    prefs->setString(PrintersProvider::localCajaKey("neg-1"), QStringLiteral(" caja-1 "));
    prefs->setString(PrintersProvider::localCocinaKey("neg-1"), QStringLiteral("cocina-1"));
    guardar(PrintersProvider::cajasKey("neg-1"), Json::array({{{"id", "caja-1"}, {"nombre", "Barra"}}}));
    // Damaged on purpose. Of three printers, the repeated g1 and the one with an empty id are
    // dropped, which leaves one. Of the switched-off ids, "otra" names no printer in the list and
    // null is no id, so g1 alone is written back.
    guardar(PrintersProvider::despachoKey("neg-1"),
            {{"modo_cocina_general", "true"},
             {"impresoras_cocina_general", lista({impresora("g1"), impresora("g1"), impresora("")})},
             {"impresoras_apagadas_cocina_general", Json::array({"g1", "otra", nullptr})}});
    prefs->setString(PrintersProvider::settingsKey("neg-1"), QStringLiteral("{dañado"));
    auto p = provider();
    EXPECT_EQ(p->networkPrinters().size(), 1u);
    // Local means attached to the device: the USB and the Bluetooth printer count, the network one
    // does not.
    EXPECT_EQ(p->localPrinters().size(), 2u);
    ASSERT_TRUE(p->localCaja());
    EXPECT_EQ(p->localCaja()->nombre, QStringLiteral("Barra"));
    EXPECT_FALSE(p->esModoKdsDispositivo());    // the cash pin wins
    EXPECT_TRUE(p->imprimirComandasPosLocal()); // missing reads true
    EXPECT_FALSE(p->modoCocinaGeneral());       // "true" as text is not true
    ASSERT_EQ(p->impresorasCocinaGeneral().size(), 1u);
    EXPECT_TRUE(p->impresorasActivasCocinaGeneralSucursal().empty()); // g1 switched off
    // The single-printer getter still returns g1 although it is switched off; the list of active
    // printers above is the one that leaves it out.
    EXPECT_EQ(p->impresoraCocinaGeneralSucursal()->id, QStringLiteral("g1"));
    EXPECT_EQ(p->buildDespachoCocinaMap()["impresoras_apagadas_cocina_general"], Json::array({"g1"}));
    EXPECT_TRUE(p->settings().showLogo); // unreadable settings: defaults
    // The snapshot must agree with the provider it was taken from, including the fact that
    // dispatch settings were loaded.
    const KitchenRoutingSnapshot snapshot = p->kitchenRoutingSnapshot();
    EXPECT_EQ(snapshot.printers.size(), p->printers().size());
    EXPECT_FALSE(snapshot.modoCocinaGeneral);
    EXPECT_TRUE(snapshot.despachoCocinaCargado);
    EXPECT_EQ(p->stationName(), QStringLiteral("Barra"));
}

// Four records share two ids. For x the catalogue wins over the copy inside the kitchen station.
// For u this device's own USB record wins over the catalogue, but takes the catalogue's place in
// the order.
TEST_F(PrintersProviderTest, AllPrintersTakeEachIdOnceWithTheRightRecord) {
    PrinterConfig catalogo = impresora("x");
    catalogo.name = QStringLiteral("Del catálogo");
    PrinterConfig estacion = impresora("x");
    estacion.name = QStringLiteral("De la estación");
    PrinterConfig usb = impresora("u", PrinterType::usb);
    PrinterConfig usbCatalogo = usb;
    usbCatalogo.name = QStringLiteral("USB en catálogo");
    usb.name = QStringLiteral("USB de este equipo");
    guardar(PrintersProvider::catalogoKey("neg-1"), lista({catalogo, usbCatalogo}));
    guardar(PrintersProvider::configsKey("neg-1"), lista({usb}));
    Json cocina = {{"id", "c1"}, {"nombre", "Parrilla"}, {"tiene_impresora", true}, {"impresoras", lista({estacion})}};
    guardar(PrintersProvider::cocinasKey("neg-1"), Json::array({cocina}));
    auto p = provider();
    const auto all = p->printers();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].name, QStringLiteral("Del catálogo"));
    EXPECT_EQ(all[1].name, QStringLiteral("USB de este equipo")); // at the catalogue's position
}

TEST_F(PrintersProviderTest, StationNameFallsBackStepByStep) {
    auto p = provider();
    // With no stations stored, the name is the fixed default.
    EXPECT_EQ(p->stationName(), QStringLiteral("Caja Principal"));
    guardar(PrintersProvider::cajasKey("neg-1"),
            Json::array({{{"id", "a"}, {"nombre", "Caja A"}}, {{"id", "b"}, {"nombre", "Caja B"}}}));
    // The stations were written after the provider was built; binding the same business again
    // makes it read them. Two candidates and no pin give no reason to choose either, so the
    // default stays.
    p->vincularNegocio(QStringLiteral("neg-1"), true);
    EXPECT_EQ(p->stationName(), QStringLiteral("Caja Principal")); // two active stations
    domain::Empleado operador;
    // The operator's filter names station b, which settles the choice between the two.
    operador.filtroKds = Json{{"id_caja", "b"}};
    p->setOperadorActivo([operador] { return operador; });
    EXPECT_EQ(p->stationName(), QStringLiteral("Caja B"));
}

TEST_F(PrintersProviderTest, PrintedMarksKeepTheLast500AndTestSalesNeverReachTheBackend) {
    auto p = provider();
    QSignalSpy changed(p.get(), &PrintersProvider::changed);
    // Marks v0 to v500, one more than the limit of 500, so the oldest, v0, falls out and v1
    // becomes the first.
    for (int i = 0; i < 501; ++i) {
        p->marcarTicketImpreso(QStringLiteral("v%1").arg(i));
    }
    const QStringList stored = prefs->getStringList(QStringLiteral("korvel_tickets_impresos_ids")).value();
    EXPECT_EQ(stored.size(), 500);
    EXPECT_EQ(stored.first(), QStringLiteral("v1"));
    // Taken after the loop, so the next check sees notices from the repeated mark alone.
    const int before = static_cast<int>(changed.count());
    p->marcarTicketImpreso(QStringLiteral("v3")); // again: no notice, the backend update goes again
    EXPECT_EQ(changed.count(), before);
    p->marcarTicketImpreso(QStringLiteral("test-1"));
    p->marcarTicketImpreso(QStringLiteral("sim-1"));
    // A simulated sale is still marked on this device; it is the backend that must not hear of it.
    EXPECT_TRUE(p->esVentaTicketImpreso(QStringLiteral("sim-1")));
    ASSERT_TRUE(waitUntil([&] {
        std::lock_guard lock(mutex);
        // 502 is the 501 sales of the loop plus the second v3. The two test sales add nothing.
        return marcadasBackend.size() == 502;
    }));
    // An update wrongly sent for a test sale could still be running when the count is reached, so
    // the pool is drained before its absence is checked. The lock comes afterwards because the
    // workers need it to finish.
    QThreadPool::globalInstance()->waitForDone();
    std::lock_guard lock(mutex);
    EXPECT_FALSE(marcadasBackend.contains(QStringLiteral("test-1")));
    EXPECT_FALSE(marcadasBackend.contains(QStringLiteral("sim-1")));
    EXPECT_EQ(marcadasBackend.count(QStringLiteral("v3")), 2);
}

// The marks outlive the session so that a sale already printed is still known as printed after the
// next sign-in. Printers and business id must both be gone.
TEST_F(PrintersProviderTest, SignOutEmptiesTheBusinessButKeepsTheMarks) {
    guardar(PrintersProvider::configsKey("neg-1"), lista({impresora("red")}));
    auto p = provider();
    p->marcarTicketImpreso(QStringLiteral("v1"));
    p->limpiarPorCierreSesion();
    EXPECT_TRUE(p->printers().empty());
    EXPECT_TRUE(p->esVentaTicketImpreso(QStringLiteral("v1")));
    EXPECT_FALSE(p->idNegocio());
}

TEST(PrintersRtdbReadersTest, CollectionsReadAsObjectsOrArraysAndSkipBadElements) {
    // The same two printers in both shapes a collection can take, each with one element that is no
    // printer: the number 7 in the object and a null in the array.
    const Json asObject = {{"a", impresora("a").toJson()}, {"b", 7}, {"u", impresora("u", PrinterType::usb).toJson()}};
    const Json asArray = Json::array({impresora("a").toJson(), nullptr, impresora("u", PrinterType::usb).toJson()});
    for (const Json& value : {asObject, asArray}) {
        EXPECT_EQ(PrintersRtdbSyncHelper::parsePrintersCollection(value).size(), 2u);
        // The second argument keeps network printers alone, so the USB one drops out and a
        // remains.
        const auto red = PrintersRtdbSyncHelper::parsePrintersCollection(value, true);
        ASSERT_EQ(red.size(), 1u);
        EXPECT_EQ(red[0].id, QStringLiteral("a"));
    }
    EXPECT_TRUE(PrintersRtdbSyncHelper::parsePrintersCollection("texto").empty());
    const Json cajas = Json::array({{{"id", "c1"}, {"nombre", "Uno"}}, "no", {{"id", "c2"}, {"impresoras", 5}}});
    // A lower bound on purpose: c1 must survive its bad neighbours, while the check leaves open
    // whether c2, whose printers are a number, is kept.
    EXPECT_GE(PrintersRtdbSyncHelper::parseEstacionesCaja(cajas).size(), 1u);
    // Numbers become text, null is skipped and a repeated value is kept once: a, 1, null, a reads
    // as a, 1. An object, as in the next check, gives its values and not its keys.
    EXPECT_EQ(PrintersRtdbSyncHelper::parseStringList(Json::array({"a", 1, nullptr, "a"})),
              QStringList({QStringLiteral("a"), QStringLiteral("1")}));
    EXPECT_EQ(PrintersRtdbSyncHelper::parseStringList(Json{{"k", "b"}}), QStringList({QStringLiteral("b")}));
    // With an empty list, the single printer given beside it is taken instead.
    const auto single = PrintersRtdbSyncHelper::parsePrintersList(Json::array(), impresora("solo").toJson());
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(single[0].id, QStringLiteral("solo"));
}

TEST(PrintersRtdbReadersTest, StationCopiesFollowTheCanonicalRecords) {
    PrinterConfig vieja = impresora("p1");
    PrinterConfig nueva = vieja;
    nueva.address = QStringLiteral("127.0.0.99");
    PrinterConfig soloRol = impresora("p2");
    soloRol.role = domain::PrinterRole::cocina;
    domain::EstacionCocina cocina;
    cocina.id = QStringLiteral("c1");
    cocina.tieneImpresora = true;
    cocina.impresoras = {vieja, soloRol};
    const auto cocinas = PrintersRtdbSyncHelper::reconciliarCocinas({}, {cocina}, {nueva, impresora("p2")});
    EXPECT_EQ(cocinas[0].impresoras[0].address, QStringLiteral("127.0.0.99"));
    EXPECT_EQ(cocinas[0].impresoras[1].role, domain::PrinterRole::cocina); // differs only in role: kept
    PrinterConfig renombrada = vieja;
    renombrada.name = QStringLiteral("Nueva");
    renombrada.role = domain::PrinterRole::cajero;
    // The new name comes over from the fresh record but its cajero role does not: the list ends up
    // with "Nueva" as a kitchen printer.
    const auto general = PrintersRtdbSyncHelper::reconciliarListaImpresoras({renombrada}, {vieja}, {});
    EXPECT_EQ(general[0].name, QStringLiteral("Nueva"));
    EXPECT_EQ(general[0].role, domain::PrinterRole::cocina);
}

TEST(PrintersRtdbReadersTest, ErrorTextsLeaveAddressesAndTokensOut) {
    // A typical network failure text, with host, path and a token in the query. All of that must
    // go, while the useful end of the sentence, "tras 6 s", stays.
    const std::runtime_error error("fallo en https://db.example/negocios/n.json?auth=eyJabc.def.ghi tras 6 s");
    const QString text = PrintersRtdbSyncHelper::errorSinDireccion(error);
    EXPECT_FALSE(text.contains(QStringLiteral("db.example")));
    EXPECT_FALSE(text.contains(QStringLiteral("eyJ")));
    EXPECT_TRUE(text.contains(QStringLiteral("tras 6 s")));
}

// The first two rows name the failed printers, joined by commas, and put those that did print in
// front. In the third, two rejection reasons take the place of the whole sentence, although a
// failed printer is listed too.
TEST(PrintFailureMessageTest, RejectionsReplaceTheConnectionDetail) {
    struct Row {
        QStringList fallidas, impresas, rechazos;
        QString texto;
    };
    const QString prefijo = QStringLiteral("No se pudo conectar a la(s) impresora(s)");
    const QList<Row> rows{
        {{QStringLiteral("Cocina (127.0.0.2)")},
         {},
         {},
         QStringLiteral(
             "No se pudo conectar a la(s) impresora(s): Cocina (127.0.0.2). Verifica que esté encendida y conectada.")},
        {{QStringLiteral("A (1)"), QStringLiteral("B (2)")},
         {QStringLiteral("Caja")},
         {},
         QStringLiteral("Impreso en Caja. No se pudo conectar a la(s) impresora(s): A (1), B (2). Verifica que esté "
                        "encendida y conectada.")},
        {{QStringLiteral("A (1)")}, {}, {QStringLiteral("R1"), QStringLiteral("R2")}, QStringLiteral("R1 · R2")},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(
            PrintersHardwareCoordinator::formatPrintFailureMessage(prefijo, row.fallidas, row.impresas, row.rechazos),
            row.texto);
    }
}

TEST_F(PrintersProviderTest, InactiveAndRemotePrintersAreRefusedWithoutAConnection) {
    auto p = provider();
    // The future is checked right after the call, with no waiting: a refusal is decided before a
    // connection is tried, so the address plays no part.
    PrinterConfig apagada = impresora("a", PrinterType::network, QStringLiteral("127.0.0.1"), 1);
    apagada.activa = false;
    auto refused = p->sendBytes(apagada, "x");
    ASSERT_TRUE(refused.isFinished());
    EXPECT_EQ(refused.result().estado, PrintResult::Estado::rechazado);
    EXPECT_EQ(refused.result().motivo,
              QStringLiteral("Impresión rechazada: la impresora \"Impresora a\" está desactivada."));
    EXPECT_FALSE(refused.result().hostOffline);
    PrinterConfig remota = impresora("r", PrinterType::usb, QStringLiteral("USB001"));
    // This device has its own random id, so a different one on a USB printer makes it remote. No
    // LAN service is running here to carry the job.
    remota.deviceId = QStringLiteral("otro-equipo");
    auto remote = p->sendBytes(remota, "x");
    ASSERT_TRUE(remote.isFinished());
    EXPECT_EQ(remote.result().motivo, QStringLiteral("Impresión rechazada: la impresora \"Impresora r\" es remota pero "
                                                     "el servicio LAN no está inicializado."));
    // hostOffline tells the two refusals apart: false for a printer switched off in its settings,
    // true when the terminal that owns it cannot be reached.
    EXPECT_TRUE(remote.result().hostOffline);
    // Rejected jobs are not kept for a retry, unlike those that fail to connect.
    EXPECT_EQ(p->pendientes()->cantidadPendientes(), 0);
}

TEST_F(PrintersProviderTest, ReachabilityIsSharedByEndpointAndNotifiesOnChangeOnly) {
    auto p = provider();
    PrintersHardwareCoordinator& hw = *p->hardware();
    QSignalSpy changed(p.get(), &PrintersProvider::changed);
    // Different ids, same endpoint: trimmed and compared without regard to case, " PRINTER.local "
    // and "printer.local" are one host, and both use port 9100.
    const PrinterConfig a = impresora("a", PrinterType::network, QStringLiteral(" PRINTER.local "));
    const PrinterConfig b = impresora("b", PrinterType::network, QStringLiteral("printer.local"));
    EXPECT_EQ(hw.getNetworkReachabilityMode(a), NetworkPrinterReachabilityMode::unknown);
    // Unknown counts as online, so a printer that has not been tried yet is not shown as off.
    EXPECT_TRUE(hw.isNetworkPrinterOnline(a));
    hw.reportNetworkPrinterReachability(a, false);
    hw.reportNetworkPrinterReachability(b, false);
    // The second report repeats what is known about the shared endpoint, so two reports give one
    // notice.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(hw.getNetworkReachabilityMode(b), NetworkPrinterReachabilityMode::offline);
    EXPECT_FALSE(p->isPrinterOnline(b));
    hw.reportNetworkPrinterReachability(b, true);
    // Reported through b and read through a.
    EXPECT_EQ(hw.getNetworkReachabilityMode(a), NetworkPrinterReachabilityMode::directOnline);
    // The map goes by printer id, so the shared endpoint appears twice; the USB printer has no
    // network state and is left out.
    EXPECT_EQ(hw.getNetworkReachabilityByPrinterId({a, b, impresora("c", PrinterType::usb)}).size(), 2);
    EXPECT_FALSE(hw.getNetworkPrinterStatus(impresora("u", PrinterType::usb)));
    hw.clearNetworkReachability();
    EXPECT_EQ(hw.getNetworkReachabilityMode(a), NetworkPrinterReachabilityMode::unknown);
}

// The probing server closes when it goes out of scope, leaving a port where connections are
// refused until a test starts a printer on it.
quint16 freePort() {
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

TEST_F(PrintersProviderTest, AReceiptForAnOffPrinterWaitsListedAndPrintsOnceWhenItIsBack) {
    QTemporaryDir jobs;
    const quint16 port = freePort();
    auto p = provider();
    const PrinterConfig caja = impresora("caja", PrinterType::network, QStringLiteral("127.0.0.1"), port);
    // Reset, drawer pulse, text. The pulse is there to see that it is gone from the later print.
    const QByteArray ticket = QByteArray("\x1b@") + platform::escpos::Generator::drawerKick() + "RECIBO\n";
    PrintersHardwareCoordinator::Envio envio;
    envio.descripcion = QStringLiteral("Ticket de venta");
    // The sale id ties the job to its sale, so a late print can still mark the receipt as printed.
    envio.idVenta = QStringLiteral("venta-42");
    auto first = p->sendBytes(caja, ticket, envio);
    ASSERT_TRUE(waitUntil([&] { return first.isFinished(); }));
    // The future ends with the first attempt; the job itself stays in the queue, and its later
    // success is seen through the queue and the printed mark.
    EXPECT_EQ(first.result().estado, PrintResult::Estado::pendiente);
    EXPECT_FALSE(p->isPrinterOnline(caja));

    // Built after the job is already waiting, so the chip must read the present state when created
    // and not rely on the next change.
    ImpresionesPendientesChip chip(p->pendientes());
    chip.resize(chip.sizeHint());
    EXPECT_FALSE(chip.isHidden());
    EXPECT_EQ(chip.text(), QStringLiteral("1 impresión pendiente"));
    ImpresionesPendientesDialog list(p->pendientes());
    list.resize(520, 300);
    test::saveScreenshot(list, QStringLiteral("impresiones_pendientes_lista"));
    test::saveScreenshot(chip, QStringLiteral("impresiones_pendientes_chip"));
    const auto labels = list.findChildren<QLabel*>(QStringLiteral("estado"));
    ASSERT_EQ(labels.size(), 1);
    EXPECT_TRUE(labels[0]->text().startsWith(QStringLiteral("Reintentando")));

    platform::escpos::VirtualPrinter printer(jobs.path(), platform::escpos::PaperSize::mm80);
    printer.setCountOnly(true);
    // The spy is connected before the printer listens, because a retry can come at any moment once
    // the port is open.
    QSignalSpy received(&printer, &platform::escpos::VirtualPrinter::jobStored);
    ASSERT_TRUE(printer.listen(port));
    // Both conditions are needed: the printer can have stored the job before the queue learns that
    // it succeeded and removes it.
    ASSERT_TRUE(waitUntil([&] { return received.count() == 1 && p->pendientes()->cantidadPendientes() == 0; }));
    const auto job = received.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    // The cash drawer belongs to the moment of the sale, so the retried copy carries the reset and
    // the text without the pulse.
    EXPECT_EQ(job.stream, QByteArray("\x1b@RECIBO\n")); // no second drawer pulse
    EXPECT_TRUE(p->esVentaTicketImpreso(QStringLiteral("venta-42")));
    EXPECT_TRUE(chip.isHidden());
    // Half a second is longer than the 300 ms maximum retry delay, so a second copy still waiting
    // in the queue would have shown up.
    EXPECT_FALSE(waitUntil([&] { return received.count() > 1; }, std::chrono::milliseconds(500)));
}

TEST_F(PrintersProviderTest, TheListRetriesAndDiscardsAfterAConfirmation) {
    const quint16 port = freePort();
    auto p = provider();
    const PrinterConfig caja = impresora("caja", PrinterType::network, QStringLiteral("127.0.0.1"), port);
    // Both jobs go to a port where nobody listens, so both stay pending and give the list two
    // rows.
    auto a = p->sendBytes(caja, "uno");
    auto b = p->sendBytes(caja, "dos");
    ASSERT_TRUE(waitUntil([&] { return a.isFinished() && b.isFinished(); }));
    ImpresionesPendientesDialog list(p->pendientes());
    bool asked = false;
    bool answer = false;
    // Takes the place of the question box, which would block the test. answer is captured by
    // reference, so the same hook says no to the first click and yes to the second.
    list.setConfirmar([&](QWidget*, const QString& pregunta) {
        asked = true;
        EXPECT_EQ(pregunta, QStringLiteral("¿Descartar esta impresión? No se imprimirá."));
        return answer;
    });
    list.show();
    // Looks the buttons up afresh on every call, since the list may rebuild or hide rows after a
    // change and an earlier pointer may no longer belong to a shown row.
    auto botones = [&] {
        QList<QPushButton*> shown;
        for (QPushButton* button : list.findChildren<QPushButton*>(QStringLiteral("descartar"))) {
            if (button->isVisibleTo(&list)) {
                shown << button;
            }
        }
        return shown;
    };
    ASSERT_EQ(botones().size(), 2);
    QTest::mouseClick(botones()[0], Qt::LeftButton);
    EXPECT_TRUE(asked);
    // Answering no leaves both jobs in place, although the question was asked.
    EXPECT_EQ(p->pendientes()->cantidadPendientes(), 2);
    answer = true;
    QTest::mouseClick(botones()[0], Qt::LeftButton);
    // The queue drops the job at once, while the list may redraw its rows later; hence the plain
    // check here and the wait for the buttons below.
    EXPECT_EQ(p->pendientes()->cantidadPendientes(), 1);
    EXPECT_TRUE(waitUntil([&] { return botones().size() == 1; }));
}

} // namespace
} // namespace korvel::ui
