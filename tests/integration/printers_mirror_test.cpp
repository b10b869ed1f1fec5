// The printers state holder against the stand-in's realtime tree: a full sync pulls the shared nodes,
// keeps what it could not read, and re-publishes this device's own printers; then a receipt sent through
// the state holder reaches a virtual printer.

#include "app/data/datasources/local/isar_service.h"
#include "app/platform/escpos/virtual_printer.h"
#include "app/platform/local_store/local_store.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"
#include "app/presentation/providers/printers_provider.h"
#include "tests/integration/session_state_fixture.h"

#include <QSignalSpy>

namespace korvel::test {
namespace {

using domain::PrinterConfig;
using domain::PrinterType;
using ui::PrintersProvider;
using ui::PrintersRtdbSyncHelper;

// The name is derived from the id: "usb-x" gives "Impresora usb-x". USB entries carry the default
// port as well, with the device name in the address.
PrinterConfig impresora(const QString& id, PrinterType type, const QString& address, int port = 9100) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.type = type;
    p.address = address;
    p.port = port;
    return p;
}

// Gives each test a fresh business, a realtime client holding its owner's token and a local store
// in a temporary directory. Tests write nodes or preferences first, then build a state holder with
// provider(), bind it to the business and wait for the sync to settle.
class PrintersMirrorTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        // The realtime rules open a business's nodes to its people: the device signs in as the owner.
        const QString duenio = nuevoId();
        crearPerfil(duenio, Json::object());
        idNegocio = crearNegocio(QStringLiteral("Impresoras"), duenio);
        // The token is minted for the same id that owns the business; another person's token would
        // not match the profile and business created above.
        database = baseDatos(platform().mintIdToken(duenio));
        store = data::openLocalObjectStore(_tmp.filePath(QStringLiteral("default.sqlite")));
    }

    // The token is copied into the callback, which returns it whatever flag it receives. A client
    // built with an invalid token therefore keeps presenting that token, which the refused-read
    // test relies on.
    std::shared_ptr<platform::RealtimeDatabase> baseDatos(const QString& token) {
        return std::make_shared<platform::RealtimeDatabase>(http, platform().firebaseDatabaseUrl.toStdString(),
                                                            [t = token.toStdString()](bool) { return t; });
    }

    std::unique_ptr<PrintersProvider> provider(std::shared_ptr<platform::RealtimeDatabase> db) {
        PrintersProvider::Dependencias deps;
        deps.preferences = preferencias;
        deps.rtdb = std::make_shared<PrintersRtdbSyncHelper>(std::move(db));
        // A borrowed pointer: the fixture owns the store, so a provider must not outlive it. The
        // tests keep theirs as locals, which are gone before the fixture is.
        deps.store = store.get();
        // No pause between queued jobs, to keep the tests quick.
        deps.cola.spacingMs = 0;
        return std::make_unique<PrintersProvider>(std::move(deps));
    }

    std::string nodo(const char* name) const { return "negocios/" + idNegocio.toStdString() + "/" + name; }

    // Waits for both the returned future and the provider's own flag. True means that the sync
    // ended, not that it managed to read anything; false means the wait ran out.
    bool sincronizar(PrintersProvider& p) {
        auto done = p.sincronizarTodoDesdeServidor();
        return waitUntil([&] { return done.isFinished() && !p.sincronizando(); });
    }

    // Declared before the store, so the store is destroyed first and the directory is removed
    // after it.
    QTemporaryDir _tmp;
    QString idNegocio;
    std::shared_ptr<platform::RealtimeDatabase> database;
    std::unique_ptr<platform::LocalStore> store;
};

