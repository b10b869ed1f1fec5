// The console's accounts in the running program against the stand-in: the owner enters the console, opens
// "Cuentas (Grupos)" from the drawer, creates an account and links part of the menu to it, edits it, transfers
// money between two accounts and sees both balances move; on a business without groups the template is loaded
// from the empty view.

#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/grupos/grupo_catalogo_filter_sheet.h"
#include "app/presentation/screens/erp/grupos/grupos_screen.h"
#include "app/presentation/screens/erp/grupos/modal_crear_editar_grupo.h"
#include "app/presentation/screens/erp/grupos/modal_transferencia_fondos.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// Holds the steps the tests share: seeding a group, getting from the device's start to the
// accounts screen, and reading a stored balance past the program's own state.
class GruposErpProgramaTest : public ProgramaTest {
protected:
    // Writes the row directly, so it has to run before the program loads its groups. The id is new
    // on each call, but balance() finds rows by name, so names should stay unique within the
    // business.
    void grupo(const char* nombre, double balance, int orden) {
        admin->from("grupos_negocio")
            .insert({{"id_grupo", nuevoId().toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", nombre},
                     {"color", "#EF4444"},
                     {"icono", "utensils"},
                     {"balance", balance},
                     {"orden", orden}})
            .execute();
    }
    // Signs in, sets the console PIN and opens "Cuentas (Grupos)".
    ui::erp::GruposScreen* entrar(Programa& programa) {
        // ASSERT macros can't be used in a function that returns a value, so failures here are
        // recorded with EXPECT and end in nullptr. The caller has to assert on the result before
        // using it.
        ui::TabletLayout* shell = hastaElMostrador(programa);
        EXPECT_NE(shell, nullptr);
        if (shell == nullptr) {
            return nullptr;
        }
        QTest::mouseClick(shell->rail()->tile(u"erp"_s), Qt::LeftButton);
        ui::erp::DialogoPinErp* d = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (d = visibleEn<ui::erp::DialogoPinErp>(&programa.window)) != nullptr; }));
        if (d == nullptr) {
            return nullptr;
        }
        // The dialog has only just appeared, so the helper lets its guard time pass before keys
        // and clicks are sent.
        esperarGuardiaDialogo();
        QTest::keyClicks(d, u"135790135790"_s);
        QTest::mouseClick(d->botonGuardar(), Qt::LeftButton);
        EXPECT_TRUE(waitUntil([&] { return showing(programa.gates, u"ConsolaErpScreen"_s); }, 20s));
        auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa.gates));
        if (consola == nullptr) {
            return nullptr;
        }
        auto erp = programa.startup->container()->get<ui::ErpProvider>();
        // The drawer is opened once the provider has loaded, so the accounts screen starts from
        // the groups in the store and not from a load still under way.
        EXPECT_TRUE(waitUntil([&] { return erp->status() == ui::ErpStatus::loaded; }, 20s));
        consola->abrirDrawer();
        QTest::mouseClick(consola->drawer()->boton(ui::erp::EntradaConsola::cuentas), Qt::LeftButton);
        EXPECT_EQ(consola->entradaActual(), ui::erp::EntradaConsola::cuentas);
        // The cast gives nullptr when another kind of screen is on top, which the caller's assert
        // then catches.
        return qobject_cast<ui::erp::GruposScreen*>(consola->pila()->top());
    }
    // Returns the JSON text of the number, so expectations carry no trailing zeros: 949.60 reads
    // 949.6. The comparison is of exact text, and a result with a floating-point remainder would
    // fail it. The name has to be the current one, after any edit.
    std::string balance(const char* nombre) const {
        return admin->from("grupos_negocio")
            .select("balance")
            .eq("id_negocio", negocio.toStdString())
            .eq("nombre", nombre)
            .single()["balance"]
            .dump();
    }
};

