// The ledger categories offscreen with real clicks and keys, saving and deleting through the stand-in: the
// categories screen (tab counts under the group filter, the delete flow with its system dialog, a new category's
// kind and group, editing keeping the kind), the category form (blank name, swatches, icons, no group, a
// subcategory, a failed save), the painted grid (empty texts, marks, group names, colour fallback, tap, hold and
// context menu). Screenshots of each.

#include "app/core/theme/theme_roles.h"
#include "app/core/utils/erp_icon_helper.h"
#include "app/data/datasources/local/erp_local_data_source.h"
#include "app/data/datasources/remote/erp_remote_data_source.h"
#include "app/data/repositories/erp/erp_repository_impl.h"
#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/categorias/categorias_grid.h"
#include "app/presentation/screens/erp/categorias/dialogo_categoria_sistema.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_form_dialog.h"
#include "app/presentation/screens/erp/categorias/erp_categorias_screen.h"
#include "app/presentation/widgets/bottom_sheet.h"
#include "app/presentation/widgets/snack_bar.h"
#include "localplatform/server/pg_connection.h"
#include "tests/data/local_store_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/event_wait.h"
#include "tests/support/fault_proxy.h"
#include "tests/support/local_platform.h"
#include "tests/support/teclear.h"
#include "tests/support/test_business.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QStyleHints>
#include <QTest>
#include <QToolButton>
#include <QUuid>

