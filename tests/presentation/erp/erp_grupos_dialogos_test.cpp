// The accounts screen's two dialogs against the stand-in with real clicks and keys.
// Catalogue link: a new group all selected and saved whole (the request's key order as text, the stored value as
// JSON), a partial selection restored and edited through category and product switches and badges, the whole-menu
// switch, an empty catalogue, a product without category, the defaults applied once, a failed save keeping the
// selection. Transfer: defaults, an origin moved onto the destination, one group, unreadable amounts, the
// calculator's results, a failure keeping the input, and a lost answer moving both balances once.
// Screenshots of the sheet (dialog at 750 px, sheet at 749 px) and the transfer dialog.

#include "app/core/utils/formatters.h"
#include "app/presentation/screens/erp/grupos/grupo_catalogo_filter_sheet.h"
#include "app/presentation/screens/erp/grupos/modal_transferencia_fondos.h"
#include "app/presentation/screens/erp/widgets/erp_calculadora_modal.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/presentation/erp/grupos_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/fault_proxy.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using domain::GrupoNegocio;
using test::waitUntil;

// A missing id throws instead of returning a default group, so a wrong id stops the test at the
// lookup. Inside a waitUntil condition this also means the exception leaves the condition rather
// than counting as "not yet". The result is a reference to an element and not a copy, so callers
// use it within the same expression, before a reload can replace the list.
const GrupoNegocio& grupo(const ErpProvider& erp, const QString& id) {
    for (const auto& g : erp.grupos()) {
        if (g.idGrupo == id) {
            return g;
        }
    }
    throw std::runtime_error("grupo ausente");
}

// Opens the catalogue link on one group and reads it back three ways: through its labels and
// badges, through the filter it holds in memory, and through the column it stores.
class CatalogoGrupoTest : public test::GruposFixture {
protected:
    // The flag is cleared before the sheet opens, since a test may open two in a row and the first
    // one's closing would otherwise satisfy the wait for the second. The lookup is by type and
    // gives null when no sheet is in the window, hence the assertions after the call.
    GrupoCatalogoFilterSheet* abrir(const QString& id) {
        cerrado = false;
        GrupoCatalogoFilterSheet::show(&ventana, erp.get(), catalogo.get(), grupo(*erp, id),
                                       [this] { cerrado = true; });
        esperarGuarda();
        return ventana.findChild<GrupoCatalogoFilterSheet*>();
    }
    static QString linea(GrupoCatalogoFilterSheet* h) { return h->findChild<QLabel*>("lineaTodoMenu")->text(); }
    static bool todo(GrupoCatalogoFilterSheet* h) {
        return h->findChild<ToggleSwitch*>("interruptorTodoMenu")->isChecked();
    }
    static SeccionCatalogoGrupo* seccion(GrupoCatalogoFilterSheet* h, const char* id) {
        return h->findChild<SeccionCatalogoGrupo*>(QStringLiteral("seccion_") + QString::fromLatin1(id));
    }
    // One text per section, in the order shown: the badge followed by + for a switch that is on or
    // - for one that is off. "2/3+" is two of three products selected with the switch on.
    static QStringList insignias(GrupoCatalogoFilterSheet* h) {
        QStringList t;
        for (auto* s : h->secciones()) {
            t << s->insignia() + (s->encendida() ? QStringLiteral("+") : QStringLiteral("-"));
        }
        return t;
    }
    // Only clicks. The save ends later, so callers wait for cerrado after a success, or for
    // guardando() to drop when the save is meant to fail.
    void guardar(GrupoCatalogoFilterSheet* h) { clic(h->findChild<QPushButton*>("guardarAsignacion")); }
    // Parsed values compare equal whatever the spacing or key order, so this checks content only.
    // The order of the keys has to be checked on the raw request. A row that is gone reads as
    // empty text, which makes parse throw.
    nlohmann::json guardado(const QString& id) const { return nlohmann::json::parse(columna(id, "filtro_catalogo")); }

    bool cerrado = false;
};

