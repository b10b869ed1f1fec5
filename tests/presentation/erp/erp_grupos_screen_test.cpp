// The accounts screen against the stand-in with real clicks and keys: one group and several (transfer buttons,
// totals, menu links, category counts), creating a group opening its catalogue link, editing keeping order,
// balance and filter, a blank name refused, deletion confirmed and cancelled, the template on a business without
// groups (twice: nothing doubles), the categories shortcut. Screenshots of the list, the empty view and the dialog.

#include "app/presentation/screens/erp/consola/registro_consola_erp.h"
#include "app/presentation/screens/erp/grupos/grupo_catalogo_filter_sheet.h"
#include "app/presentation/screens/erp/grupos/grupos_screen.h"
#include "app/presentation/screens/erp/grupos/modal_crear_editar_grupo.h"
#include "app/presentation/screens/erp/grupos/modal_transferencia_fondos.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/presentation/erp/grupos_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/fault_proxy.h"

#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using domain::GrupoNegocio;
using test::waitUntil;

// Puts the real screen on a page stack inside the test window, so pushed pages, sheets and dialogs
// open as they do in use and are found by object name.
class GruposScreenTest : public test::GruposFixture {
protected:
    // Returns void because the ASSERT_ macros need it; the screen is handed back through pantalla.
    void abrirPantalla(QString nombrePlantilla = kNombrePlantillaGrupos) {
        ServiciosGrupos s;
        s.erp = erp;
        s.catalogo = catalogo;
        s.registro = registro;
        s.nombrePlantilla = std::move(nombrePlantilla);
        base = new QWidget;
        pila = new PageStack(base, &ventana);
        pila->setGeometry(ventana.rect());
        pila->show();
        // The factory captures the services by value, so it does not depend on the local s. The
        // cast holds because that factory creates nothing but a GruposScreen.
        pantalla = static_cast<GruposScreen*>(pila->push([s] { return new GruposScreen(s); }));
        ASSERT_NE(pantalla, nullptr);
        QTest::qWait(10);
    }
    // Looks inside one group's card, as the same object names repeat on each card. Null means that
    // the card or the widget is missing, which the tests use to check that a button is not there.
    // T defaults to a button; labels are asked for explicitly.
    template <typename T = QPushButton>
    T* en(const QString& idGrupo, const char* nombre) const {
        auto* tarjeta = pantalla->findChild<QWidget*>(QStringLiteral("tarjetaGrupo_") + idGrupo);
        return tarjeta != nullptr ? tarjeta->findChild<T*>(QString::fromLatin1(nombre)) : nullptr;
    }
    // A missing widget counts as not visible, so a false result alone does not tell hidden from
    // absent.
    static bool visible(QWidget* w) { return w != nullptr && w->isVisibleTo(w->window()); }

    // Shared with the screen, so a page registered after the screen has opened is still found by
    // it.
    std::shared_ptr<RegistroConsolaErp> registro = std::make_shared<RegistroConsolaErp>();
    QWidget* base = nullptr;
    PageStack* pila = nullptr;
    GruposScreen* pantalla = nullptr;
};