namespace korvel::ui::erp {
namespace {

using namespace std::chrono_literals;
using namespace Qt::StringLiterals;
using domain::ErpCategoria;
using test::clicEn;
using test::esperarGuardiaDialogo;
using test::visibleEn;
using test::waitUntil;

// Gathers the text of every notice under the window at any depth, hidden ones included. The tests
// poll it to learn how a save or delete ended, and print it when a wait runs out.
QStringList avisos(QWidget* ventana) {
    QStringList textos;
    for (auto* barra : ventana->findChildren<SnackBar*>()) {
        textos << barra->text();
    }
    return textos;
}

// Fills what the grid's test needs and leaves the business id unset, since these categories are
// handed to the grid directly and never stored.
ErpCategoria cat(const QString& id, const QString& nombre, const QString& tipo, std::optional<QString> grupo = {},
                 std::optional<QString> padre = {}, bool sistema = false, const QString& color = u"#EF4444"_s) {
    ErpCategoria c;
    c.idCategoriaErp = id;
    c.nombre = nombre;
    c.tipo = tipo;
    c.idGrupo = std::move(grupo);
    c.idCategoriaPadre = std::move(padre);
    c.esSistema = sistema;
    c.color = color;
    return c;
}

// A business on the stand-in with two groups and a small chart of categories, the ledger behind a fault proxy.
class CategoriasErpTest : public test::LocalStoreTest {
protected:
    // The base class is set up first because store() is used below. The rows are then written
    // straight to the database before the provider loads, so the first load already finds them.
    void SetUp() override {
        LocalStoreTest::SetUp();
        negocio = test::createTestBusiness(QStringLiteral("Categorías Libro"));
        const std::string n = negocio.id.toStdString();
        // The order column puts "Cocina" before "Barra". The keyboard steps through the group
        // selector count on that.
        pg().exec("insert into grupos_negocio (id_grupo, id_negocio, nombre, color, icono, orden) values "
                  "($1, $3, 'Cocina', '#EF4444', 'utensils', 1), ($2, $3, 'Barra', '#3B82F6', 'glass-water', 2)",
                  {id("g-cocina"), id("g-barra"), n});
        // Four expenses and one income, each for a case: "Renta" has no group, "Gas LP" is a
        // subcategory of "Insumos", "Salidas de Caja (POS)" belongs to the system and "Propinas"
        // has a colour that cannot be read, which loading must survive.
        categoria("c-renta", "Renta", "gasto", 1, {}, {}, false, "#EC4899");
        categoria("c-insumos", "Insumos", "gasto", 2, id("g-cocina"));
        categoria("c-gas", "Gas LP", "gasto", 3, id("g-cocina"), id("c-insumos"));
        categoria("c-salidas", "Salidas de Caja (POS)", "gasto", 4, {}, {}, true);
        categoria("c-propinas", "Propinas", "ingreso", 5, id("g-barra"), {}, false, "no-es-color");
        // The provider's requests pass through this proxy, so a test can make a single one fail.
        // Rows written or read with pg() go around it.
        proxy = std::make_unique<test::FaultProxy>(test::localPlatform().supabaseUrl.toStdString());
        auto remoto =
            std::make_shared<data::ErpRemoteDataSource>(test::backendClientFor(proxy->url(), negocio.token, 8s));
        // The real repository joins the remote source with a local one over the test's store, so
        // the screens run on the same path as in the program.
        erp = std::make_shared<ErpProvider>(
            std::make_shared<data::ErpRepositoryImpl>(remoto, std::make_shared<data::ErpLocalDataSource>(store())));
        auto carga = erp->cargarDatos(negocio.id);
        ASSERT_TRUE(waitUntil([&] { return carga.isFinished(); }, 20s));
        // A finished load may still have failed, so the status is checked apart from the wait.
        ASSERT_EQ(erp->status(), ErpStatus::loaded);
    }
    // Taken down from user to used: the screen holds a raw pointer to the provider, the provider's
    // requests go through the proxy, and the local source uses the base class's store, which goes
    // last.
    void TearDown() override {
        pantalla.reset();
        erp.reset();
        proxy.reset();
        LocalStoreTest::TearDown();
    }
    // Opens a new connection at each call and talks to the database directly, so a fault rule on
    // the proxy never affects what a test checks.
    static localplatform::PgConnection pg() {
        return localplatform::PgConnection(test::localPlatform().databaseUrl.toStdString());
    }
    // Adds the test's suffix to a readable base, so "c-renta" becomes "c-renta-" and eight
    // characters. Rows that other tests leave in the same database cannot collide with these.
    std::string id(const char* base) const { return std::string(base) + "-" + sufijo; }
    QString qid(const char* base) const { return QString::fromStdString(id(base)); }
    // Inserts one category as given; an empty group or parent is stored as SQL null. The icon is
    // "receipt" for all of them.
    void categoria(const char* base, const char* nombre, const char* tipo, int orden,
                   std::optional<std::string> grupo = {}, std::optional<std::string> padre = {}, bool sistema = false,
                   const char* color = "#F59E0B") {
        pg().exec("insert into erp_categorias (id_categoria_erp, id_negocio, id_grupo, id_categoria_padre, es_sistema, "
                  "nombre, tipo, icono, color, orden) values ($1, $2, $3, $4, $5, $6, $7, 'receipt', $8, $9)",
                  {id(base), negocio.id.toStdString(), grupo, padre, sistema ? "true" : "false", nombre, tipo, color,
                   std::to_string(orden)});
    }
    // The stored row's columns, or none when it is gone.
    std::optional<std::vector<std::optional<std::string>>> fila(const std::string& where, const std::string& valor) {
        // The tests read the result by position: 0 kind, 1 group, 2 parent, 3 name, 4 colour, 5
        // icon, 6 order. where is a column name put into the query as it is, while the value is
        // bound. The order is cast so that every column reads as text.
        auto r = pg().exec("select tipo, id_grupo, id_categoria_padre, nombre, color, icono, orden::text from "
                           "erp_categorias where id_negocio = $1 and " +
                               where + " = $2",
                           {negocio.id.toStdString(), valor});
        if (r.rows() == 0) {
            return std::nullopt;
        }
        std::vector<std::optional<std::string>> v;
        for (int c = 0; c < r.columns(); ++c) {
            // A null column becomes an empty inner optional. That keeps "the category has no
            // group" apart from "the row is gone", which is the empty outer one.
            v.push_back(r.isNull(0, c) ? std::nullopt : std::optional(r.text(0, c)));
        }
        return v;
    }
    // Opens the screen over the loaded provider, replacing an earlier one. A group id starts it
    // filtered to that group.
    void abrir(std::optional<QString> idGrupo = {}) {
        pantalla = std::make_unique<ErpCategoriasScreen>(erp.get(), nullptr, std::move(idGrupo));
        pantalla->resize(900, 800);
        pantalla->show();
        QTest::qWait(20);
    }
    // Names in the order the grid holds them, for tab 0 (expenses) or tab 1 (income), after the
    // group filter.
    QStringList nombres(int pestana) const {
        QStringList l;
        for (const auto& c : pantalla->grid(pestana)->categorias()) {
            l << c.nombre;
        }
        return l;
    }
    // Gives -1 for a name the tab does not list, so a test names a tile that is there under the
    // current filter.
    int indiceDe(int pestana, const QString& nombre) const {
        const QStringList l = nombres(pestana);
        return static_cast<int>(l.indexOf(nombre));
    }
    // The point is in the grid's own coordinates, so events built from it are sent to the grid and
    // not to the screen.
    QPoint centroTile(int pestana, const QString& nombre) const {
        return pantalla->grid(pestana)->rectTile(indiceDe(pestana, nombre)).center();
    }
    // Null while no form is visible. The tests wait for that to learn that a save has ended and
    // closed the form.
    ErpCategoriaFormDialog* formulario() { return visibleEn<ErpCategoriaFormDialog>(pantalla.get()); }
    // Waits for the form and then for the dialog guard before anything in it is clicked. It
    // returns null when no form comes, and the callers assert on that.
    ErpCategoriaFormDialog* esperarFormulario() {
        ErpCategoriaFormDialog* f = nullptr;
        waitUntil([&] { return (f = formulario()) != nullptr; }, 5s);
        if (f != nullptr) {
            esperarGuardiaDialogo();
        }
        return f;
    }
    QString tituloDe(QWidget* w) { return w->findChild<QLabel*>(QStringLiteral("tituloModal"))->text(); }