TEST_F(CatalogoGrupoTest, ANewGroupStartsAllSelectedAndIsStoredWholeInKeyOrder) {
    // No rule is added here: the proxy passes the requests on and keeps them, so the body of the
    // save can be read afterwards.
    test::FaultProxy proxy(test::localPlatform().supabaseUrl.toStdString());
    // Groups are seeded before the ledger is created because abrir looks the group up in the
    // ledger at once, with no reload in between.
    sembrarGrupos();
    crearLibro(proxy.url());
    crearCatalogo();
    auto* h = abrir(ids[1]);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(todo(h));
    EXPECT_EQ(linea(h), QStringLiteral("Este grupo incluirá las ventas de todos los productos"));
    // The third category has no products, so its switch shows off even though the whole menu is
    // selected and c-pos is saved in the category list below. The switch follows the selected
    // products, not the category's presence in the list.
    EXPECT_EQ(insignias(h), (QStringList{"3/3+", "1/1+", "0/0-"}));
    // The product without category is in no section.
    EXPECT_EQ(h->secciones().size(), 3u);
    // A section's title, switch and rows are areas of one widget, not child widgets, so clicks aim
    // at the rectangles the section reports.
    clic(seccion(h, "c-pos"), seccion(h, "c-pos")->rectTitulo().center());
    EXPECT_TRUE(seccion(h, "c-pos")->abierta());
    ventana.resize(750, 800);
    QTest::qWait(20);
    test::saveScreenshot(ventana, QStringLiteral("erp_grupos_catalogo_dialogo_750"));

    guardar(h);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }, 10s));
    EXPECT_TRUE(snacks().contains(QStringLiteral("Catálogo vinculado correctamente a \"Barra\".")));
    // Compared byte for byte with the request, so it has no spaces and its keys stand in the order
    // expected on the wire. p5 is listed although no section shows it: the whole menu covers
    // products without a category too.
    const char* esperado = R"({"todo_el_catalogo":true,"categorias":["c-tac","c-beb","c-pos"],)"
                           R"("productos":["p1","p2","p3","p4","p5"]})";
    // Starts false, so a save that never went out fails the test. Each matching PATCH overwrites
    // it, so with several the last one decides, while the balance check runs on all of them.
    bool visto = false;
    for (const auto& r : proxy.requests()) {
        if (r.method == "PATCH" && r.path().find("grupos_negocio") != std::string::npos) {
            visto = r.body.find(std::string("\"filtro_catalogo\":") + esperado) != std::string::npos;
            EXPECT_EQ(r.body.find("\"balance\""), std::string::npos) << "a group's save never writes its balance";
        }
    }
    EXPECT_TRUE(visto) << "the filter goes out whole, keys in their order";
    // The stored column is compared as JSON because the database writes it with its own spacing.
    EXPECT_EQ(guardado(ids[1]), nlohmann::json::parse(esperado));
}