TEST_F(GruposScreenTest, SeveralGroupsShowTheirBalancesLinksAndTransfersAndOneGroupNone) {
    sembrarGrupos();
    // Two categories for the first group, one for the second and none for the third, which gives
    // the three counts expected on the cards.
    pg().exec("insert into erp_categorias (id_negocio, nombre, tipo, id_grupo) values ($1, 'Insumos', 'gasto', $2), "
              "($1, 'Ventas cocina', 'ingreso', $2), ($1, 'Hielo', 'gasto', $3)",
              {s(negocio.id), s(ids[0]), s(ids[1])});
    crearLibro();
    crearCatalogo();
    abrirPantalla();
    // 1250.10 + 0.01 + 0.00; the cent shows that the total is not rounded.
    EXPECT_EQ(pantalla->findChild<QLabel*>("balanceConsolidado")->text(), QStringLiteral("$1,250.11"));
    EXPECT_EQ(pantalla->findChild<QLabel*>("encabezadoGrupos")->text(), QStringLiteral("CENTROS DE COSTO ACTIVOS"));
    EXPECT_TRUE(visible(pantalla->findChild<QPushButton*>("transferirBarra")));
    EXPECT_NE(pantalla->findChild<QPushButton*>("transferirResumen"), nullptr);
    struct Caso {
        int grupo;
        const char* balance;
        const char* menu;
        const char* categorias;
    };
    // The first group shows the number of products in its filter, the other two the whole
    // catalogue. The word "categorías" stays plural even for one.
    for (const Caso& c : {Caso{0, "Balance: $1,250.10", "Menú: 2 prods", "2 categorías"},
                          Caso{1, "Balance: $0.01", "Menú: Todo el catálogo", "1 categorías"},
                          Caso{2, "Balance: $0.00", "Menú: Todo el catálogo", "0 categorías"}}) {
        const QString id = ids[c.grupo];
        EXPECT_EQ(en<QLabel>(id, "balanceGrupo")->text(), QString::fromUtf8(c.balance)) << c.grupo;
        EXPECT_EQ(en(id, "catalogoGrupo")->text(), QString::fromUtf8(c.menu)) << c.grupo;
        EXPECT_EQ(en(id, "categoriasGrupo")->text(), QString::fromUtf8(c.categorias)) << c.grupo;
        EXPECT_NE(en(id, "transferirGrupo"), nullptr) << c.grupo;
    }
    ventana.resize(1000, 900);
    // The stack got its size when the screen was opened, so it is set again after the window is
    // resized.
    pila->setGeometry(ventana.rect());
    QTest::qWait(20);
    test::saveScreenshot(ventana, QStringLiteral("erp_grupos_lista"));

    // A card's transfer starts from its group, the bar's from the first.
    clic(en(ids[1], "transferirGrupo"));
    auto* t = abierto<ModalTransferenciaFondos>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->par().origen, ids[1]);
    // The first group other than the origin, the same default as when the dialog is opened without
    // one.
    EXPECT_EQ(t->par().destino, ids[0]);
    BottomSheet::of(t)->dismiss();
    ASSERT_TRUE(waitUntil([&] { return abierto<ModalTransferenciaFondos>() == nullptr; }));

    // The catalogue link opens the sheet for that group.
    clic(en(ids[0], "catalogoGrupo"));
    auto* hoja = abierto<GrupoCatalogoFilterSheet>();
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(hoja->findChild<QLabel*>("tituloModal")->text(), QStringLiteral("Vincular Catálogo: Cocina"));
    BottomSheet::of(hoja)->dismiss();
    ASSERT_TRUE(waitUntil([&] { return abierto<GrupoCatalogoFilterSheet>() == nullptr; }));

    // "n categorías" pushes the categories of the group (the placeholder until that screen is registered), and
    // the registered screen once it is.
    clic(en(ids[0], "categoriasGrupo"));
    ASSERT_NE(pila->top(), nullptr);
    EXPECT_EQ(pila->top()->objectName(), QStringLiteral("ErpCategoriasScreen"));
    pila->pop();
    std::optional<QString> pedido;
    // The callback writes to a local of this test, so it must not run after the test ends. The
    // widget it returns is shown as the page.
    registro->registrarCategoriasDeGrupo([&pedido](const std::optional<QString>& idGrupo) {
        pedido = idGrupo;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("categoriasFiltradas"));
        return w;
    });
    clic(en(ids[1], "categoriasGrupo"));
    EXPECT_EQ(pila->top()->objectName(), QStringLiteral("categoriasFiltradas"));
    // An empty optional would not equal the id, so this also proves that a group was passed at
    // all.
    EXPECT_EQ(pedido, ids[1]);
    pila->pop();

    // Down to one group: no transfer anywhere.
    pg().exec("delete from grupos_negocio where id_grupo in ($1, $2)", {s(ids[1]), s(ids[2])});
    auto carga = erp->cargarDatos(negocio.id, true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished() && erp->grupos().size() == 1; }));
    // A second wait, for the card: the ledger can hold the new list before the screen has rebuilt
    // from it.
    ASSERT_TRUE(waitUntil([&] { return en<QLabel>(ids[0], "balanceGrupo") != nullptr; }));
    // The bar's button may stay hidden in place, while the summary's and the card's are not
    // created at all, hence the different checks.
    EXPECT_FALSE(visible(pantalla->findChild<QPushButton*>("transferirBarra")));
    EXPECT_EQ(pantalla->findChild<QPushButton*>("transferirResumen"), nullptr);
    EXPECT_EQ(en(ids[0], "transferirGrupo"), nullptr);
    EXPECT_EQ(pantalla->findChild<QLabel*>("balanceConsolidado")->text(), QStringLiteral("$1,250.10"));
}