    test::TestBusiness negocio;
    // Each test gets a new fixture object from the framework, and with it a new suffix.
    std::string sufijo = QUuid::createUuid().toString(QUuid::WithoutBraces).left(8).toStdString();
    std::unique_ptr<test::FaultProxy> proxy;
    std::shared_ptr<ErpProvider> erp;
    std::unique_ptr<ErpCategoriasScreen> pantalla;
};

// Walks through the group selector and checks that both tab labels count what their grids list
// under the chosen group.
TEST_F(CategoriasErpTest, TabCountsFollowTheGroupFilter) {
    abrir();
    QComboBox* filtro = pantalla->selectorGrupo();
    ASSERT_NE(filtro, nullptr) << "the ledger has groups";
    EXPECT_EQ(filtro->itemText(0), u"Todos los Grupos");
    EXPECT_EQ(filtro->currentText(), u"Todos los Grupos");
    // The subcategory and the system category count like the others: Renta, Insumos, Gas LP and
    // Salidas make 4.
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (4)");
    EXPECT_EQ(nombres(0), (QStringList{u"Renta"_s, u"Insumos"_s, u"Gas LP"_s, u"Salidas de Caja (POS)"_s}));
    // Loading also made the counter's income category.
    const int ingresos = static_cast<int>(nombres(1).size());
    EXPECT_TRUE(nombres(1).contains(u"Propinas"_s));
    EXPECT_EQ(pantalla->botonPestana(1)->text(), QStringLiteral("INGRESOS (%1)").arg(ingresos));
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_gastos_todos"));
    clicEn(pantalla->botonPestana(1));
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_ingresos_todos"));

    // The keyboard chooses "Cocina", the first group.
    filtro->setFocus();
    QTest::keyClick(filtro, Qt::Key_Down);
    EXPECT_EQ(pantalla->filtroGrupo(), qid("g-cocina"));
    // "Insumos" and "Gas LP" are left. Categories without a group, such as "Renta" and the system
    // one, do not show under a chosen group.
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (2)");
    EXPECT_EQ(pantalla->botonPestana(1)->text(), u"INGRESOS (0)");
    EXPECT_EQ(pantalla->grid(1)->textoVacio(), u"No hay categorías de ingreso registradas.");
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_ingresos_cocina"));
    clicEn(pantalla->botonPestana(0));
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_gastos_cocina"));
    QTest::keyClick(filtro, Qt::Key_Down);
    // One more step reaches "Barra", which has "Propinas" and no expenses.
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (0)");
    EXPECT_EQ(pantalla->botonPestana(1)->text(), u"INGRESOS (1)");

    // Opened for one group (the accounts screen's "n categorías").
    abrir(qid("g-barra"));
    EXPECT_EQ(pantalla->selectorGrupo()->currentText(), u"Barra");
    EXPECT_EQ(pantalla->botonPestana(1)->text(), u"INGRESOS (1)");
}

// Creates an income category under a group filter and an expense without one, then edits a stored
// category. Each result is read from the database as well as from the screen.
TEST_F(CategoriasErpTest, NewCategoriesTakeTheOpenTabAndTheFilteredGroupAndEditingKeepsTheKind) {
    abrir(qid("g-cocina"));
    clicEn(pantalla->botonPestana(1));
    clicEn(pantalla->botonAnadir());
    ErpCategoriaFormDialog* f = esperarFormulario();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tituloDe(f), u"Nueva Categoría");
    EXPECT_EQ(f->tipo(), u"ingreso");
    // The form starts on the group the screen is filtered to, not on "General / Sin Grupo".
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("grupoCategoria"))->currentText(), u"Cocina");
    // The outer blanks are dropped on saving: the row is looked up below by the trimmed name.
    test::teclear(f->findChild<QLineEdit*>(QStringLiteral("nombreCategoria")), u"  Propinas de Cocina "_s);
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_form_nueva"));
    // Counted before the save, because the new category joins the list and would shift the
    // expected order by one.
    const std::size_t cargadas = erp->categorias().size();
    clicEn(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria")));
    // The form closes when the save succeeds. If it stays open, the notices printed here give the
    // reason.
    ASSERT_TRUE(waitUntil([&] { return formulario() == nullptr; }, 15s))
        << avisos(pantalla.get()).join(u'|').toStdString();
    auto guardada = fila("nombre", "Propinas de Cocina");
    ASSERT_TRUE(guardada);
    EXPECT_EQ((*guardada)[0], "ingreso");
    EXPECT_EQ((*guardada)[1], id("g-cocina"));
    EXPECT_EQ((*guardada)[2], std::nullopt);
    // Colour and icon were not touched, so the row gets the form's defaults, the first swatch and
    // the first icon.
    EXPECT_EQ((*guardada)[4], "#0EA5E9");
    EXPECT_EQ((*guardada)[5], "tag");
    EXPECT_EQ((*guardada)[6], std::to_string(cargadas + 1)) << "after every loaded category, both kinds";
    // "Cocina" had no income category before, so the new one makes 1. The list picks it up without
    // the test loading again.
    EXPECT_EQ(pantalla->botonPestana(1)->text(), u"INGRESOS (1)");

    // "Todos los Grupos": a new expense has no group.
    QComboBox* filtro = pantalla->selectorGrupo();
    filtro->setFocus();
    // One key up from "Cocina", the first group, returns to the entry for all groups.
    QTest::keyClick(filtro, Qt::Key_Up);
    ASSERT_EQ(pantalla->filtroGrupo(), std::nullopt);
    clicEn(pantalla->botonPestana(0));
    // The second add button, in the bar, opens the same form with the same rules.
    clicEn(pantalla->botonAnadirBarra());
    f = esperarFormulario();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->tipo(), u"gasto");
    EXPECT_EQ(f->findChild<QComboBox*>(QStringLiteral("grupoCategoria"))->currentText(), u"General / Sin Grupo");
    test::teclear(f->findChild<QLineEdit*>(QStringLiteral("nombreCategoria")), u"Químicos"_s);
    // Return in the name field saves just as the button does.
    QTest::keyClick(f->findChild<QLineEdit*>(QStringLiteral("nombreCategoria")), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return formulario() == nullptr; }, 15s));
    guardada = fila("nombre", "Químicos");
    ASSERT_TRUE(guardada);
    EXPECT_EQ((*guardada)[0], "gasto");
    // "General / Sin Grupo" is stored as null, not as an empty text.
    EXPECT_EQ((*guardada)[1], std::nullopt);

    // A tap edits; the kind switch does not react and the kind stays.
    clicEn(pantalla->grid(0), centroTile(0, u"Renta"_s));
    f = esperarFormulario();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tituloDe(f), u"Editar Categoría");
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria"))->text(), u"Actualizar Categoría");
    // Clicking the other kind while editing must leave both the value and the marked button on
    // "gasto"; otherwise an edit could move a category, with its entries, to the other tab.
    clicEn(f->findChild<QPushButton*>(QStringLiteral("tipoIngreso")));
    EXPECT_EQ(f->tipo(), u"gasto");
    EXPECT_TRUE(f->findChild<QPushButton*>(QStringLiteral("tipoGasto"))->property("seleccionado").toBool());
    auto* nombre = f->findChild<QLineEdit*>(QStringLiteral("nombreCategoria"));
    // Selects the old name so that typing replaces it instead of adding to it.
    nombre->selectAll();
    test::teclear(nombre, u"Renta del Local"_s);
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_form_editar"));
    clicEn(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria")));
    ASSERT_TRUE(waitUntil([&] { return formulario() == nullptr; }, 15s));
    // Looked up by id, since the name has just changed. This also shows that the edit updated the
    // row and did not add another.
    guardada = fila("id_categoria_erp", id("c-renta"));
    ASSERT_TRUE(guardada);
    EXPECT_EQ((*guardada)[3], "Renta del Local");
    EXPECT_EQ((*guardada)[0], "gasto");
    EXPECT_EQ((*guardada)[6], "1") << "the order stays";
    EXPECT_TRUE(nombres(0).contains(u"Renta del Local"_s));
}