TEST_F(CatalogoGrupoTest, APartialSelectionIsRestoredAndEditedThroughTheSwitches) {
    sembrarGrupos();
    crearLibro();
    crearCatalogo();
    auto* h = abrir(ids[0]);
    ASSERT_NE(h, nullptr);
    EXPECT_FALSE(todo(h));
    EXPECT_EQ(linea(h), QStringLiteral("Filtro parcial: 2 de 5 productos seleccionados"));
    // Tacos has two of three products and its switch is on: one selected product is enough, a full
    // category is not required.
    EXPECT_EQ(insignias(h), (QStringList{"2/3+", "0/1-", "0/0-"}));

    // Rows exist once the section opens: p1 and p2 on, p3 off; p3 tapped on.
    auto* tacos = seccion(h, "c-tac");
    clic(tacos, tacos->rectTitulo().center());
    ASSERT_TRUE(tacos->abierta());
    // The section already reports itself open while it may still be too short for its rows. A
    // click on row 2 before there is room would fall outside the widget, so the wait is for the
    // height and not for abierta().
    ASSERT_TRUE(waitUntil([&] { return tacos->height() >= tacos->rectFila(2).bottom(); })) << "room for its rows";
    EXPECT_TRUE(tacos->productoEncendido(0));
    EXPECT_TRUE(tacos->productoEncendido(1));
    EXPECT_FALSE(tacos->productoEncendido(2));
    clic(tacos, tacos->rectFila(2).center());
    EXPECT_EQ(tacos->insignia(), QStringLiteral("3/3"));

    // A category switched on brings its products, after those picked before.
    auto* bebidas = seccion(h, "c-beb");
    // This section is still closed: its switch works without its rows being shown.
    clic(bebidas, bebidas->rectInterruptor().center());
    EXPECT_EQ(h->filtro().categorias().ids(), (QStringList{"c-tac", "c-beb"}));
    EXPECT_EQ(h->filtro().productos().ids(), (QStringList{"p1", "p2", "p3", "p4"}));
    // p5 has no section: not everything is selected.
    EXPECT_FALSE(todo(h));
    // Three from Tacos and one from Bebidas make 4. The total of 5 counts p5, so switching on all
    // the sections can never reach the whole menu; the switch at the top is needed for that.
    EXPECT_EQ(linea(h), QStringLiteral("Filtro parcial: 4 de 5 productos seleccionados"));

    // Every product of Tacos off: the switch shows off, the category stays in the list.
    for (int i = 0; i < 3; ++i) {
        // Each click turns off a row that is on, p1 to p3, which leaves p4 of Bebidas as the only
        // selected product.
        clic(tacos, tacos->rectFila(i).center());
    }
    EXPECT_EQ(insignias(h), (QStringList{"0/3-", "1/1+", "0/0-"}));
    // The stored category list can therefore name a category with no product selected. Removing it
    // when its last product goes off would change what is saved.
    EXPECT_EQ(h->filtro().categorias().ids(), (QStringList{"c-tac", "c-beb"}));

    // The category switch off removes the category and its products.
    clic(bebidas, bebidas->rectInterruptor().center());
    EXPECT_EQ(h->filtro().categorias().ids(), (QStringList{"c-tac"}));
    EXPECT_TRUE(h->filtro().productos().ids().isEmpty());

    // The whole-menu switch fills and empties both lists.
    auto* interruptor = h->findChild<ToggleSwitch*>("interruptorTodoMenu");
    clic(interruptor);
    EXPECT_TRUE(todo(h));
    // Five and not four: p5 comes in through this switch although it has no row of its own.
    EXPECT_EQ(h->filtro().productos().size(), 5);
    clic(interruptor);
    EXPECT_FALSE(todo(h));
    EXPECT_EQ(h->filtro().categorias().size(), 0);
    EXPECT_EQ(linea(h), QStringLiteral("Filtro parcial: 0 de 5 productos seleccionados"));

    // Both lists were just emptied, so the c-tac in the saved value comes from this tap: selecting
    // a product also adds its category.
    clic(tacos, tacos->rectFila(1).center());
    guardar(h);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }, 10s));
    EXPECT_EQ(guardado(ids[0]), nlohmann::json::parse(R"({"todo_el_catalogo":false,"categorias":["c-tac"],)"
                                                      R"("productos":["p2"]})"));
    // The seeded balance is still there after the filter was saved.
    EXPECT_EQ(columna(ids[0], "balance"), "1250.10");
    // The ledger in memory is checked apart from the database, and with a wait, since it may catch
    // up after the sheet has closed.
    ASSERT_TRUE(waitUntil([&] { return grupo(*erp, ids[0]).productosAsociados() == QStringList{"p2"}; }));
}

// The defaults are taken from the catalogue as it is when the sheet is first built. With nothing
// there the selection is empty, and it must stay empty when products turn up later.
TEST_F(CatalogoGrupoTest, AnEmptyCatalogueStoresNothingSelectedAndTheDefaultsApplyOnce) {
    sembrarGrupos();
    crearLibro();
    crearCatalogo(true);
    auto* h = abrir(ids[2]);
    ASSERT_NE(h, nullptr);
    EXPECT_TRUE(h->findChild<QLabel*>("sinCategorias")->isVisibleTo(h));
    EXPECT_EQ(h->findChild<QLabel*>("sinCategorias")->text(),
              QStringLiteral("No hay categorías ni productos registrados en el menú POS."));
    // An empty catalogue does not count as "all selected", even though no product is left out.
    EXPECT_FALSE(todo(h));
    EXPECT_EQ(linea(h), QStringLiteral("Filtro parcial: 0 de 0 productos seleccionados"));

    // The catalogue arrives after the first build: nothing is selected for it.
    catalogoRepo->reemplazar({categoria("c-tac", "Tacos")}, {producto("p1", "Taco de pastor", "c-tac")});
    auto f = catalogo->sincronizarCatalogo(negocio.id);
    // Two conditions, because the end of the synchronisation does not by itself show that the
    // sheet has rebuilt its sections.
    ASSERT_TRUE(waitUntil([&] { return f.isFinished() && h->secciones().size() == 1; }, 10s));
    // With the defaults applied a second time this would read "1/1+", and the user's selection
    // would change without a click.
    EXPECT_EQ(insignias(h), (QStringList{"0/1-"}));
    EXPECT_FALSE(h->findChild<QLabel*>("sinCategorias")->isVisibleTo(h));
    // The catalogue is emptied again before saving, so the stored value shows both lists as empty
    // arrays rather than missing keys.
    catalogoRepo->reemplazar({}, {});
    f = catalogo->sincronizarCatalogo(negocio.id);
    ASSERT_TRUE(waitUntil([&] { return f.isFinished() && h->secciones().empty(); }, 10s));

    guardar(h);
    ASSERT_TRUE(waitUntil([&] { return cerrado; }, 10s));
    EXPECT_EQ(guardado(ids[2]), nlohmann::json::parse(R"({"todo_el_catalogo":false,"categorias":[],"productos":[]})"));
}

