// Station editing on the printers holder against the stand-in's realtime tree: each station is its own
// child, so two terminals saving different stations keep both; a refused write fails the save while the
// device keeps its copy; removing the pinned station unpins the device; dispatch settings normalise.

#include "app/platform/preferences/settings_preferences.h"
#include "app/platform/realtime/realtime_database.h"
#include "app/presentation/providers/printers/printers_rtdb_sync_helper.h"
#include "app/presentation/providers/printers_provider.h"
#include "tests/integration/session_state_fixture.h"

#include <QFutureWatcher>

namespace korvel::test {
namespace {

using domain::EstacionCocina;
using domain::PrinterConfig;
using ui::PrintersProvider;

// An empty nombre falls back to the id, so impresora("p1") is named "Impresora p1"; the dispatch
// test passes its own names to tell two printers with id A apart.
PrinterConfig impresora(const QString& id, const QString& nombre = {}) {
    PrinterConfig p;
    p.id = id;
    p.name = nombre.isEmpty() ? QStringLiteral("Impresora ") + id : nombre;
    p.type = domain::PrinterType::network;
    p.address = QStringLiteral("127.0.0.1");
    p.port = 9100;
    return p;
}

EstacionCocina cocina(const QString& id, const QString& nombre) {
    EstacionCocina c;
    c.id = id;
    c.nombre = nombre;
    c.creadoEn = QDateTime::currentDateTimeUtc();
    return c;
}

// Each test gets an owner, a business and that owner's token. terminal() then builds devices that
// share the business and differ in preferences file and token, while baseDatos() also gives the
// tests a client of their own to read the tree past any device's list.
class EstacionesEdicionTest : public SessionStateTest {
protected:
    void SetUp() override {
        SessionStateTest::SetUp();
        // One id ties the profile, the business and the token together, so the token belongs to
        // the owner of the business the tests write under.
        const QString duenio = nuevoId();
        crearPerfil(duenio, Json::object());
        idNegocio = crearNegocio(QStringLiteral("Estaciones"), duenio);
        token = platform().mintIdToken(duenio);
    }

    std::shared_ptr<platform::RealtimeDatabase> baseDatos(const QString& t) {
        // The token source ignores its bool argument and returns the same text on every call, so a
        // token that is refused stays refused. It holds its own copy of the string, so it outlives
        // the caller's argument.
        return std::make_shared<platform::RealtimeDatabase>(http, platform().firebaseDatabaseUrl.toStdString(),
                                                            [t = t.toStdString()](bool) { return t; });
    }

    // A terminal of its own: its preferences file and its realtime client.
    std::unique_ptr<PrintersProvider> terminal(const QString& nombre, const QString& t) {
        PrintersProvider::Dependencias deps;
        // The file is named after the terminal: different names share nothing on the device, and a
        // test can open the same file again to see what was stored.
        deps.preferences = std::make_shared<platform::SettingsPreferences>(_tmp.filePath(nombre + ".ini"));
        deps.rtdb = std::make_shared<ui::PrintersRtdbSyncHelper>(baseDatos(t));
        auto p = std::make_unique<PrintersProvider>(std::move(deps));
        // Binding comes first and the wait follows, so a sync under way cannot mix with the edits
        // a test makes next. The wait is an EXPECT because a function that returns a value cannot
        // use ASSERT.
        p->vincularNegocio(idNegocio);
        EXPECT_TRUE(waitUntil([&] { return !p->sincronizando(); }));
        return p;
    }

    // The failure text of a finished future, empty when it succeeded.
    static QString esperar(QFuture<void> f) {
        EXPECT_TRUE(waitUntil([&] { return f.isFinished(); }));
        try {
            // On a finished future this does not block; it rethrows the exception stored in it,
            // which is how a failed save becomes text.
            f.waitForFinished();
        } catch (const std::exception& e) {
            return QString::fromUtf8(e.what());
        }
        return {};
    }

    std::string nodo(const std::string& resto) const { return "negocios/" + idNegocio.toStdString() + "/" + resto; }