// Goes through the ways to ask for a delete, by hold and by context menu, and through each
// outcome: refused for a system category, cancelled, failed on the backend, done for one category
// and done for a parent with its subcategory.
TEST_F(CategoriasErpTest, ASystemCategoryIsRefusedAndADeleteIsConfirmedOrCancelled) {
    abrir();
    // Holding the system category opens its dialog; nothing is deleted whatever the user does.
    QTest::mousePress(pantalla->grid(0), Qt::LeftButton, Qt::NoModifier, centroTile(0, u"Salidas de Caja (POS)"_s));
    DialogoCategoriaSistema* sistema = nullptr;
    // The dialog has to appear while the button is still down, as the release comes after this
    // wait. A hold is recognised by time, not by letting go.
    ASSERT_TRUE(
        waitUntil([&] { return (sistema = visibleEn<DialogoCategoriaSistema>(pantalla.get())) != nullptr; }, 5s));
    QTest::mouseRelease(pantalla->grid(0), Qt::LeftButton, Qt::NoModifier, centroTile(0, u"Salidas de Caja (POS)"_s));
    EXPECT_EQ(formulario(), nullptr) << "the release after a hold edits nothing";
    EXPECT_EQ(tituloDe(sistema), u"Categoría del Sistema");
    EXPECT_EQ(sistema->findChild<QLabel*>(QStringLiteral("textoSistema"))->text(),
              u"La categoría \"Salidas de Caja (POS)\" es administrada automáticamente por el sistema (POS, Nómina o "
              u"Crédito) y no puede ser eliminada.");
    esperarGuardiaDialogo();
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_sistema"));
    clicEn(sistema->findChild<QPushButton*>(QStringLiteral("entendido")));
    ASSERT_TRUE(waitUntil([&] { return visibleEn<DialogoCategoriaSistema>(pantalla.get()) == nullptr; }, 5s));
    // The row is still there after the dialog is closed, so it informs and deletes nothing.
    EXPECT_TRUE(fila("id_categoria_erp", id("c-salidas")));

    // The mouse's context menu asks; "Cancelar" keeps it.
    const auto eliminarPorMenu = [&](const QString& nombre) -> QWidget* {
        // The event carries the tile's centre both in grid and in screen coordinates: the first
        // finds the tile, the second is where a menu belongs on the screen.
        QContextMenuEvent evento(QContextMenuEvent::Mouse, centroTile(0, nombre),
                                 pantalla->grid(0)->mapToGlobal(centroTile(0, nombre)));
        QApplication::sendEvent(pantalla->grid(0), &evento);
        QMenu* menu = nullptr;
        waitUntil([&] { return (menu = visibleEn<QMenu>(pantalla->grid(0))) != nullptr; }, 5s);
        EXPECT_NE(menu, nullptr);
        // A lambda that returns a value cannot use the fatal assertions, so the failure is noted
        // above and null is returned for the caller to assert on.
        if (menu == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(menu->actions().front()->text(), u"Eliminar");
        // A menu entry is no widget of its own, so the click goes to the menu at the entry's
        // rectangle.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().front()).center());
        QWidget* confirmar = nullptr;
        // The confirmation may be a window of its own or a child of the screen. Top-level widgets
        // are searched first, then the screen's children, and the wait ends once the one found is
        // visible.
        waitUntil(
            [&] {
                for (auto* w : QApplication::topLevelWidgets()) {
                    if (w->isVisible() && w->objectName() == u"confirmarEliminarCategoria") {
                        confirmar = w;
                    }
                }
                if (confirmar == nullptr) {
                    confirmar = pantalla->findChild<QWidget*>(QStringLiteral("confirmarEliminarCategoria"));
                }
                return confirmar != nullptr && confirmar->isVisible();
            },
            5s);
        return confirmar;
    };
    QWidget* confirmar = eliminarPorMenu(u"Insumos"_s);
    ASSERT_NE(confirmar, nullptr);
    esperarGuardiaDialogo();
    clicEn(confirmar->findChild<QPushButton*>(QStringLiteral("cancelarEliminarCategoria")));
    // Cancelling gives no sign to wait for. The short pause leaves time for a wrong delete to
    // reach the database before the row is checked.
    QTest::qWait(100);
    EXPECT_TRUE(fila("id_categoria_erp", id("c-insumos")));
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (4)");

    // A refused delete says so and leaves the list.
    test::FaultRule falla;
    // The proxy answers a DELETE on the categories with an error 500. The rule is not taken away
    // before the next delete, which has to succeed, so the test counts on it acting on one
    // request.
    falla.match.method = "DELETE";
    falla.match.pathContains = "erp_categorias";
    falla.mode = test::FaultMode::canned;
    falla.status = 500;
    falla.body = R"({"code":"XX000","message":"Sin conexión con el libro","details":null,"hint":null})";
    proxy->addRule(falla);
    confirmar = eliminarPorMenu(u"Renta"_s);
    ASSERT_NE(confirmar, nullptr);
    esperarGuardiaDialogo();
    clicEn(confirmar->findChild<QPushButton*>(QStringLiteral("eliminarCategoria")));
    // The wait looks for the start of the notice, so it does not depend on how the backend's
    // message is worded after it.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QString& a : avisos(pantalla.get())) {
                if (a.startsWith(u"Error: ")) {
                    return true;
                }
            }
            return false;
        },
        15s))
        << avisos(pantalla.get()).join(u'|').toStdString();
    // The tile stays along with the row: the screen does not drop a category before the backend
    // has agreed.
    EXPECT_TRUE(nombres(0).contains(u"Renta"_s));
    EXPECT_TRUE(fila("id_categoria_erp", id("c-renta")));

    // "Eliminar" deletes the category alone; its entries keep its id.
    pg().exec("insert into erp_transacciones (id_transaccion, id_negocio, id_categoria_erp, tipo, monto) values "
              "($1, $2, $3, 'gasto', 10.50)",
              {id("t-renta"), negocio.id.toStdString(), id("c-renta")});
    confirmar = eliminarPorMenu(u"Renta"_s);
    ASSERT_NE(confirmar, nullptr);
    esperarGuardiaDialogo();
    clicEn(confirmar->findChild<QPushButton*>(QStringLiteral("eliminarCategoria")));
    ASSERT_TRUE(waitUntil([&] { return avisos(pantalla.get()).contains(u"Categoría \"Renta\" eliminada."_s); }, 15s))
        << avisos(pantalla.get()).join(u'|').toStdString();
    EXPECT_FALSE(fila("id_categoria_erp", id("c-renta")));
    // Four expenses less "Renta" make 3. The failed attempt before this one took nothing off the
    // count.
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (3)");
    auto entrada =
        pg().exec("select id_categoria_erp from erp_transacciones where id_transaccion = $1", {id("t-renta")});
    ASSERT_EQ(entrada.rows(), 1);
    // The movement outlives its category and still names it, so code that reads the ledger must
    // cope with a category id that no longer exists.
    EXPECT_EQ(entrada.text(0, 0), id("c-renta"));

    // A parent goes with its subcategories, on the backend and in the list.
    ASSERT_TRUE(nombres(0).contains(u"Gas LP"_s));
    confirmar = eliminarPorMenu(u"Insumos"_s);
    ASSERT_NE(confirmar, nullptr);
    esperarGuardiaDialogo();
    clicEn(confirmar->findChild<QPushButton*>(QStringLiteral("eliminarCategoria")));
    ASSERT_TRUE(waitUntil([&] { return avisos(pantalla.get()).contains(u"Categoría \"Insumos\" eliminada."_s); }, 15s))
        << avisos(pantalla.get()).join(u'|').toStdString();
    // Only "Insumos" was asked for; its subcategory's row goes with it.
    EXPECT_FALSE(fila("id_categoria_erp", id("c-gas")));
    EXPECT_EQ(nombres(0), QStringList{u"Salidas de Caja (POS)"_s});
    // The 3 left lose "Insumos" and "Gas LP", which leaves the system category.
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (1)");
    // The provider's own list is checked as well as the grid, because other screens read their
    // categories from it.
    EXPECT_TRUE(std::none_of(erp->categorias().begin(), erp->categorias().end(),
                             [&](const ErpCategoria& c) { return c.idCategoriaErp == qid("c-gas"); }));
}