TEST_F(GruposErpProgramaTest, TheOwnerCreatesLinksEditsAndTransfersBetweenAccounts) {
    grupo("Cocina", 1250.10, 1);
    admin->from("categorias")
        .insert({{"id_categoria", "cat-tacos"}, {"id_negocio", negocio.toStdString()}, {"nombre", "Tacos"}})
        .execute();
    // The first element spells out std::pair so that the list's type can be deduced; the second
    // can then be a bare brace list.
    for (const auto& [id, nombre] : {std::pair{"prod-pastor", "Taco de pastor"}, {"prod-suadero", "Taco de suadero"}}) {
        admin->from("productos")
            .insert({{"id", id},
                     {"id_negocio", negocio.toStdString()},
                     {"id_categoria", "cat-tacos"},
                     {"nombre", nombre},
                     {"precio_base", 25}})
            .execute();
    }
    signDeviceIn();
    const auto programa = arrancar();
    ui::erp::GruposScreen* pantalla = entrar(*programa);
    ASSERT_NE(pantalla, nullptr);
    auto erp = programa->startup->container()->get<ui::ErpProvider>();

    // A new account; its catalogue link opens at once and takes one of the two tacos.
    clicEn(pantalla->findChild<QPushButton*>("nuevoGrupo"));
    esperarGuardiaDialogo();
    auto* d = visibleEn<ui::erp::ModalCrearEditarGrupo>(&programa->window);
    ASSERT_NE(d, nullptr);
    QTest::keyClicks(d->findChild<QLineEdit*>("nombreGrupo"), u"Barra"_s);
    clicEn(d->findChild<QPushButton*>("guardarGrupo"));
    // Saving a new account leads straight to the sheet, with no click in between, so the test
    // waits for it to appear.
    ui::erp::GrupoCatalogoFilterSheet* hoja = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (hoja = visibleEn<ui::erp::GrupoCatalogoFilterSheet>(&programa->window)) != nullptr; }, 20s));
    esperarGuardiaDialogo();
    ASSERT_EQ(hoja->secciones().size(), 1u) << "the program's catalogue reaches the sheet";
    // The section starts folded. A click on its title opens it, and its height has to reach the
    // bottom of row 1 before that row can take a click; clicking earlier would land outside the
    // widget.
    auto* tacos = hoja->secciones()[0];
    clicEn(tacos, tacos->rectTitulo().center());
    ASSERT_TRUE(waitUntil([&] { return tacos->height() >= tacos->rectFila(1).bottom(); })) << "room for its rows";
    clicEn(tacos, tacos->rectFila(1).center());
    // One of the category's two products is now linked. Row 1 is the pastor taco, as the stored
    // filter confirms below.
    EXPECT_EQ(tacos->insignia(), u"1/2"_s);
    saveScreenshot(programa->window, u"erp_programa_grupos_catalogo"_s);
    clicEn(hoja->findChild<QPushButton*>("guardarAsignacion"));
    // The sheet closing is the sign that the save has finished, so the row is read from the store
    // only after it.
    ASSERT_TRUE(
        waitUntil([&] { return visibleEn<ui::erp::GrupoCatalogoFilterSheet>(&programa->window) == nullptr; }, 20s));
    const Json fila = admin->from("grupos_negocio")
                          .select("id_grupo, filtro_catalogo, orden")
                          .eq("id_negocio", negocio.toStdString())
                          .eq("nombre", "Barra")
                          .single();
    EXPECT_EQ(fila["filtro_catalogo"]["productos"], Json::array({"prod-pastor"}));
    // The new account goes after Cocina, which was seeded with orden 1.
    EXPECT_EQ(fila["orden"], 2);
    // The program made this id, so it is read back from the store; the card's object name is built
    // from it.
    const QString idBarra = QString::fromStdString(fila["id_grupo"].get<std::string>());
    // The card is looked up again on each poll and may not exist yet, so both lookups are guarded.
    // Once this holds, the edit below can reach the card without a check.
    ASSERT_TRUE(waitUntil([&] {
        auto* tarjeta = pantalla->findChild<QWidget*>(u"tarjetaGrupo_"_s + idBarra);
        auto* menu = tarjeta != nullptr ? tarjeta->findChild<QPushButton*>("catalogoGrupo") : nullptr;
        return menu != nullptr && menu->text() == u"Menú: 1 prods"_s;
    }));

    // An edit of the new account keeps its link.
    clicEn(pantalla->findChild<QWidget*>(u"tarjetaGrupo_"_s + idBarra)->findChild<QPushButton*>("editarGrupo"));
    esperarGuardiaDialogo();
    d = visibleEn<ui::erp::ModalCrearEditarGrupo>(&programa->window);
    ASSERT_NE(d, nullptr);
    // The field already holds the name and the keys are added at its end, giving "Barra y
    // Terraza", the name the balance is looked up by later.
    QTest::keyClicks(d->findChild<QLineEdit*>("nombreGrupo"), u" y Terraza"_s);
    clicEn(d->findChild<QPushButton*>("guardarGrupo"));
    ASSERT_TRUE(
        waitUntil([&] { return visibleEn<ui::erp::ModalCrearEditarGrupo>(&programa->window) == nullptr; }, 20s));
    // The edit dialog changes the name only. A save that wrote the whole row without the filter
    // would empty the link, which this read from the store would show.
    EXPECT_EQ(admin->from("grupos_negocio")
                  .select("filtro_catalogo")
                  .eq("id_grupo", idBarra.toStdString())
                  .single()["filtro_catalogo"]["productos"],
              Json::array({"prod-pastor"}));

    // 300.50 from Cocina to the new account.
    ASSERT_TRUE(waitUntil([&] { return pantalla->findChild<QPushButton*>("transferirResumen") != nullptr; }));
    clicEn(pantalla->findChild<QPushButton*>("transferirResumen"));
    esperarGuardiaDialogo();
    auto* t = visibleEn<ui::erp::ModalTransferenciaFondos>(&programa->window);
    ASSERT_NE(t, nullptr);
    // The new account is already chosen as the destination, so the test picks neither side; the
    // balances below show that the money left Cocina.
    EXPECT_EQ(t->findChild<QComboBox*>("destino")->currentData().toString(), idBarra);
    QTest::keyClicks(t->findChild<QLineEdit*>("monto"), u"300.50"_s);
    QTest::keyClicks(t->findChild<QLineEdit*>("nota"), u"Fondo de caja"_s);
    saveScreenshot(programa->window, u"erp_programa_grupos_transferencia"_s);
    clicEn(t->findChild<QPushButton*>("confirmarTransferencia"));
    ASSERT_TRUE(
        waitUntil([&] { return visibleEn<ui::erp::ModalTransferenciaFondos>(&programa->window) == nullptr; }, 20s));
    // 1250.10 - 300.50 = 949.60, and the new account goes from zero to 300.50. Both are read from
    // the store as soon as the dialog has closed, so the two sides have to be written by then.
    EXPECT_EQ(balance("Cocina"), "949.6");
    EXPECT_EQ(balance("Barra y Terraza"), "300.5");
    // The store is already right at this point; the card follows once the provider's new figures
    // reach the screen, hence the wait.
    ASSERT_TRUE(waitUntil([&] {
        auto* b = pantalla->findChild<QWidget*>(u"tarjetaGrupo_"_s + idBarra)->findChild<QLabel*>("balanceGrupo");
        return b != nullptr && b->text() == u"Balance: $300.50"_s;
    }));
    // A transfer only moves money: 949.60 + 300.50 is the 1250.10 from the start. Counting one
    // side alone would change this total.
    EXPECT_EQ(pantalla->findChild<QLabel*>("balanceConsolidado")->text(), u"$1,250.10"_s);
    saveScreenshot(programa->window, u"erp_programa_grupos_lista"_s);
}

