// Printer editing on the printers holder against the stand-in's realtime tree: the three lists and the
// printer's own children, the copies stations and the general kitchen keep, on/off on a kiosk's printer,
// removal while stations still hold it, where a printer is used, and the employees' printer links.

#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"
#include "app/presentation/providers/printers_provider.h"
#include "tests/integration/session_state_fixture.h"

#include <QSignalSpy>

namespace korvel::test {
namespace {

using domain::EstacionAutoservicio;
using domain::EstacionCaja;
using domain::EstacionCocina;
using domain::PrinterConfig;
using domain::PrinterType;
using ui::PrintersProvider;

// Builds a printer whose name follows from its id, so "r1" becomes "Impresora r1", the form the
// expectations use. The address depends on the type, while the port is set for USB printers as
// well.
PrinterConfig impresora(const QString& id, PrinterType tipo = PrinterType::network) {
    PrinterConfig p;
    p.id = id;
    p.name = QStringLiteral("Impresora ") + id;
    p.type = tipo;
    p.address = tipo == PrinterType::network ? QStringLiteral("127.0.0.1") : QStringLiteral("USB001");
    p.port = 9100;
    return p;
}

// The station takes its own copies of the printers, so changing a printer later does not reach it
// unless the provider pushes the change. With the last argument false the station is switched off
// but still holds its printers.
EstacionCocina cocina(const QString& id, const QString& nombre, std::vector<PrinterConfig> impresoras,
                      bool tieneImpresora = true) {
    EstacionCocina c;
    c.id = id;
    c.nombre = nombre;
    c.tieneImpresora = tieneImpresora;
    c.impresoras = std::move(impresoras);
    c.creadoEn = QDateTime::currentDateTimeUtc();
    return c;
}

// Each test gets a new business and a provider already synced with it, plus a database client to
// check what was really stored.
class ImpresorasEdicionTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        const QString duenio = nuevoId();
        // The owner's profile is created before the business that names it as owner, and the token
        // below is minted for that same user.
        crearPerfil(duenio, Json::object());
        idNegocio = crearNegocio(QStringLiteral("Impresoras"), duenio);
        token = platform().mintIdToken(duenio);
        // The provider's sync helper and the tests' node reads share this client, and its callback
        // returns one fixed token.
        db = std::make_shared<platform::RealtimeDatabase>(http, platform().firebaseDatabaseUrl.toStdString(),
                                                          [t = token.toStdString()](bool) { return t; });
        PrintersProvider::Dependencias deps;
        // The preferences live in a file in the temporary folder, which a test later opens a
        // second time to see what was stored.
        deps.preferences = std::make_shared<platform::SettingsPreferences>(_tmp.filePath("t.ini"));
        deps.rtdb = std::make_shared<ui::PrintersRtdbSyncHelper>(db);
        p = std::make_unique<PrintersProvider>(std::move(deps));
        p->vincularNegocio(idNegocio);
        // The first sync has to finish before a test edits anything, or loaded data could mix with
        // the edits.
        ASSERT_TRUE(waitUntil([&] { return !p->sincronizando(); }));
    }

    // Waits for a write to finish. A timeout marks the test as failed but returns only from this
    // helper, so the test body goes on.
    static void esperar(QFuture<void> f) {
        ASSERT_TRUE(waitUntil([&] { return f.isFinished(); }));
    }

    // Reads below the business's own branch of the tree. A path that holds nothing gives a null
    // value, which the removal checks rely on.
    Json nodo(const QString& resto) const {
        return db->get("negocios/" + idNegocio.toStdString() + "/" + resto.toStdString());
    }

    // Turns a list into "id=name" strings in list order, so one comparison covers ids, names and
    // order.
    static QStringList nombres(const std::vector<PrinterConfig>& lista) {
        QStringList out;
        for (const PrinterConfig& x : lista) {
            out << x.id + u'=' + x.name;
        }
        return out;
    }