TEST_F(PrintersMirrorTest, AFullSyncPullsTheSharedNodesAndPublishesThisDevicesPrinters) {
    const PrinterConfig red = impresora(QStringLiteral("red-1"), PrinterType::network, QStringLiteral("127.1.1.5"));
    // Same id, older address: the station below holds the .4 copy while the network node holds .5,
    // so the test can tell which one wins.
    PrinterConfig vieja = red;
    vieja.address = QStringLiteral("127.1.1.4");
    database->set(nodo("impresoras_red"),
                  {{"red-1", red.toJson()}, {"usb-x", impresora("usb-x", PrinterType::usb, "USB001").toJson()}});
    // A station node stored as an array, with one element that is not a station.
    database->set(nodo("estaciones_cocina"), Json::array({{{"id", "c1"},
                                                           {"nombre", "Parrilla"},
                                                           {"tiene_impresora", true},
                                                           {"impresoras", Json::array({vieja.toJson()})}},
                                                          "basura"}));
    // One flag is true and the other false, so reading one in place of the other would fail the
    // checks below.
    database->set(nodo("config_despacho_cocina"), {{"modo_cocina_general", true}, {"imprimir_app_b2c", false}});
    const PrinterConfig mia = impresora(QStringLiteral("usb-mia"), PrinterType::usb, QStringLiteral("USB002"));
    // This device's printer exists only in its preferences, and has to be there before the
    // provider is bound for the sync to find it and publish it.
    preferencias->setString(PrintersProvider::configsKey(idNegocio),
                            QString::fromStdString(Json::array({mia.toJson()}).dump()));

    auto p = provider(database);
    p->vincularNegocio(idNegocio);
    // The flag alone could not tell a finished sync from one not yet begun, so the wait also asks
    // for the pulled printer.
    ASSERT_TRUE(waitUntil([&] { return !p->sincronizando() && p->networkPrinters().size() == 1; }));
    EXPECT_EQ(p->networkPrinters()[0].id, QStringLiteral("red-1")); // the USB entry of the network node is dropped
    // The array held two elements; the plain string is skipped without losing the station beside
    // it.
    ASSERT_EQ(p->cocinas().size(), 1u);
    EXPECT_EQ(p->cocinas()[0].impresoras[0].address, QStringLiteral("127.1.1.5")); // follows the network record
    EXPECT_TRUE(p->modoCocinaGeneral());
    EXPECT_FALSE(p->imprimirComandasAppB2c());
    // A node that does not exist is stored as an empty list, unlike a node whose read is refused,
    // which leaves the saved copy alone.
    EXPECT_EQ(preferencias->getString(PrintersProvider::cajasKey(idNegocio)), QStringLiteral("[]")); // absent node
    // Publication is awaited separately, since it may land after the pulled state is visible.
    ASSERT_TRUE(waitUntil([&] { return database->get(nodo("catalogo_impresoras/usb-mia")).is_object(); }));
    const Json publicada = database->get(nodo("catalogo_impresoras/usb-mia"));
    EXPECT_EQ(publicada["deviceId"], p->deviceId().toStdString());
    // hostPort is a field apart from the printer's own port, which is 9100 here.
    EXPECT_EQ(publicada["hostPort"], 19100);
}

TEST_F(PrintersMirrorTest, ARefusedReadKeepsTheDevicesCopy) {
    const Json guardadas = Json::array({{{"id", "caja-1"}, {"nombre", "Caja guardada"}}});
    preferencias->setString(PrintersProvider::cajasKey(idNegocio), QString::fromStdString(guardadas.dump()));
    auto p = provider(baseDatos(QStringLiteral("token-no-valido")));
    p->vincularNegocio(idNegocio);
    ASSERT_TRUE(waitUntil([&] { return !p->sincronizando(); }));
    // The saved register must survive two syncs: the one that binding starts and this explicit
    // one.
    ASSERT_TRUE(sincronizar(*p));
    ASSERT_EQ(p->cajas().size(), 1u);
    EXPECT_EQ(p->cajas()[0].nombre, QStringLiteral("Caja guardada"));
}

TEST_F(PrintersMirrorTest, AReceiptSentThroughTheStateHolderLandsInTheVirtualPrinter) {
    QTemporaryDir jobs;
    platform::escpos::VirtualPrinter printer(jobs.path(), platform::escpos::PaperSize::mm80);
    // Port 0 lets the system choose a free port; printer.port() then supplies the real one for the
    // node below.
    ASSERT_TRUE(printer.listen(0));
    // Connected before anything is sent, so the signal cannot be missed.
    QSignalSpy stored(&printer, &platform::escpos::VirtualPrinter::jobStored);
    database->set(
        nodo("impresoras_red"),
        {{"caja", impresora("caja", PrinterType::network, QStringLiteral("127.0.0.1"), printer.port()).toJson()}});
    auto p = provider(database);
    p->vincularNegocio(idNegocio);
    ASSERT_TRUE(waitUntil([&] { return !p->sincronizando() && p->printers().size() == 1; }));
    // Each hex escape ends at the first character that is not a hex digit. A text starting with A
    // to F straight after \x10 would be swallowed by the escape and change the bytes.
    const QByteArray ticket("\x1b@\x1bt\x10GRACIAS\n");
    auto result = p->sendBytes(p->printers()[0], ticket);
    // Both ends must finish: the future speaks for the sender, the signal for the printer that
    // stored the job.
    ASSERT_TRUE(waitUntil([&] { return result.isFinished() && stored.count() == 1; }));
    EXPECT_TRUE(result.result().impreso());
    const auto job = stored.at(0).at(0).value<platform::escpos::VirtualPrinterJob>();
    // The stream must arrive byte for byte, with nothing added around the ticket.
    EXPECT_EQ(job.stream, ticket);
    EXPECT_TRUE(job.error.isEmpty());
    EXPECT_EQ(p->hardware()->getNetworkReachabilityMode(p->printers()[0]),
              ui::NetworkPrinterReachabilityMode::directOnline);
}

} // namespace
} // namespace korvel::test