TEST_F(CatalogoGrupoTest, AFailedSaveKeepsTheSheetAndItsSelection) {
    test::FaultProxy proxy(test::localPlatform().supabaseUrl.toStdString());
    sembrarGrupos();
    crearLibro(proxy.url());
    crearCatalogo();
    // Added once the ledger exists and limited to PATCH on this table, so reads still go through
    // and only the save is refused.
    proxy.addRule(
        {.match = {.method = "PATCH", .pathContains = "grupos_negocio"}, .mode = test::FaultMode::canned, .times = -1});
    auto* h = abrir(ids[0]);
    ASSERT_NE(h, nullptr);
    auto* tacos = seccion(h, "c-tac");
    clic(tacos, tacos->rectTitulo().center());
    clic(tacos, tacos->rectFila(2).center());
    guardar(h);
    // A refused save never closes the sheet, so the wait is on the saving state and not on
    // cerrado.
    ASSERT_TRUE(waitUntil([&] { return !h->guardando(); }, 10s));
    EXPECT_FALSE(cerrado);
    // Matched by its beginning, since the text after the colon depends on the error. Exactly one
    // message is expected for one click.
    EXPECT_TRUE(snacks().filter(QStringLiteral("Error al guardar asignación: ")).size() == 1)
        << snacks().join('|').toStdString();
    // The edit made before the failure is still in the sheet, so a second click could send it
    // again.
    EXPECT_EQ(h->filtro().productos().ids(), (QStringList{"p1", "p2", "p3"}));
    EXPECT_TRUE(h->findChild<QPushButton*>("guardarAsignacion")->isEnabled());
    EXPECT_EQ(h->findChild<QPushButton*>("guardarAsignacion")->text(),
              QStringLiteral("Guardar Asignación de Productos"));
    // The database keeps the seeded pair without p3. The space after the comma is how it prints
    // the array, so this text comparison depends on it.
    EXPECT_EQ(columna(ids[0], "filtro_catalogo->'productos'"), R"(["p1", "p2"])");
}