    // Members are destroyed in reverse order, so the provider goes first and the folder with its
    // preferences file last.
    QTemporaryDir _tmp;
    QString idNegocio;
    QString token;
    std::shared_ptr<platform::RealtimeDatabase> db;
    std::unique_ptr<PrintersProvider> p;
};

// Follows the same printers through the network list, the local list, the catalogue, the stored
// nodes and the preferences file.
TEST_F(ImpresorasEdicionTest, AddAndUpdateKeepListsCatalogueAndNodesInLine) {
    esperar(p->addPrinter(impresora("r1")));
    esperar(p->addPrinter(impresora("r2")));
    EXPECT_EQ(nombres(p->networkPrinters()), (QStringList{"r1=Impresora r1", "r2=Impresora r2"}));
    EXPECT_EQ(p->catalogoImpresoras().size(), 2u);
    // One add writes two nodes, the printer's own and its catalogue entry; one of each kind is
    // checked here.
    EXPECT_EQ(nodo("impresoras_red/r1/name"), "Impresora r1");
    EXPECT_EQ(nodo("catalogo_impresoras/r2/address"), "127.0.0.1");

    // A USB printer with a network printer's id: the network list is not searched, both stay.
    PrinterConfig usb = impresora("r1", PrinterType::usb);
    esperar(p->addPrinter(usb));
    EXPECT_EQ(p->networkPrinters().size(), 2u);
    ASSERT_EQ(p->localPrinters().size(), 1u);
    EXPECT_EQ(p->localPrinters()[0].deviceId, p->deviceId()); // stamped with this device
    // Its update moves it: the network entry and its node go, the catalogue keeps its place.
    usb.name = QStringLiteral("Caja USB");
    esperar(p->updatePrinter(usb));
    EXPECT_EQ(nombres(p->networkPrinters()), QStringList{"r2=Impresora r2"});
    // The type change is a move: leaving the old node in place would bring the printer back as a
    // network one on the next load.
    EXPECT_TRUE(nodo("impresoras_red/r1").is_null());
    EXPECT_EQ(nodo("catalogo_impresoras/r1/name"), "Caja USB");
    // Both lists held an "r1" for a while, yet the catalogue has it once, and behind "r2" although
    // it was added first.
    EXPECT_EQ(nombres(p->catalogoImpresoras()), (QStringList{"r2=Impresora r2", "r1=Caja USB"}));

    // An update of a printer no list holds appends it; the device's copy is stored too.
    esperar(p->updatePrinter(impresora("r3")));
    EXPECT_EQ(p->networkPrinters().back().id, QStringLiteral("r3"));
    EXPECT_EQ(p->catalogoImpresoras().back().id, QStringLiteral("r3"));
    // A second preferences object on the same file shows that the data was really written, not
    // just kept in the provider. The keys include the business id.
    auto prefs = std::make_shared<platform::SettingsPreferences>(_tmp.filePath("t.ini"));
    EXPECT_TRUE(prefs->getString(PrintersProvider::catalogoKey(idNegocio))->contains("r3"));
    EXPECT_TRUE(prefs->getString(PrintersProvider::configsKey(idNegocio))->contains("Caja USB"));
}