    // The folder and the preferences files in it go when the fixture is destroyed, after the test
    // body's terminals.
    QTemporaryDir _tmp;
    QString idNegocio;
    QString token;
};

TEST_F(EstacionesEdicionTest, TwoTerminalsSavingDifferentStationsKeepBoth) {
    // Both terminals are ready before either saves, so neither starts out with the other's
    // station.
    auto a = terminal("a", token);
    auto b = terminal("b", token);
    EXPECT_EQ(esperar(a->addCocina(cocina("caliente", "Cocina Caliente"))), QString());
    // B never pulled A's station: a whole-node write from B would erase it.
    EXPECT_EQ(esperar(b->addCocina(cocina("barra", "Barra"))), QString());
    // A separate client reads the tree itself, so the checks do not lean on what A or B holds in
    // its list.
    auto db = baseDatos(token);
    const Json nodoCocinas = db->get(nodo("estaciones_cocina"));
    ASSERT_TRUE(nodoCocinas.is_object());
    EXPECT_TRUE(nodoCocinas.contains("caliente"));
    EXPECT_TRUE(nodoCocinas.contains("barra"));
    EXPECT_EQ(nodoCocinas["barra"]["nombre"], "Barra");

    // An update rewrites only its own child, in place in the list.
    EstacionCocina editada = a->cocinas().front();
    editada.nombre = QStringLiteral("Parrilla");
    EXPECT_EQ(esperar(a->updateCocina(editada)), QString());
    EXPECT_EQ(db->get(nodo("estaciones_cocina/caliente/nombre")), "Parrilla");
    EXPECT_EQ(db->get(nodo("estaciones_cocina/barra/nombre")), "Barra");

    // A full sync on A now sees both, in the device's list too.
    auto sync = a->sincronizarTodoDesdeServidor();
    // Both conditions count: the future has to finish and the provider has to leave its syncing
    // state before its list is read.
    ASSERT_TRUE(waitUntil([&] { return sync.isFinished() && !a->sincronizando(); }));
    EXPECT_EQ(a->cocinas().size(), 2u);
}

TEST_F(EstacionesEdicionTest, ARefusedWriteFailsTheSaveAndKeepsTheDevicesCopy) {
    // This text was not minted for any user, so the write is refused; the terminal is still built
    // and bound like the others.
    auto t = terminal("rechazada", QStringLiteral("token-no-valido"));
    const QString error = esperar(t->addCocina(cocina("c1", "Bebidas")));
    EXPECT_FALSE(error.isEmpty());
    ASSERT_EQ(t->cocinas().size(), 1u);
    EXPECT_EQ(t->cocinas()[0].nombre, QStringLiteral("Bebidas"));
    // The device's list is stored whatever the realtime tree answered.
    auto otra = std::make_shared<platform::SettingsPreferences>(_tmp.filePath("rechazada.ini"));
    EXPECT_TRUE(otra->getString(PrintersProvider::cocinasKey(idNegocio))->contains("Bebidas"));
}

TEST_F(EstacionesEdicionTest, AddReplacesAndMovesToTheEndUpdateAppendsAnUnknownStation) {
    auto t = terminal("orden", token);
    esperar(t->addCocina(cocina("a", "A")));
    esperar(t->addCocina(cocina("b", "B")));
    // Adding an id already in the list drops the old entry and puts the new one last: a, b, then a
    // again gives b, a.
    esperar(t->addCocina(cocina("a", "A otra vez")));
    ASSERT_EQ(t->cocinas().size(), 2u);
    EXPECT_EQ(t->cocinas()[0].id, QStringLiteral("b"));
    EXPECT_EQ(t->cocinas()[1].nombre, QStringLiteral("A otra vez"));
    // No station has id c, so the update adds it at the end: b, a, c.
    esperar(t->updateCocina(cocina("c", "C")));
    EXPECT_EQ(t->cocinas().back().id, QStringLiteral("c"));
}

TEST_F(EstacionesEdicionTest, RemovingThePinnedStationUnpinsAndDeletesItsChild) {
    auto t = terminal("pin", token);
    esperar(t->addCocina(cocina("a", "A")));
    esperar(t->addCocina(cocina("b", "B")));
    t->setLocalCaja(QStringLiteral("caja-1"));
    // The pin is given with spaces around the id and replaces the cash pin set just before, so the
    // device holds one pin at a time.
    t->setLocalCocina(QStringLiteral("  a "));
    EXPECT_EQ(t->localCocina()->id, QStringLiteral("a")); // trimmed; the cash pin went
    EXPECT_FALSE(t->localCaja().has_value());
    esperar(t->removeCocina(QStringLiteral("b")));
    EXPECT_TRUE(t->esModoKdsDispositivo()); // another station: the pin stays
    esperar(t->removeCocina(QStringLiteral("a")));
    EXPECT_FALSE(t->esModoKdsDispositivo());
    auto db = baseDatos(token);
    // A path without a value reads as null, so this shows that the child itself is gone.
    EXPECT_TRUE(db->get(nodo("estaciones_cocina/a")).is_null());
}

TEST_F(EstacionesEdicionTest, PrinterSwitchesPerStation) {
    auto t = terminal("interruptores", token);
    EstacionCocina c = cocina("c", "Barra");
    c.tieneImpresora = true;
    // No printer is marked as off at first. impresorasApagadas lists the ids that are off, so an
    // empty list means both are on.
    c.impresoras = {impresora("p1"), impresora("p2")};
    esperar(t->addCocina(c));
    // Every toggle is handed the station as the list holds it now. The marks go from none to p1,
    // stay p1 through the repeat and the foreign id, and end empty.
    esperar(t->toggleImpresoraEnCocina(t->cocinas()[0], QStringLiteral("p1"), false));
    EXPECT_EQ(t->cocinas()[0].impresorasApagadas, QStringList{QStringLiteral("p1")});
    esperar(t->toggleImpresoraEnCocina(t->cocinas()[0], QStringLiteral("p1"), false)); // already off
    EXPECT_EQ(t->cocinas()[0].impresorasApagadas, QStringList{QStringLiteral("p1")});
    esperar(t->toggleImpresoraEnCocina(t->cocinas()[0], QStringLiteral("otra"), false)); // not its printer
    EXPECT_EQ(t->cocinas()[0].impresorasApagadas, QStringList{QStringLiteral("p1")});
    esperar(t->toggleImpresoraEnCocina(t->cocinas()[0], QStringLiteral("p1"), true));
    EXPECT_TRUE(t->cocinas()[0].impresorasApagadas.isEmpty());
    esperar(t->toggleCocinaActiva(t->cocinas()[0], false));
    EXPECT_FALSE(t->cocinas()[0].activa);
    auto db = baseDatos(token);
    EXPECT_EQ(db->get(nodo("estaciones_cocina/c/activa")), false);
}

TEST_F(EstacionesEdicionTest, DispatchSettingsKeepUniqueKitchenPrintersAndTheirSwitches) {
    auto t = terminal("despacho", token);
    // The role starts as cajero to show that a general kitchen printer is stored as cocina
    // whatever role it came with.
    PrinterConfig a = impresora("A", "Cocina");
    a.role = domain::PrinterRole::cajero;
    PrinterConfig a2 = impresora("A", "Otra");
    PrinterConfig vacia = impresora("", "Sin id");
    // Of A, A again, an empty id and B, the first A and B remain, hence the name "Cocina" below.
    // Of the marks B, B and Z, one B remains, since Z is not a general printer.
    t->updateConfigDespachoCocina({.modoCocinaGeneral = true,
                                   .impresorasGenerales = std::vector<PrinterConfig>{a, a2, vacia, impresora("B")},
                                   .impresorasApagadasGenerales = QStringList{"B", "B", "Z"}});
    const auto generales = t->impresorasCocinaGeneralSucursal();
    ASSERT_EQ(generales.size(), 2u);
    EXPECT_EQ(generales[0].name, QStringLiteral("Cocina"));
    EXPECT_EQ(generales[0].role, domain::PrinterRole::cocina);
    EXPECT_EQ(t->impresorasApagadasCocinaGeneralSucursal(), QStringList{QStringLiteral("B")});
    // B stops being general: its switch-off mark goes with it on the next write.
    t->updateConfigDespachoCocina({.impresorasGenerales = std::vector<PrinterConfig>{a}});
    EXPECT_TRUE(t->impresorasApagadasCocinaGeneralSucursal().isEmpty());
    t->toggleImpresoraEnCocinaGeneral(QStringLiteral("A"), false);
    EXPECT_EQ(t->impresorasApagadasCocinaGeneralSucursal(), QStringList{QStringLiteral("A")});
    // The active printers are the general ones without a switch-off mark; A is the only general
    // one and it is off, so none are left.
    EXPECT_TRUE(t->impresorasActivasCocinaGeneralSucursal().empty());
    auto db = baseDatos(token);
    // The dispatch calls are not waited on here, so the tree is polled until its list has one
    // entry; if that never comes, the whole node is printed.
    ASSERT_TRUE(waitUntil([&] {
        const Json d = db->get(nodo("config_despacho_cocina/impresoras_apagadas_cocina_general"));
        return d.is_array() && d.size() == 1;
    })) << db->get(nodo("config_despacho_cocina")).dump();
    // The second update did not mention the general mode, and the node still holds true: a field
    // left out keeps its stored value.
    EXPECT_TRUE(db->get(nodo("config_despacho_cocina/modo_cocina_general")).get<bool>());
}

} // namespace
} // namespace korvel::test