TEST_F(GruposScreenTest, CreatingOpensTheLinkAndEditingKeepsOrderBalanceAndFilter) {
    sembrarGrupos();
    crearLibro();
    crearCatalogo();
    abrirPantalla();

    // A blank name is refused.
    clic(pantalla->findChild<QPushButton*>("nuevoGrupo"));
    esperarGuarda();
    auto* d = abierto<ModalCrearEditarGrupo>();
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->findChild<QLineEdit*>("nombreGrupo"), QStringLiteral("   "));
    clic(d->findChild<QPushButton*>("guardarGrupo"));
    EXPECT_TRUE(snacks().contains(QStringLiteral("Ingresa el nombre del grupo.")));
    // The same dialog object is still open, not a new one that would have lost the input.
    EXPECT_EQ(abierto<ModalCrearEditarGrupo>(), d);

    d->findChild<QLineEdit*>("nombreGrupo")->clear();
    QTest::keyClicks(d->findChild<QLineEdit*>("nombreGrupo"), QStringLiteral("Autolavado"));
    test::saveScreenshot(ventana, QStringLiteral("erp_grupos_dialogo"));
    clic(d->findChild<QPushButton*>("guardarGrupo"));
    ASSERT_TRUE(waitUntil([&] { return abierto<GrupoCatalogoFilterSheet>() != nullptr; }, 10s));
    auto* hoja = abierto<GrupoCatalogoFilterSheet>();
    EXPECT_EQ(hoja->findChild<QLabel*>("tituloModal")->text(), QStringLiteral("Vincular Catálogo: Autolavado"));
    // Booleans and the order come back as text, "t" for true. The three seeded groups come before
    // it, so the new one gets 4. Its filter is still null because the link sheet has opened but
    // nothing was saved in it.
    const auto r = pg().exec("select orden, balance = 0, filtro_catalogo is null from grupos_negocio where "
                             "id_negocio = $1 and nombre = 'Autolavado'",
                             {s(negocio.id)});
    ASSERT_EQ(r.rows(), 1);
    EXPECT_EQ(r.text(0, 0), "4");
    EXPECT_EQ(r.text(0, 1), "t");
    EXPECT_EQ(r.text(0, 2), "t");
    BottomSheet::of(hoja)->dismiss();
    ASSERT_TRUE(waitUntil([&] { return abierto<GrupoCatalogoFilterSheet>() == nullptr; }));

    // An edit: the lower-case colour is still the selected disc; order, balance and filter stay; no link opens.
    clic(en(ids[0], "editarGrupo"));
    esperarGuarda();
    d = abierto<ModalCrearEditarGrupo>();
    ASSERT_NE(d, nullptr);
    // The disc is matched to the group's stored colour without regard to letter case.
    EXPECT_TRUE(d->discosColor()[5]->isChecked());
    auto* nombre = d->findChild<QLineEdit*>("nombreGrupo");
    // The selected text is replaced by the typing; without this the new name would be added to the
    // old one.
    nombre->selectAll();
    QTest::keyClicks(nombre, QStringLiteral("Cocina Norte"));
    // Money moved elsewhere while the dialog was open keeps its balance.
    pg().exec("update grupos_negocio set balance = 2000.50 where id_grupo = $1", {s(ids[0])});
    clic(d->findChild<QPushButton*>("guardarGrupo"));
    ASSERT_TRUE(waitUntil([&] { return abierto<ModalCrearEditarGrupo>() == nullptr; }, 10s));
    // Nothing announces that a sheet will not open, so the test leaves a moment for a wrong one to
    // appear.
    QTest::qWait(50);
    EXPECT_EQ(abierto<GrupoCatalogoFilterSheet>(), nullptr);
    EXPECT_EQ(columna(ids[0], "nombre"), "Cocina Norte");
    EXPECT_EQ(columna(ids[0], "orden"), "1");
    EXPECT_EQ(columna(ids[0], "balance"), "2000.50");
    EXPECT_EQ(columna(ids[0], "filtro_catalogo->'productos'"), R"(["p1", "p2"])");
    // The label is looked up again on each try, because a rebuild of the list can replace the card
    // and leave an earlier pointer invalid.
    ASSERT_TRUE(waitUntil([&] {
        auto* n = en<QLabel>(ids[0], "nombreGrupo");
        return n != nullptr && n->text() == u"Cocina Norte";
    }));
}