// Printer "A" is put in each kind of place that keeps a copy, next to a printer "X" that has to
// stay untouched.
TEST_F(ImpresorasEdicionTest, RenamePushesIntoStationsInPlaceAndIntoTheGeneralKitchen) {
    const PrinterConfig a = impresora("A");
    esperar(p->addPrinter(a));
    // "X" is never added as a printer and exists only inside stations. Standing before "A" here,
    // it shows whether the renamed copy keeps its position.
    esperar(p->addCocina(cocina("c1", "Caliente", {impresora("X"), a})));
    esperar(p->addCocina(cocina("c2", "Barra", {a})));
    esperar(p->addCocina(cocina("c3", "Postres", {impresora("X")})));
    EstacionCaja caja;
    caja.id = QStringLiteral("k1");
    caja.nombre = QStringLiteral("Principal");
    caja.impresoras = {impresora("X")};
    caja.modoCocinaGeneral = true;
    caja.impresoraCocinaGeneral = a;
    esperar(p->addCaja(caja));
    // The general kitchen's list belongs to the branch, apart from the copy the till above holds;
    // the rename has to reach both.
    p->updateConfigDespachoCocina({.impresorasGenerales = std::vector<PrinterConfig>{impresora("X"), a}});

    PrinterConfig renombrada = a;
    renombrada.name = QStringLiteral("Cocina Fría");
    esperar(p->updatePrinter(renombrada));
    const auto cocinas = p->cocinas();
    ASSERT_EQ(cocinas.size(), 3u);
    // Only the entry with the matching id is replaced: "A" stays second here, and the third
    // kitchen, which never held it, is unchanged.
    EXPECT_EQ(nombres(cocinas[0].impresoras), (QStringList{"X=Impresora X", "A=Cocina Fría"}));
    EXPECT_EQ(nombres(cocinas[1].impresoras), QStringList{"A=Cocina Fría"});
    EXPECT_EQ(nombres(cocinas[2].impresoras), QStringList{"X=Impresora X"});
    ASSERT_EQ(p->cajas().size(), 1u);
    EXPECT_EQ(p->cajas()[0].impresoraCocinaGeneral->name, QStringLiteral("Cocina Fría"));
    EXPECT_EQ(nombres(p->cajas()[0].impresoras), QStringList{"X=Impresora X"});
    const auto generales = p->impresorasCocinaGeneralSucursal();
    EXPECT_EQ(nombres(generales), (QStringList{"X=Impresora X", "A=Cocina Fría"}));
    // The copy kept for the general kitchen carries the kitchen role, which the helper that built
    // the printer does not set.
    EXPECT_EQ(generales[1].role, domain::PrinterRole::cocina);
    // Each station is written as its own child.
    EXPECT_EQ(nodo("estaciones_cocina/c2/impresoras/0/name"), "Cocina Fría");
    EXPECT_EQ(nodo("estaciones_caja/k1/impresora_cocina_general/name"), "Cocina Fría");
}

// The rename is pushed station by station, and the list of stations can change between two of
// those writes. Working by position would skip one or hit the wrong one.
TEST_F(ImpresorasEdicionTest, AStationRemovedDuringTheWalkIsNotWrittenBack) {
    const PrinterConfig a = impresora("A");
    esperar(p->addPrinter(a));
    for (const char* id : {"c1", "c2", "c3"}) {
        esperar(p->addCocina(cocina(QString::fromLatin1(id), QString::fromLatin1(id), {a})));
    }
    PrinterConfig renombrada = a;
    renombrada.name = QStringLiteral("Nueva");
    // Another caller removes a station and adds one as soon as the walk updated the first.
    QFuture<void> quitada;
    QFuture<void> agregada;
    bool hecho = false;
    // Runs inside the provider's own change signal, so it re-enters the provider while the rename
    // is under way. It acts once the first station shows the new name, when the others are still
    // to come.
    auto conexion = QObject::connect(p.get(), &PrintersProvider::changed, p.get(), [&] {
        if (!hecho && p->cocinas().front().impresoras[0].name == QStringLiteral("Nueva")) {
            // Set before the two calls, because they can raise the same signal and would otherwise
            // start the removal and the addition again.
            hecho = true;
            quitada = p->removeCocina(QStringLiteral("c2"));
            agregada = p->addCocina(cocina("c5", "c5", {a}));
        }
    });
    esperar(p->updatePrinter(renombrada));
    // The handler refers to locals of this test, and the provider outlives them, so it is
    // disconnected before they go.
    QObject::disconnect(conexion);
    // Without this check the test could pass without the interruption ever having happened.
    ASSERT_TRUE(hecho);
    esperar(quitada);
    esperar(agregada);
    QStringList ids;
    for (const auto& c : p->cocinas()) {
        ids << c.id + u'=' + c.impresoras[0].name;
    }
    // c3 is neither skipped nor the newcomer taken for it; c2 does not come back.
    EXPECT_EQ(ids, (QStringList{"c1=Nueva", "c3=Nueva", "c5=Impresora A"}));
    // The node is checked too: a late write of the removed station would have created it again.
    EXPECT_TRUE(nodo("estaciones_cocina/c2").is_null());
}