TEST_F(CatalogoGrupoTest, BelowSevenHundredFiftyItIsASheetOfMostOfTheHeight) {
    sembrarGrupos();
    crearLibro();
    crearCatalogo();
    ventana.resize(749, 900);
    auto* h = abrir(ids[0]);
    ASSERT_NE(h, nullptr);
    auto* hoja = BottomSheet::of(h);
    // The panel slides in, so its place is read once it has reached the bottom edge.
    // QRect::bottom() is top + height - 1, so a panel flush with a 900 px window gives 899; the
    // condition accepts 898.
    ASSERT_TRUE(waitUntil([&] { return hoja->panel()->geometry().bottom() >= ventana.height() - 2; }));
    // 0.88 of 900 is 792, with 2 px allowed for rounding.
    EXPECT_NEAR(hoja->panel()->height(), 0.88 * ventana.height(), 2);
    test::saveScreenshot(ventana, QStringLiteral("erp_grupos_catalogo_hoja_749"));
    hoja->dismiss();
    // The first sheet has to report its closing before the next abrir, which clears the flag and
    // looks the sheet up by type.
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));
    ventana.resize(750, 900);
    h = abrir(ids[0]);
    hoja = BottomSheet::of(h);
    EXPECT_LE(hoja->panel()->width(), 560);
    EXPECT_EQ(hoja->panel()->height(), 720) << "the dialog's full height, whatever its content";
    hoja->dismiss();
    ASSERT_TRUE(waitUntil([&] { return cerrado; }));

    // The transfer dialog likewise: a dialog at most 480 wide from 750 px, a sheet at the bottom below.
    ModalTransferenciaFondos::show(&ventana, erp.get(), nullptr);
    esperarGuarda();
    auto* t = abierto<ModalTransferenciaFondos>();
    ASSERT_NE(t, nullptr);
    EXPECT_LE(BottomSheet::of(t)->panel()->width(), 480);
    BottomSheet::of(t)->dismiss();
    // No callback was passed to this dialog, so its closing is seen by the widget being gone.
    ASSERT_TRUE(waitUntil([&] { return abierto<ModalTransferenciaFondos>() == nullptr; }));
    ventana.resize(749, 900);
    ModalTransferenciaFondos::show(&ventana, erp.get(), nullptr);
    esperarGuarda();
    t = abierto<ModalTransferenciaFondos>();
    ASSERT_NE(t, nullptr);
    ASSERT_TRUE(waitUntil([&] { return BottomSheet::of(t)->panel()->geometry().bottom() >= ventana.height() - 2; }));
    test::saveScreenshot(ventana, QStringLiteral("erp_grupos_transferencia_hoja_749"));
}

// Opens the transfer dialog, types into it and reads balances straight from the database, so a
// balance shown on screen is never taken as proof that money moved.
class TransferenciaTest : public test::GruposFixture {
protected:
    // Without an origin the dialog chooses its own pair of groups. resultado is emptied first, so
    // a value in it can only come from the dialog opened here.
    ModalTransferenciaFondos* abrir(std::optional<QString> origen = {}) {
        resultado.reset();
        ModalTransferenciaFondos::show(&ventana, erp.get(), nullptr, std::move(origen),
                                       [this](bool r) { resultado = r; });
        esperarGuarda();
        return ventana.findChild<ModalTransferenciaFondos*>();
    }
    // Sent as key presses so the field's own input rules apply to each character.
    // QLineEdit::setText would not run them, and a test could then hold text no user can type.
    static void escribir(ModalTransferenciaFondos* d, const char* nombre, const QString& texto) {
        auto* e = d->findChild<QLineEdit*>(QString::fromLatin1(nombre));
        e->clear();
        QTest::keyClicks(e, texto);
    }
    static void confirmar(ModalTransferenciaFondos* d) { clic(d->findChild<QPushButton*>("confirmarTransferencia")); }
    // Read as text and converted; a row that no longer exists gives empty text, on which std::stod
    // throws.
    double balance(int i) const { return std::stod(columna(ids[i], "balance")); }
    // Counts the calls that reached the proxy, whatever answer they got.
    int transferenciasEnviadas(const test::FaultProxy& proxy) const {
        int n = 0;
        for (const auto& r : proxy.requests()) {
            n += r.path().find("fn_erp_transferir_fondos") != std::string::npos ? 1 : 0;
        }
        return n;
    }

    // Three states: empty while the dialog is open, false after it is dismissed, true after a
    // transfer.
    std::optional<bool> resultado;
};

