// Ledger categories in the running program against the stand-in: the owner opens the ERP console, creates a
// category on "Categorías", a subcategory as the transaction form asks for one, edits a category, is refused
// deleting a system one, then opens a category from the dashboard, browses and searches its movements, and from
// there records a movement whose form makes a new subcategory.

#include "app/presentation/providers/erp_provider.h"
#include "app/presentation/screens/erp/categorias/categorias_grid.h"
#include "app/presentation/screens/erp/categorias/dialogo_categoria_sistema.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_detalle_screen.h"
#include "app/presentation/screens/erp/categorias/erp_categoria_form_dialog.h"
#include "app/presentation/screens/erp/categorias/erp_categorias_screen.h"
#include "app/presentation/screens/erp/consola/consola_erp_screen.h"
#include "app/presentation/screens/erp/consola/dialogo_pin_erp.h"
#include "app/presentation/screens/erp/consola/erp_drawer.h"
#include "app/presentation/screens/erp/dashboard/dashboard_tab_content.h"
#include "app/presentation/screens/erp/dashboard/erp_dashboard_screen.h"
#include "app/presentation/screens/erp/transacciones/erp_transaccion_screen.h"
#include "app/presentation/screens/erp/transacciones/formulario_transaccion.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/page_stack.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/clics_consola.h"
#include "tests/support/teclear.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace korvel::test {
namespace {

using std::chrono::seconds;

// Drives one long scenario on top of ProgramaTest, which supplies the business, the admin client
// and the program start; the class itself adds no state. The test seeds rows through `admin`,
// starts the program, then acts through the widgets and checks each result on screen, in a
// provider or in the row read back through `admin`. The stages share data and depend on their
// order: the seeded expense category gains a child, is renamed, is found on the dashboard under
// its new name and finally receives a second child.
class CategoriasErpProgramaTest : public ProgramaTest {};

TEST_F(CategoriasErpProgramaTest, TheOwnerKeepsTheChartOfCategoriesAndBrowsesOnesMovements) {
    const std::string n = negocio.toStdString();
    const std::string cocina = nuevoId().toStdString();
    // The group goes in first because the `insumos` category and the three movements carry its id.
    admin->from("grupos_negocio")
        .insert({{"id_grupo", cocina},
                 {"id_negocio", n},
                 {"nombre", "Cocina"},
                 {"color", "#EF4444"},
                 {"icono", "utensils"},
                 {"balance", 0},
                 {"orden", 1}})
        .execute();
    // The ids are made here, not left to the backend, so later filters can find the same row even
    // after its name changes.
    const std::string insumos = nuevoId().toStdString();
    const std::string sistema = nuevoId().toStdString();
    admin->from("erp_categorias")
        .insert({{"id_categoria_erp", insumos},
                 {"id_negocio", n},
                 {"id_grupo", cocina},
                 {"nombre", "Insumos"},
                 {"tipo", "gasto"},
                 {"icono", "utensils"},
                 {"color", "#F59E0B"},
                 {"orden", 1}})
        .execute();
    // `es_sistema` sets this row apart and leads to the refusal further down. It is also of type
    // "gasto", so it counts in the expenses tab.
    admin->from("erp_categorias")
        .insert({{"id_categoria_erp", sistema},
                 {"id_negocio", n},
                 {"es_sistema", true},
                 {"nombre", "Salidas de Caja (POS)"},
                 {"tipo", "gasto"},
                 {"icono", "receipt"},
                 {"color", "#EF4444"},
                 {"orden", 2}})
        .execute();
    // One minute back puts the movements in the past when the program reads them. The text is
    // local time with no offset, and all three rows share it, so nothing below relies on their
    // order.
    const QString ahora = QDateTime::currentDateTime().addSecs(-60).toString(u"yyyy-MM-ddTHH:mm:ss"_s);
    // The values serve the searches below: 0.75 appears in no other amount, and "verdura" in only
    // one description.
    for (const auto& [descripcion, monto] : std::vector<std::pair<std::string, double>>{
             {"Carne y tortillas", 150.0}, {"Verdura", 80.50}, {"Limones", 0.75}}) {
        admin->from("erp_transacciones")
            .insert({{"id_negocio", n},
                     {"id_grupo", cocina},
                     {"id_categoria_erp", insumos},
                     {"tipo", "gasto"},
                     {"monto", monto},
                     {"fecha", ahora.toStdString()},
                     {"descripcion", descripcion},
                     {"metodo_pago", "efectivo"},
                     {"tipo_asignacion", "especifico"}})
            .execute();
    }

    // Seeding ends before the program starts, so its first load can already find the rows.
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    ui::RailTile* tile = shell->rail()->tile(u"erp"_s);
    ASSERT_NE(tile, nullptr);
    QTest::mouseClick(tile, Qt::LeftButton);
    ui::erp::DialogoPinErp* pin = nullptr;
    // The condition assigns `pin` while it polls, so the pointer is set once the wait succeeds.
    // The dialogs below are found the same way.
    ASSERT_TRUE(waitUntil([&] { return (pin = visibleEn<ui::erp::DialogoPinErp>(&programa->window)) != nullptr; }));
    // This call follows the appearance of each dialog and precedes the first key or click inside
    // it; a new dialog step should keep that order.
    esperarGuardiaDialogo();
    // The same six digits are typed twice in one run, and the keys go to the dialog itself, not to
    // a field.
    QTest::keyClicks(pin, u"135790135790"_s);
    clicEn(pin->botonGuardar());
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"ConsolaErpScreen"_s); }, seconds(20)));
    auto* consola = qobject_cast<ui::erp::ConsolaErpScreen*>(shown(programa->gates));
    ASSERT_NE(consola, nullptr);
    auto erp = programa->startup->container()->get<ui::ErpProvider>();
    // The loaded status alone would not prove that the three seeded movements have arrived, and
    // the totals checked later need them.
    ASSERT_TRUE(waitUntil([&] { return erp->status() == ui::ErpStatus::loaded && erp->transacciones().size() >= 3; },
                          seconds(20)));

    // "Categorías" from the drawer; a new expense category.
    clicEn(consola->dashboard()->botonMenu());
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::categorias));
    // There is no wait here: the page must already be on top of the stack when the click returns.
    auto* pantalla = qobject_cast<ui::erp::ErpCategoriasScreen*>(consola->pila()->top());
    ASSERT_NE(pantalla, nullptr);
    // Runs the event loop for 50 ms so that pending work can finish before the tab is read.
    QTest::qWait(50);
    // Two: "Insumos" and the system category, both expenses.
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (2)"_s);
    clicEn(pantalla->botonAnadir());
    ui::erp::ErpCategoriaFormDialog* f = nullptr;
    // `f` is assigned again for each form. A pointer from a form that has closed must not be used.
    ASSERT_TRUE(
        waitUntil([&] { return (f = visibleEn<ui::erp::ErpCategoriaFormDialog>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    // No type is chosen in the form; the row read back below shows that it was stored as an
    // expense.
    teclear(f->findChild<QLineEdit*>(u"nombreCategoria"_s), u"Limpieza y Químicos"_s);
    clicEn(f->findChild<QToolButton*>(u"icono_sparkles"_s));
    clicEn(f->findChild<QPushButton*>(u"guardarCategoria"_s));
    // The form closing is the sign that the save went through. On a timeout the message lists the
    // window's notices, which may tell why.
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ErpCategoriaFormDialog>(&programa->window) == nullptr; },
                          seconds(20)))
        << avisos(&programa->window).join(u'|').toStdString();
    // The program made this id, so the row is found by business and name; `single()` expects
    // exactly one match.
    Json fila = admin->from("erp_categorias")
                    .select("tipo, icono, es_sistema")
                    .eq("id_negocio", n)
                    .eq("nombre", "Limpieza y Químicos")
                    .single();
    EXPECT_EQ(fila["tipo"].get<std::string>(), "gasto");
    EXPECT_EQ(fila["icono"].get<std::string>(), "sparkles");
    // The two seeded categories plus the new one. The count is read without another wait, so it
    // must be current once the form has closed.
    EXPECT_EQ(pantalla->botonPestana(0)->text(), u"GASTOS (3)"_s);
    saveScreenshot(programa->window, u"erp_programa_categorias"_s);

    // A subcategory, as the transaction form's "+ Subcategoría" opens it; the stored one comes back.
    auto registro = programa->startup->container()->get<ui::erp::RegistroConsolaErp>();
    // Checked first because the opener is called through this registered function just below.
    ASSERT_TRUE(registro->formularioCategoria());
    ui::erp::AperturaCategoria sub;
    sub.tipo = u"gasto"_s;
    sub.idGrupo = QString::fromStdString(cocina);
    // The parent id is what asks for a subcategory; the group is the parent's own.
    sub.idCategoriaPadre = QString::fromStdString(insumos);
    // Filled by the callback, which captures it by reference and runs during a later wait, so it
    // has to outlive the form.
    std::optional<domain::ErpCategoria> elegida;
    registro->formularioCategoria()(pantalla, sub, [&](const domain::ErpCategoria& c) { elegida = c; });
    ASSERT_TRUE(
        waitUntil([&] { return (f = visibleEn<ui::erp::ErpCategoriaFormDialog>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    EXPECT_EQ(f->findChild<QLabel*>(u"tituloModal"_s)->text(), u"Nueva Subcategoría"_s);
    teclear(f->findChild<QLineEdit*>(u"nombreCategoria"_s), u"Tortillas"_s);
    clicEn(f->findChild<QPushButton*>(u"guardarCategoria"_s));
    // Waits for the callback and not for the form to close, because the query below needs the id
    // it delivers.
    ASSERT_TRUE(waitUntil([&] { return elegida.has_value(); }, seconds(20)));
    EXPECT_EQ(elegida->idCategoriaPadre, QString::fromStdString(insumos));
    fila = admin->from("erp_categorias")
               .select("id_categoria_padre, id_grupo")
               .eq("id_categoria_erp", elegida->idCategoriaErp.toStdString())
               .single();
    EXPECT_EQ(fila["id_categoria_padre"].get<std::string>(), insumos);
    EXPECT_EQ(fila["id_grupo"].get<std::string>(), cocina);

    // Editing a category's name; the system one is refused.
    ui::erp::CategoriasGrid* grid = pantalla->grid(0);
    // Looks the tile up by its current name on each call, since a rename or a new category can
    // change what the grid holds. A missing name records a failure and gives the point (0, 0), so
    // the failure message names the culprit even though the test goes on.
    const auto tileDe = [&](const QString& nombre) {
        for (int i = 0; i < static_cast<int>(grid->categorias().size()); ++i) {
            if (grid->categorias()[static_cast<std::size_t>(i)].nombre == nombre) {
                return grid->rectTile(i).center();
            }
        }
        ADD_FAILURE() << nombre.toStdString() << " not shown";
        return QPoint();
    };
    clicEn(grid, tileDe(u"Insumos"_s));
    ASSERT_TRUE(
        waitUntil([&] { return (f = visibleEn<ui::erp::ErpCategoriaFormDialog>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    auto* nombre = f->findChild<QLineEdit*>(u"nombreCategoria"_s);
    // Selecting the old text makes the typed name replace it instead of being added to it.
    nombre->selectAll();
    teclear(nombre, u"Insumos de Cocina"_s);
    clicEn(f->findChild<QPushButton*>(u"guardarCategoria"_s));
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::ErpCategoriaFormDialog>(&programa->window) == nullptr; },
                          seconds(20)));
    // Reading by id proves that the same row was renamed and no second one was made.
    fila = admin->from("erp_categorias").select("nombre").eq("id_categoria_erp", insumos).single();
    EXPECT_EQ(fila["nombre"].get<std::string>(), "Insumos de Cocina");

    // Press and release are separate because the refusal has to appear while the button is still
    // held; a plain click would release at once.
    QTest::mousePress(grid, Qt::LeftButton, Qt::NoModifier, tileDe(u"Salidas de Caja (POS)"_s));
    ui::erp::DialogoCategoriaSistema* refusal = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] { return (refusal = visibleEn<ui::erp::DialogoCategoriaSistema>(&programa->window)) != nullptr; }));
    // Released only after the dialog is up, so that no button stays down for the clicks that
    // follow.
    QTest::mouseRelease(grid, Qt::LeftButton, Qt::NoModifier, tileDe(u"Salidas de Caja (POS)"_s));
    esperarGuardiaDialogo();
    clicEn(refusal->findChild<QPushButton*>(u"entendido"_s));
    ASSERT_TRUE(waitUntil([&] { return visibleEn<ui::erp::DialogoCategoriaSistema>(&programa->window) == nullptr; }));
    // The row still exists after the refusal.
    EXPECT_EQ(admin->from("erp_categorias").select("nombre").eq("id_categoria_erp", sistema).execute().size(), 1u);

    // Home, then the category's row on the dashboard opens its detail; a search narrows it.
    consola->abrirDrawer();
    clicEn(consola->drawer()->boton(ui::erp::EntradaConsola::inicio));
    ui::erp::FilasErp* filas = consola->dashboard()->contenido(0)->filasCategorias();
    // -1 means not found yet. The wait covers the time the new name needs to reach the dashboard,
    // and the index is used only after it succeeds.
    int fila_insumos = -1;
    ASSERT_TRUE(waitUntil([&] {
        for (int i = 0; i < static_cast<int>(filas->filas().size()); ++i) {
            if (filas->filas()[static_cast<std::size_t>(i)].titulo == u"Insumos de Cocina"_s) {
                fila_insumos = i;
            }
        }
        return fila_insumos >= 0;
    }));
    clicEn(filas, filas->rectFila(fila_insumos).center());
    ui::erp::ErpCategoriaDetalleScreen* detalle = nullptr;
    // The cast gives null while another kind of page is on top, so this waits for the right one.
    ASSERT_TRUE(waitUntil([&] {
        return (detalle = qobject_cast<ui::erp::ErpCategoriaDetalleScreen*>(consola->pila()->top())) != nullptr;
    }));
    EXPECT_EQ(detalle->titulo(), u"INSUMOS DE COCINA"_s);
    EXPECT_EQ(detalle->total(), u"$231.25 MXN"_s) << "150.00 + 80.50 + 0.75";
    EXPECT_EQ(detalle->listado().cuenta, 3u);
    ASSERT_EQ(detalle->chips().size(), 2u) << "\"Todas\" and the new subcategory";
    EXPECT_EQ(detalle->chips()[0]->text(), u"Todas (3)"_s);
    clicEn(detalle->botonBuscar());
    // The search matches amounts as well as descriptions, and the total follows the rows left: one
    // movement of 0.75.
    teclear(detalle->campoBusqueda(), u"0.75"_s);
    EXPECT_EQ(detalle->listado().cuenta, 1u);
    EXPECT_EQ(detalle->total(), u"$0.75 MXN"_s);
    // Without clearing, the next word would be added to "0.75" and match nothing.
    detalle->campoBusqueda()->clear();
    // Typed in lower case while the stored description is "Verdura", so the match must ignore
    // case.
    teclear(detalle->campoBusqueda(), u"verdura"_s);
    EXPECT_EQ(detalle->listado().cuenta, 1u);
    saveScreenshot(programa->window, u"erp_programa_detalle_categoria"_s);
    // A second press on the search button drops the filter, and all three movements count again.
    clicEn(detalle->botonBuscar());
    EXPECT_EQ(detalle->listado().cuenta, 3u);

    // The add button opens the transaction form on this category; its "+ Subcategoría" makes one that becomes
    // the chosen subcategory there.
    clicEn(detalle->botonAnadir());
    ui::erp::ErpTransaccionScreen* transaccion = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        return (transaccion = qobject_cast<ui::erp::ErpTransaccionScreen*>(consola->pila()->top())) != nullptr;
    }));
    EXPECT_EQ(transaccion->formulario().tipo(), u"gasto"_s);
    // Asserted before it is dereferenced on the next line.
    ASSERT_TRUE(transaccion->formulario().categoria());
    EXPECT_EQ(transaccion->formulario().categoria()->idCategoriaErp, QString::fromStdString(insumos));
    QTest::qWait(50);
    auto* masSub = transaccion->findChild<QPushButton*>(u"enlaceSubcategoria"_s);
    ASSERT_NE(masSub, nullptr);
    // The link depends on "Tortillas", the subcategory created earlier in this test.
    ASSERT_TRUE(masSub->isVisible()) << "the category has a subcategory";
    clicEn(masSub);
    ASSERT_TRUE(
        waitUntil([&] { return (f = visibleEn<ui::erp::ErpCategoriaFormDialog>(&programa->window)) != nullptr; }));
    esperarGuardiaDialogo();
    EXPECT_EQ(f->findChild<QLabel*>(u"tituloModal"_s)->text(), u"Nueva Subcategoría"_s);
    teclear(f->findChild<QLineEdit*>(u"nombreCategoria"_s), u"Verduras"_s);
    clicEn(f->findChild<QPushButton*>(u"guardarCategoria"_s));
    // Polls the transaction form itself, since what matters is that the new subcategory ends up
    // chosen there. None is chosen at first, so its presence is tested before its name.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto& sub = transaccion->formulario().subcategoria();
            return sub && sub->nombre == u"Verduras"_s;
        },
        seconds(20)))
        << avisos(&programa->window).join(u'|').toStdString();
    // Compared by id, so the parent's earlier rename plays no part.
    EXPECT_EQ(transaccion->formulario().subcategoria()->idCategoriaPadre, QString::fromStdString(insumos));
    saveScreenshot(programa->window, u"erp_programa_subcategoria_desde_transaccion"_s);
}

} // namespace
} // namespace korvel::test