// Compares two questions: where a printer is in use now, which respects the switches, and where a
// copy is held, which ignores them.
TEST_F(ImpresorasEdicionTest, UsageLabelsAndRemovalWithLinkedStations) {
    const PrinterConfig a = impresora("A");
    esperar(p->addPrinter(a));
    esperar(p->addCocina(cocina("c1", "Caliente", {a})));
    esperar(p->addCocina(cocina("c2", "Apagada", {a}, /*tieneImpresora=*/false)));
    EstacionCaja caja;
    caja.id = QStringLiteral("k1");
    caja.nombre = QStringLiteral("Principal");
    caja.tieneImpresora = true;
    // The till holds the printer twice, for receipts and for the general kitchen.
    caja.impresoras = {a};
    caja.impresoraCocinaGeneral = a;
    esperar(p->addCaja(caja));
    EstacionAutoservicio kiosco;
    kiosco.id = QStringLiteral("q1");
    kiosco.nombre = QStringLiteral("Entrada");
    kiosco.tieneImpresora = true;
    kiosco.impresora = a;
    esperar(p->addAutoservicio(kiosco));
    p->updateConfigDespachoCocina({.modoCocinaGeneral = false, .impresorasGenerales = std::vector<PrinterConfig>{a}});

    // The switched-off kitchen is left out, the till appears once although it holds two copies,
    // and the general kitchen is missing because its mode is off.
    EXPECT_EQ(p->getEstacionesUsandoImpresora("A"),
              (QStringList{"Cocina: Caliente", "Caja: Principal", "Autoservicio: Entrada"}));
    // Only the mode is given here, and the general kitchen then shows up with the printer, so the
    // list set earlier was kept.
    p->updateConfigDespachoCocina({.modoCocinaGeneral = true});
    EXPECT_EQ(p->getEstacionesUsandoImpresora("A").last(), QStringLiteral("Cocina General"));
    // Six entries: both kitchens, the till once per purpose, the kiosk and the general kitchen.
    // The till's general kitchen copy counts although that mode was never switched on for it.
    const QStringList vinculadas{"Cocina \"Caliente\"",          "Cocina \"Apagada\"",
                                 "Caja \"Principal\" (Tickets)", "Caja \"Principal\" (Comanda Cocina General)",
                                 "Autoservicio \"Entrada\"",     "Cocina General (Contingencia)"};
    EXPECT_EQ(p->getEstacionesVinculadas("A"), vinculadas);
    EXPECT_TRUE(p->getEstacionesVinculadas("otra").isEmpty());

    // Links do not block the removal: the printer leaves the list, the catalogue and both nodes.
    esperar(p->removePrinter("A"));
    EXPECT_TRUE(p->networkPrinters().empty());
    EXPECT_TRUE(p->catalogoImpresoras().empty());
    EXPECT_TRUE(nodo("impresoras_red/A").is_null());
    EXPECT_TRUE(nodo("catalogo_impresoras/A").is_null());
    // The stations keep their copies until they are edited.
    EXPECT_EQ(p->getEstacionesVinculadas("A"), vinculadas);
}

// A printer's on/off state is copied into stations as its name is, so a kiosk must not be left
// with a copy that is still on.
TEST_F(ImpresorasEdicionTest, SwitchingOffAKiosksPrinterStoresTheKioskWithTheSwitchedOffCopy) {
    const PrinterConfig a = impresora("A");
    esperar(p->addPrinter(a));
    esperar(p->addCocina(cocina("c1", "Caliente", {a})));
    EstacionAutoservicio kiosco;
    kiosco.id = QStringLiteral("q1");
    kiosco.tieneImpresora = true;
    kiosco.impresora = a;
    esperar(p->addAutoservicio(kiosco));
    esperar(p->togglePrinterActiva(a, false));
    // Switching off does not remove: the printer stays in the list with the flag cleared.
    EXPECT_FALSE(p->networkPrinters()[0].activa);
    EXPECT_FALSE(p->cocinas()[0].impresoras[0].activa);
    ASSERT_TRUE(p->autoservicios()[0].impresora);
    EXPECT_FALSE(p->autoservicios()[0].impresora->activa);
    EXPECT_EQ(nodo("estaciones_autoservicio/q1/impresora/activa"), false);
    EXPECT_EQ(nodo("impresoras_red/A/activa"), false);
    // Switching on again takes the same way, this time starting from the provider's current copy,
    // which is off.
    esperar(p->togglePrinterActiva(p->networkPrinters()[0], true));
    EXPECT_TRUE(p->autoservicios()[0].impresora->activa);
}