TEST_F(GruposScreenTest, DeletionRunsOnlyAfterItsConfirmation) {
    sembrarGrupos();
    crearLibro();
    crearCatalogo();
    abrirPantalla();
    // One full round of the confirmation: opens it from the second group's card, checks that the
    // question names that group, presses the given button and waits for the box to go. An ASSERT_
    // that fails in here leaves only the lambda.
    auto pulsar = [&](const char* boton) {
        clic(en(ids[1], "eliminarGrupo"));
        ASSERT_TRUE(waitUntil([&] { return ventana.findChild<QWidget*>("confirmarEliminarGrupo") != nullptr; }));
        auto* caja = ventana.findChild<QWidget*>("confirmarEliminarGrupo");
        // The question is one label among several, so all the texts are gathered and searched.
        const QStringList textos = [&] {
            QStringList t;
            for (auto* l : caja->findChildren<QLabel*>()) {
                t << l->text();
            }
            return t;
        }();
        EXPECT_TRUE(textos.contains(QStringLiteral("¿Eliminar grupo \"Barra\"?"))) << textos.join('|').toStdString();
        esperarGuarda();
        clic(caja->findChild<QPushButton*>(QString::fromLatin1(boton)));
        ASSERT_TRUE(waitUntil([&] { return ventana.findChild<QWidget*>("confirmarEliminarGrupo") == nullptr; }));
    };
    pulsar("cancelarEliminarGrupo");
    // Gives a deletion started by mistake time to reach the database before the row is checked.
    QTest::qWait(50);
    EXPECT_EQ(columna(ids[1], "nombre"), "Barra");

    pulsar("aceptarEliminarGrupo");
    ASSERT_TRUE(waitUntil([&] { return en(ids[1], "editarGrupo") == nullptr; }, 10s));
    // Empty text stands for "no such row", the same column that read "Barra" after the cancelled
    // round.
    EXPECT_EQ(columna(ids[1], "nombre"), "");
    EXPECT_TRUE(waitUntil([&] { return snacks().contains(QStringLiteral("Grupo \"Barra\" eliminado.")); }));
}