// Opens the form directly for a subcategory, then takes it through a blank name, a failed save and
// a good one. The last part edits stored categories whose colours differ from the swatches.
TEST_F(CategoriasErpTest, TheFormRefusesABlankNameComparesSwatchesWithoutCaseAndKeepsInputOnAFailedSave) {
    abrir();
    // A subcategory of "Insumos" in its group.
    AperturaCategoria a;
    a.tipo = QStringLiteral("gasto");
    a.idGrupo = qid("g-cocina");
    a.idCategoriaPadre = qid("c-insumos");
    // The callback may hand back an empty result, so cerrado records separately that the form has
    // closed.
    std::optional<ErpCategoria> resultado;
    bool cerrado = false;
    ErpCategoriaFormDialog::show(pantalla.get(), erp.get(), nullptr, a, [&](std::optional<ErpCategoria> c) {
        resultado = std::move(c);
        cerrado = true;
    });
    ErpCategoriaFormDialog* f = esperarFormulario();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(tituloDe(f), u"Nueva Subcategoría");
    EXPECT_EQ(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria"))->text(), u"Crear Categoría");
    ASSERT_EQ(f->discosColor().size(), 12u);
    EXPECT_TRUE(f->discosColor()[0]->isChecked()) << "#0EA5E9 first";
    ASSERT_EQ(f->mosaicosIcono().size(), 19u);
    // An icon's button is named "icono_" and the icon's name, which is how the test finds
    // "icono_truck" below.
    EXPECT_EQ(f->mosaicosIcono().front()->objectName(), u"icono_tag");
    EXPECT_EQ(f->mosaicosIcono().back()->objectName(), u"icono_trending-up");
    EXPECT_TRUE(f->mosaicosIcono().front()->isChecked());

    auto* nombre = f->findChild<QLineEdit*>(QStringLiteral("nombreCategoria"));
    test::teclear(nombre, u"   "_s);
    clicEn(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria")));
    // A name of blanks counts as empty: the notice shows, no save starts and the callback is not
    // called.
    EXPECT_TRUE(avisos(pantalla.get()).contains(u"Ingresa el nombre de la categoría."_s));
    EXPECT_FALSE(f->guardando());
    EXPECT_FALSE(cerrado);

    clicEn(f->findChild<QToolButton*>(QStringLiteral("icono_truck")));
    EXPECT_EQ(f->iconoSeleccionado(), u"truck");
    clicEn(f->discosColor()[9]);
    EXPECT_EQ(f->colorSeleccionado(), u"#14B8A6");
    // Removes the typed blanks, so the stored name below is exactly "Tortillería".
    nombre->clear();
    test::teclear(nombre, u"Tortillería"_s);
    test::saveScreenshot(*pantalla, QStringLiteral("erp_categorias_form_sub"));

    // A refused save keeps the input and the dialog.
    test::FaultRule falla;
    // Creating sends a POST, so this rule hits the save and not the reading of the ledger. As with
    // the delete, it must act on one request for the second save to pass.
    falla.match.method = "POST";
    falla.match.pathContains = "erp_categorias";
    falla.mode = test::FaultMode::canned;
    falla.status = 500;
    falla.body = R"({"code":"XX000","message":"El libro no respondió","details":null,"hint":null})";
    proxy->addRule(falla);
    clicEn(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria")));
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const QString& t : avisos(pantalla.get())) {
                if (t.startsWith(u"Error al guardar: ")) {
                    return true;
                }
            }
            return false;
        },
        15s));
    // The same form object is still open, not a new one filled in again.
    EXPECT_EQ(formulario(), f);
    // The form has to leave its saving state after a failure, or the second press below could not
    // save.
    EXPECT_FALSE(f->guardando());
    EXPECT_EQ(nombre->text(), u"Tortillería");
    EXPECT_EQ(f->iconoSeleccionado(), u"truck");

    // Nothing is typed again: the kept name, icon and colour are what is stored now.
    clicEn(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria")));
    ASSERT_TRUE(waitUntil([&] { return cerrado; }, 15s));
    ASSERT_TRUE(resultado);
    EXPECT_FALSE(resultado->idCategoriaErp.isEmpty()) << "the stored category comes back";
    // The parent and group given on opening reach both the returned category and the row, though
    // the form was never asked to choose them.
    EXPECT_EQ(resultado->idCategoriaPadre, qid("c-insumos"));
    auto guardada = fila("nombre", "Tortillería");
    ASSERT_TRUE(guardada);
    EXPECT_EQ((*guardada)[2], id("c-insumos"));
    EXPECT_EQ((*guardada)[1], id("g-cocina"));
    EXPECT_EQ((*guardada)[4], "#14B8A6");
    EXPECT_EQ((*guardada)[5], "truck");

    // A colour in another case is its swatch; one not offered stays selected with no swatch marked, and saved again.
    pg().exec("update erp_categorias set color = '#ec4899' where id_categoria_erp = $1", {id("c-renta")});
    pg().exec("update erp_categorias set color = '#123456' where id_categoria_erp = $1", {id("c-insumos")});
    // The colours were changed in the database behind the provider's back, so the ledger is loaded
    // again before the forms open.
    auto recarga = erp->cargarDatos(negocio.id, true);
    ASSERT_TRUE(waitUntil([&] { return recarga.isFinished(); }, 15s));
    clicEn(pantalla->grid(0), centroTile(0, u"Renta"_s));
    f = esperarFormulario();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->discosColor()[4]->isChecked()) << "#EC4899";
    // Leaves the form without saving, so the colour of "Renta" stays as written above.
    f->findChild<QToolButton*>(QStringLiteral("cerrar"))->click();
    ASSERT_TRUE(waitUntil([&] { return formulario() == nullptr; }, 5s));
    clicEn(pantalla->grid(0), centroTile(0, u"Insumos"_s));
    f = esperarFormulario();
    ASSERT_NE(f, nullptr);
    // "#123456" is none of the twelve swatches. Marking one anyway would suggest a colour the
    // category does not have.
    for (auto* d : f->discosColor()) {
        EXPECT_FALSE(d->isChecked());
    }
    // "General / Sin Grupo" takes the category out of its group.
    auto* grupo = f->findChild<QComboBox*>(QStringLiteral("grupoCategoria"));
    grupo->setFocus();
    // "Insumos" is in "Cocina", the entry right after "General / Sin Grupo", so one key up reaches
    // the latter.
    QTest::keyClick(grupo, Qt::Key_Up);
    EXPECT_EQ(f->idGrupo(), std::nullopt);
    clicEn(f->findChild<QPushButton*>(QStringLiteral("guardarCategoria")));
    ASSERT_TRUE(waitUntil([&] { return formulario() == nullptr; }, 15s));
    guardada = fila("id_categoria_erp", id("c-insumos"));
    ASSERT_TRUE(guardada);
    // The group was the one thing changed. The colour without a swatch must survive the save and
    // not turn into a default.
    EXPECT_EQ((*guardada)[4], "#123456");
    EXPECT_EQ((*guardada)[1], std::nullopt);
}