TEST_F(GruposErpProgramaTest, ABusinessWithoutGroupsLoadsTheTemplate) {
    signDeviceIn();
    const auto programa = arrancar();
    ui::erp::GruposScreen* pantalla = entrar(*programa);
    ASSERT_NE(pantalla, nullptr);
    // No group was seeded, so the screen shows its empty view, where this button is found.
    auto* plantilla = pantalla->findChild<QPushButton*>("cargarPlantilla");
    ASSERT_NE(plantilla, nullptr);
    EXPECT_EQ(plantilla->text(), u"Cargar Plantilla \"Car Wash, Restaurante y Bar\""_s);
    clicEn(plantilla);
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    // Waits for the data and for the list that replaces the empty view, as the groups may be in
    // the provider before the widget is built.
    ASSERT_TRUE(
        waitUntil([&] { return erp->grupos().size() >= 2 && pantalla->findChild<QWidget*>("listaGrupos"); }, 20s));
    EXPECT_NE(pantalla->findChild<QPushButton*>("transferirResumen"), nullptr);
    // Compares the store with the provider, so groups shown on the screen but never saved, or
    // saved only in part, would be noticed. The number itself is left to the template.
    const Json grupos =
        admin->from("grupos_negocio").select("nombre").eq("id_negocio", negocio.toStdString()).execute();
    EXPECT_EQ(grupos.size(), erp->grupos().size());
}

} // namespace
} // namespace korvel::test