TEST_F(GruposScreenTest, TheTemplateFromTheEmptyViewSeedsOnceAndSaysSo) {
    // No groups are seeded, which is what brings up the empty view with the template button.
    crearLibro();
    crearCatalogo();
    abrirPantalla(QStringLiteral("Autolavado Las Palmas"));
    auto* plantilla = pantalla->findChild<QPushButton*>("cargarPlantilla");
    ASSERT_NE(plantilla, nullptr);
    EXPECT_EQ(plantilla->text(), QStringLiteral("Cargar Plantilla \"Autolavado Las Palmas\""));
    EXPECT_GE(plantilla->width(), 280);
    EXPECT_GE(plantilla->height(), 48);
    EXPECT_NE(pantalla->findChild<QPushButton*>("crearGrupoPersonalizado"), nullptr);
    test::saveScreenshot(ventana, QStringLiteral("erp_grupos_vacio"));

    clic(plantilla);
    // Waits for the ledger and for the list on screen, since the view changes only after the
    // groups have arrived.
    ASSERT_TRUE(waitUntil([&] { return !erp->grupos().empty() && pantalla->findChild<QWidget*>("listaGrupos"); }, 15s));
    EXPECT_TRUE(waitUntil([&] {
        return snacks().contains(QStringLiteral("Plantilla de \"Autolavado Las Palmas\" configurada con éxito."));
    }));
    // Gives groups and categories as one text, such as "3/8", so a single comparison catches a
    // duplicate in either table.
    const auto contar = [&] {
        return pg()
            .exec("select (select count(*) from grupos_negocio where id_negocio = $1)::text || '/' || "
                  "(select count(*) from erp_categorias where id_negocio = $1)::text",
                  {s(negocio.id)})
            .text(0, 0);
    };
    const std::string primera = contar();
    // Loading it again adds nothing.
    pantalla->crearPlantillaGrupos();
    // The second message marks the end of the second run; counting earlier could miss rows still
    // being written.
    ASSERT_TRUE(waitUntil([&] { return snacks().count() >= 2; }, 15s));
    EXPECT_EQ(contar(), primera);
}

TEST_F(GruposScreenTest, FailedDeletionsAndTemplatesSayWhyAndChangeNothing) {
    test::FaultProxy proxy(test::localPlatform().supabaseUrl.toStdString());
    sembrarGrupos();
    crearLibro(proxy.url());
    crearCatalogo();
    abrirPantalla();
    // Limited to DELETE, so the screen still loads its groups and only the removal is refused.
    proxy.addRule({.match = {.method = "DELETE", .pathContains = "grupos_negocio"},
                   .mode = test::FaultMode::canned,
                   .times = -1});
    clic(en(ids[2], "eliminarGrupo"));
    ASSERT_TRUE(waitUntil([&] { return ventana.findChild<QWidget*>("confirmarEliminarGrupo") != nullptr; }));
    esperarGuarda();
    clic(ventana.findChild<QWidget*>("confirmarEliminarGrupo")->findChild<QPushButton*>("aceptarEliminarGrupo"));
    // Only the beginning is compared, as the rest is the reason given by the failure.
    ASSERT_TRUE(waitUntil([&] { return !snacks().filter(QStringLiteral("Error: ")).isEmpty(); }, 10s));
    EXPECT_EQ(columna(ids[2], "nombre"), "Postres");
    EXPECT_NE(en(ids[2], "editarGrupo"), nullptr) << "the list is unchanged";

    // The template on a business left without groups, refused by the backend.
    pg().exec("delete from grupos_negocio where id_negocio = $1", {s(negocio.id)});
    auto carga = erp->cargarDatos(negocio.id, true);
    ASSERT_TRUE(waitUntil([&] { return carga.isFinished() && erp->grupos().empty(); }, 10s));
    // Refuses the creation of groups, the step the template needs; the earlier rule stays in place
    // and does not match a POST.
    proxy.addRule(
        {.match = {.method = "POST", .pathContains = "grupos_negocio"}, .mode = test::FaultMode::canned, .times = -1});
    // The button comes into being when the screen turns to its empty view, which may be after the
    // ledger has emptied.
    ASSERT_TRUE(waitUntil([&] { return pantalla->findChild<QPushButton*>("cargarPlantilla") != nullptr; }));
    clic(pantalla->findChild<QPushButton*>("cargarPlantilla"));
    ASSERT_TRUE(
        waitUntil([&] { return !snacks().filter(QStringLiteral("Error al crear plantilla: ")).isEmpty(); }, 10s));
    // Counted in the database, so a group written before the error was shown would be noticed.
    EXPECT_EQ(pg().exec("select count(*)::text from grupos_negocio where id_negocio = $1", {s(negocio.id)}).text(0, 0),
              "0");
}

} // namespace
} // namespace korvel::ui::erp