TEST_F(TransferenciaTest, DefaultsFollowTheOriginAndAreKeptAsGroupsChange) {
    sembrarGrupos();
    crearLibro();
    auto* d = abrir();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->par().origen, ids[0]);
    EXPECT_EQ(d->par().destino, ids[1]);
    auto* destino = d->findChild<QComboBox*>("destino");
    // Three groups minus the origin: the origin is never offered as destination.
    EXPECT_EQ(destino->count(), 2);
    EXPECT_EQ(destino->currentData().toString(), ids[1]);

    // The origin moved onto the destination: the destination goes to the first other group.
    auto* origen = d->findChild<QComboBox*>("origen");
    origen->setFocus();
    // On a focused, closed combo the key picks the next entry, here ids[1], which was the
    // destination. The list of destinations becomes ids[0] and ids[2], so ids[0] is taken.
    QTest::keyClick(origen, Qt::Key_Down);
    EXPECT_EQ(d->par().origen, ids[1]);
    EXPECT_EQ(d->par().destino, ids[0]);
    EXPECT_EQ(destino->currentData().toString(), ids[0]);
    // A destination chosen by hand stays when the ledger changes.
    destino->setFocus();
    QTest::keyClick(destino, Qt::Key_Down);
    EXPECT_EQ(d->par().destino, ids[2]);
    // A forced reload replaces the groups in the ledger while the dialog is open; the pair must
    // survive it, as both ids still exist.
    auto carga = erp->cargarDatos(negocio.id, true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 10s));
    EXPECT_EQ(d->par().origen, ids[1]);
    EXPECT_EQ(d->par().destino, ids[2]);
    // The origin's group gone: the defaults come back.
    pg().exec("delete from grupos_negocio where id_grupo = $1", {s(ids[1])});
    carga = erp->cargarDatos(negocio.id, true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished() && erp->grupos().size() == 2; }, 10s));
    EXPECT_EQ(d->par().origen, ids[0]);
    // Two groups are left, so with ids[0] back as origin the destination can only be ids[2].
    EXPECT_EQ(d->par().destino, ids[2]);
    EXPECT_EQ(d->findChild<QComboBox*>("origen")->currentData().toString(), ids[0]);
    ventana.resize(1000, 800);
    d->ponerMonto(1500);
    test::saveScreenshot(ventana, QStringLiteral("erp_grupos_transferencia"));
}

TEST_F(TransferenciaTest, OneGroupAndUnreadableAmountsAreRefusedBeforeAnythingIsSent) {
    test::FaultProxy proxy(test::localPlatform().supabaseUrl.toStdString());
    sembrarGrupos();
    pg().exec("delete from grupos_negocio where id_grupo in ($1, $2)", {s(ids[1]), s(ids[2])});
    crearLibro(proxy.url());
    auto* d = abrir(ids[0]);
    ASSERT_NE(d, nullptr);
    // The only group is the origin, so no destination remains. The amount typed next is valid,
    // which leaves the missing account as the reason for the refusal.
    EXPECT_EQ(d->findChild<QComboBox*>("destino")->count(), 0);
    escribir(d, "monto", QStringLiteral("100"));
    confirmar(d);
    EXPECT_TRUE(snacks().contains(QStringLiteral("Selecciona la cuenta de origen y destino.")));
    BottomSheet::of(d)->dismiss();
    ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }));
    // Closing without a transfer still reports back, with false.
    EXPECT_FALSE(*resultado);

    // Inserted under the same id, so ids[1] stays usable in the rest of the test.
    pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, color, balance, orden) values ($1, $2, "
              "'Barra', '#3B82F6', 0.01, 2)",
              {s(ids[1]), s(negocio.id)});
    auto carga = erp->cargarDatos(negocio.id, true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished() && erp->grupos().size() == 2; }, 10s));
    d = abrir();
    // What the amount field can hold and is no amount above 0 (a sign, a letter or a space never gets in).
    for (const char* texto : {"", "1,500", "0", "0.00", "1.2.3"}) {
        // "1,500" is refused, not read as 1500: the comma is no thousands separator here. "1.2.3"
        // consists of accepted characters and still is no number.
        escribir(d, "monto", QString::fromUtf8(texto));
        confirmar(d);
        EXPECT_EQ(snacks().filter(QStringLiteral("Ingresa un monto válido mayor a $0.")).size(), 1) << texto;
        // Clears the messages so the next round counts only its own. The immediate delete matters:
        // after deleteLater the same bar would still be found and the loop would not end.
        while (auto* s = ventana.findChild<SnackBar*>()) {
            delete s;
        }
    }
    // Covers the attempt with one group as well, since the same proxy has been in place from the
    // start.
    EXPECT_EQ(transferenciasEnviadas(proxy), 0);
    // The calculator's results as the field shows them: a whole number without decimals, else two.
    for (const auto& [teclas, esperado] : {std::pair{"1500", "1500"}, {"12.5", "12.50"}}) {
        clic(d->findChild<QToolButton*>("calculadora"));
        ErpCalculadoraModal* calc = nullptr;
        ASSERT_TRUE(waitUntil([&] { return (calc = abierto<ErpCalculadoraModal>()) != nullptr; }));
        esperarGuarda();
        // Cleared first, so the result does not depend on what the calculator opens with.
        clic(calc->findChild<QPushButton*>("teclaC"));
        // Presses one button per character: "12.5" becomes tecla1, tecla2, teclaPunto, tecla5.
        for (const char* t = teclas; *t != 0; ++t) {
            clic(calc->findChild<QPushButton*>(*t == '.' ? QStringLiteral("teclaPunto")
                                                         : QStringLiteral("tecla") + QChar::fromLatin1(*t)));
        }
        clic(calc->findChild<QPushButton*>("aplicarCalculadora"));
        ASSERT_TRUE(waitUntil([&] { return abierto<ErpCalculadoraModal>() == nullptr; }));
        EXPECT_EQ(d->findChild<QLineEdit*>("monto")->text(), QString::fromLatin1(esperado));
    }
}