// An employee's link is stored on the printer, so a new choice means clearing it on one printer
// and setting it on another.
TEST_F(ImpresorasEdicionTest, EmployeeLinksMoveBetweenPrintersAndNothingChangedWritesNothing) {
    esperar(p->addPrinter(impresora("A")));
    esperar(p->addPrinter(impresora("B")));
    esperar(p->addPrinter(impresora("U", PrinterType::usb)));
    // The second argument is the cashier's printer and the third the kitchen's; no value means no
    // printer for that purpose.
    esperar(p->asociarImpresorasAEmpleado("e1", QStringLiteral("A"), QStringLiteral("A")));
    esperar(p->asociarImpresorasAEmpleado("e2", QStringLiteral("U"), std::nullopt));
    // Shows a printer's links as cashier/kitchen, with "-" for none and "?" for an unknown id. It
    // searches the combined list, so network and USB printers are both found.
    const auto enlaces = [&](const QString& id) {
        for (const auto& x : p->printers()) {
            if (x.id == id) {
                return x.idEmpleadoCajero.value_or("-") + u'/' + x.idEmpleadoCocina.value_or("-");
            }
        }
        return QStringLiteral("?");
    };
    EXPECT_EQ(enlaces("A"), QStringLiteral("e1/e1")); // one printer may carry both links
    EXPECT_EQ(enlaces("U"), QStringLiteral("e2/-"));

    // Cashier printer moves to B, kitchen link stays on A.
    esperar(p->asociarImpresorasAEmpleado("e1", QStringLiteral("B"), QStringLiteral("A")));
    // The two links are handled apart: on "A" the cashier link is cleared while the kitchen link
    // of the same employee stays.
    EXPECT_EQ(enlaces("A"), QStringLiteral("-/e1"));
    EXPECT_EQ(enlaces("B"), QStringLiteral("e1/-"));
    EXPECT_FALSE(nodo("impresoras_red/A/idEmpleadoCajero").is_string());
    EXPECT_EQ(nodo("impresoras_red/B/idEmpleadoCajero"), "e1");
    EXPECT_EQ(enlaces("U"), QStringLiteral("e2/-")); // other employees keep theirs

    // The same choice again: nothing written, nobody told.
    QSignalSpy avisos(p.get(), &PrintersProvider::changed);
    esperar(p->asociarImpresorasAEmpleado("e1", QStringLiteral("B"), QStringLiteral("A")));
    // The spy was attached after the earlier changes, so a count of 0 speaks for the repeated call
    // alone.
    EXPECT_EQ(avisos.count(), 0);

    // No printers chosen: every link of that employee goes.
    esperar(p->asociarImpresorasAEmpleado("e1", std::nullopt, std::nullopt));
    // Both printers end without links, although the employee held a different one on each: the
    // cashier's on "B" and the kitchen's on "A".
    EXPECT_EQ(enlaces("A"), QStringLiteral("-/-"));
    EXPECT_EQ(enlaces("B"), QStringLiteral("-/-"));
    EXPECT_TRUE(nodo("impresoras_red/B/idEmpleadoCajero").is_null());
    // The catalogue is not touched by links.
    for (const auto& x : p->catalogoImpresoras()) {
        EXPECT_FALSE(x.idEmpleadoCajero.has_value()) << x.id.toStdString();
    }
}

} // namespace
} // namespace korvel::test