// The grid alone: what each tile shows and what a tap, a hold and the context menu ask for.
TEST(CategoriasGridTest, TilesShowMarksGroupNamesAndFallbackColourAndReportTapHoldAndMenu) {
    // The empty text depends on the kind given to the constructor, since with no categories there
    // is nothing else to take it from.
    for (const char* tipo : {"gasto", "ingreso"}) {
        CategoriasGrid vacio(QString::fromLatin1(tipo));
        vacio.setCategorias({}, {});
        EXPECT_EQ(vacio.textoVacio(), QStringLiteral("No hay categorías de %1 registradas.").arg(QLatin1String(tipo)));
        vacio.resize(400, 300);
        test::saveScreenshot(vacio, QStringLiteral("erp_categorias_grid_vacio_") + QLatin1String(tipo));
    }
    domain::GrupoNegocio cocina;
    cocina.idGrupo = QStringLiteral("g1");
    cocina.nombre = QStringLiteral("Cocina");
    CategoriasGrid grid(QStringLiteral("gasto"));
    // Each tile has one trait to check: 0 is plain, 1 is in a known group, 2 names a group missing
    // from the list, 3 is both a system category and a subcategory, and 4 has a colour that cannot
    // be read.
    grid.setCategorias({cat(u"a"_s, u"General"_s, u"gasto"_s), cat(u"b"_s, u"De Cocina"_s, u"gasto"_s, u"g1"_s),
                        cat(u"c"_s, u"De un grupo borrado"_s, u"gasto"_s, u"g-borrado"_s),
                        cat(u"d"_s, u"Sistema y sub"_s, u"gasto"_s, {}, u"a"_s, true),
                        cat(u"e"_s, u"Sin color legible"_s, u"gasto"_s, {}, {}, false, u"verde"_s)},
                       {cocina});
    EXPECT_EQ(grid.nombreGrupoMostrado(0), QString());
    EXPECT_EQ(grid.nombreGrupoMostrado(1), u"Cocina");
    // A group id without its group shows no name, the same as having no group; the raw id is not
    // displayed.
    EXPECT_EQ(grid.nombreGrupoMostrado(2), QString());
    // "verde" is no colour name Qt knows, so the tile falls back to the default. Tile 0 shows that
    // a readable colour is used as given.
    EXPECT_EQ(grid.colorMostrado(4), core::ErpIconHelper::colorPorDefecto());
    EXPECT_EQ(grid.colorMostrado(0), QColor(u"#EF4444"_s));
    EXPECT_TRUE(grid.categorias()[3].esSistema && grid.categorias()[3].esSubcategoria());
    // The size is set before any tile rectangle is asked for, because the clicks below are aimed
    // at those positions.
    grid.resize(480, 700);
    grid.show();
    test::saveScreenshot(grid, QStringLiteral("erp_categorias_grid_marcas"));

    // The spies count what the grid asks for. The grid itself edits and deletes nothing, and each
    // signal carries the whole category.
    QSignalSpy editar(&grid, &CategoriasGrid::editar);
    QSignalSpy eliminar(&grid, &CategoriasGrid::eliminar);
    clicEn(&grid, grid.rectTile(1).center());
    ASSERT_EQ(editar.size(), 1);
    EXPECT_EQ(editar.front().front().value<ErpCategoria>().idCategoriaErp, u"b");
    EXPECT_EQ(eliminar.size(), 0);

    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, grid.rectTile(2).center());
    // The request comes while the button is still down, once the hold time has passed.
    ASSERT_TRUE(waitUntil([&] { return eliminar.size() == 1; }, 5s));
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, grid.rectTile(2).center());
    EXPECT_EQ(eliminar.front().front().value<ErpCategoria>().idCategoriaErp, u"c");
    // The count is still the 1 from the earlier tap: after a hold has fired, the release must not
    // open the form as well.
    EXPECT_EQ(editar.size(), 1) << "a hold is not a tap";

    // A press that leaves its tile does nothing.
    QTest::mousePress(&grid, Qt::LeftButton, Qt::NoModifier, grid.rectTile(0).center());
    QMouseEvent mover(QEvent::MouseMove, QPointF(grid.rectTile(1).center()),
                      grid.mapToGlobal(grid.rectTile(1).center()), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    // The move is sent with the left button held, from tile 0 to tile 1, which gives up the press
    // on the first without starting one on the second.
    QApplication::sendEvent(&grid, &mover);
    QTest::mouseRelease(&grid, Qt::LeftButton, Qt::NoModifier, grid.rectTile(1).center());
    // Waits longer than the system's hold time, so a hold timer left running after the move would
    // show up in the counts below.
    QTest::qWait(QGuiApplication::styleHints()->mousePressAndHoldInterval() + 100);
    EXPECT_EQ(editar.size(), 1);
    EXPECT_EQ(eliminar.size(), 1);

    QContextMenuEvent menuEvento(QContextMenuEvent::Mouse, grid.rectTile(4).center(),
                                 grid.mapToGlobal(grid.rectTile(4).center()));
    QApplication::sendEvent(&grid, &menuEvento);
    QMenu* menu = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (menu = visibleEn<QMenu>(&grid)) != nullptr; }, 5s));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(menu->actions().front()).center());
    // One request from the hold and one from the menu. The menu's entry deletes the tile under the
    // pointer, "e", with no press on it before.
    ASSERT_EQ(eliminar.size(), 2);
    EXPECT_EQ(eliminar.back().front().value<ErpCategoria>().idCategoriaErp, u"e");
}

} // namespace
} // namespace korvel::ui::erp