TEST_F(TransferenciaTest, AFailureKeepsTheInputAndALostAnswerMovesBothBalancesOnce) {
    test::FaultProxy proxy(test::localPlatform().supabaseUrl.toStdString());
    sembrarGrupos();
    crearLibro(proxy.url());
    auto* d = abrir(ids[0]);
    ASSERT_NE(d, nullptr);
    escribir(d, "monto", QStringLiteral("100.25"));
    // The spaces around the note are deliberate: the field keeps them after a failure, and the
    // stored description loses them.
    escribir(d, "nota", QStringLiteral("  Fondo de caja  "));

    // Refused by the backend: the dialog stays with its input.
    proxy.addRule(
        {.match = {.pathContains = "fn_erp_transferir_fondos"}, .mode = test::FaultMode::canned, .times = -1});
    confirmar(d);
    ASSERT_TRUE(waitUntil(
        [&] { return !snacks().filter(QStringLiteral("Error al procesar transferencia: ")).isEmpty(); }, 10s));
    EXPECT_FALSE(resultado.has_value());
    EXPECT_EQ(d->findChild<QLineEdit*>("monto")->text(), QStringLiteral("100.25"));
    EXPECT_EQ(d->findChild<QLineEdit*>("nota")->text(), QStringLiteral("  Fondo de caja  "));
    EXPECT_TRUE(d->findChild<QPushButton*>("confirmarTransferencia")->isEnabled());
    EXPECT_EQ(balance(0), 1250.10);

    // Applied, but the answer is lost; confirming again moves nothing twice.
    proxy.clearRules();
    proxy.addRule({.match = {.pathContains = "fn_erp_transferir_fondos"}, .mode = test::FaultMode::forwardThenDrop});
    confirmar(d);
    ASSERT_TRUE(waitUntil([&] { return !d->procesando(); }, 15s));
    // Shows that the fault really happened, and once; otherwise the test could pass on an ordinary
    // transfer.
    ASSERT_TRUE(waitUntil([&] { return proxy.hits(0) == 1; }));
    // Either outcome is accepted: the dialog may have recovered by itself, or it may be waiting
    // for a second confirmation with its input kept. In both cases the balances below must have
    // moved once.
    if (!resultado) {
        confirmar(d);
        ASSERT_TRUE(waitUntil([&] { return resultado.has_value(); }, 15s));
    }
    EXPECT_TRUE(*resultado);
    EXPECT_TRUE(snacks().contains(QStringLiteral("Traspaso de fondos realizado exitosamente.")));
    // 1250.10 - 100.25 = 1149.85 and 0.01 + 100.25 = 100.26. A transfer applied twice would leave
    // 1049.60 and 200.51.
    EXPECT_DOUBLE_EQ(balance(0), 1149.85);
    EXPECT_DOUBLE_EQ(balance(1), 100.26);
    // One transfer writes two movements, one per group, so a repeat would show as more than 2.
    // min() picks a single description out of the two, the one on the sending side.
    const auto notas = pg().exec("select count(*)::text, min(descripcion) from erp_transacciones where id_negocio = $1",
                                 {s(negocio.id)});
    EXPECT_EQ(notas.text(0, 0), "2");
    EXPECT_EQ(notas.text(0, 1), "Traspaso enviado a Barra: Fondo de caja") << "the reason trimmed";
    ASSERT_TRUE(waitUntil([&] { return std::abs(grupo(*erp, ids[1]).balance - 100.26) < 0.001; }));
}

} // namespace
} // namespace korvel::ui::erp
