// The catalogue screen in the running program: the owner opens "Catálogo" from the rail, fixes a price in place,
// opens a saved product in the product form and saves a change, creates a new product from the list, and adds an
// option to a modifier group that the counter's modifier dialog then offers. Everything reaches the stand-in.
// Writes the screenshots catalogo_programa_*.png.

#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/bloque_info_basica.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_modificadores_tab.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_productos_categoria_list.h"
#include "app/presentation/screens/catalogo/widgets/grupo_modificador_sheet.h"
#include "app/presentation/screens/catalogo/widgets/modificador_detalle_editor.h"
#include "app/presentation/screens/catalogo/widgets/producto_precios_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_save_fab.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLineEdit>
#include <QTabBar>
#include <QToolButton>

namespace korvel::test {
namespace {

// Prepares a business with one category, one product and one modifier group before the program
// starts, so the first catalogue load finds them. Rows go in after the ones they refer to: the
// category before its product, and the product and group before the row that links them.
class CatalogoListaProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        admin->from("negocios")
            .update({{"configuracion_modulos", {{"modificadores", true}}}})
            .eq("id", negocio.toStdString())
            .execute();
        admin->from("categorias")
            .insert({{"id_categoria", tacos.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Tacos"}})
            .execute();
        // The price of 22 and the stock of 30 are starting values: the test changes the price and
        // expects the stock to stay.
        admin->from("productos")
            .insert({{"id", pastor.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"id_categoria", tacos.toStdString()},
                     {"nombre", "Taco al pastor"},
                     {"precio_base", 22},
                     {"en_stock", 30}})
            .execute();
        admin->from("grupos_modificadores")
            .insert({{"id", salsa.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Salsa"},
                     {"min_selecciones", 0},
                     {"max_selecciones", 1}})
            .execute();
        // The group starts with this one option, so the one added later in the editor has index 1
        // and the product ends with two.
        admin->from("opciones_modificadores")
            .insert({{"id", nuevoId().toStdString()}, {"id_grupo", salsa.toStdString()}, {"nombre", "Verde"}})
            .execute();
        // Ties the group to the product; the last step needs it, since the counter's dialog is
        // reached through the product.
        admin->from("producto_grupos_modificadores")
            .insert({{"id_producto", pastor.toStdString()}, {"id_grupo", salsa.toStdString()}})
            .execute();
    }

    Json producto(const QString& id) {
        return admin->from("productos").select("*").eq("id", id.toStdString()).execute();
    }

    // Replaces the text through key presses. Unlike setText, these make QLineEdit emit textEdited,
    // as a person's typing does.
    static void escribir(QLineEdit* linea, const QString& texto) {
        linea->setFocus();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, texto);
    }
    // The form has two save buttons and the layout decides which is shown; the desktop one is used
    // when visible, otherwise the floating one.
    static void guardar(ui::ProductoFormScreen* pantalla) {
        QPushButton* boton =
            pantalla->guardarEscritorio()->isVisible() ? pantalla->guardarEscritorio() : pantalla->fab();
        QTest::mouseClick(boton, Qt::LeftButton);
    }
    // Waits for a product form to be visible. On a timeout it records a failure and returns null,
    // because a gtest ASSERT cannot be used in a function that returns a value; the caller has to
    // check the pointer before using it.
    static ui::ProductoFormScreen* formAbierto(Programa& programa) {
        ui::ProductoFormScreen* pantalla = nullptr;
        if (!waitUntil([&] {
                pantalla = programa.window.findChild<ui::ProductoFormScreen*>();
                return pantalla != nullptr && pantalla->isVisible();
            })) {
            ADD_FAILURE() << "no product form";
            return nullptr;
        }
        return pantalla;
    }

    const QString tacos = nuevoId();
    const QString pastor = nuevoId();
    const QString salsa = nuevoId();
};

// The steps share one running program and build on each other, so their order matters: the
// pastor's price goes from 22 to 24.50 in the list and then to 25.10 in the form, and the form
// step checks the price the list step left.
TEST_F(CatalogoListaProgramaTest, TheOwnerEditsPricesProductsAndAGroupTheCounterThenOffers) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // "Catálogo" from the rail.
    QTest::mouseClick(shell->rail()->tile(u"catalog"_s), Qt::LeftButton);
    ui::CatalogoListaScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pantalla = programa->window.findChild<ui::CatalogoListaScreen*>();
        return pantalla != nullptr && pantalla->isVisible();
    }));
    auto* lista = pantalla->productos();
    // A valid rectangle means the product has its place in the list, so the catalogue has arrived
    // and the row can be clicked.
    ASSERT_TRUE(waitUntil([&] { return lista->rectDe(pastor).isValid(); }, std::chrono::seconds(20)));
    // No category was clicked: the list opens with this one chosen, and the new product later
    // takes it over.
    EXPECT_EQ(pantalla->vista().categoria, tacos);
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(programa->window, u"catalogo_programa_lista"_s);

    // A price in place: 24.50, stock untouched. (Once the start-up's refreshes are over: one that began before the save
    // would bring the old price back until the next.)
    auto catalogo = programa->startup->container()->get<ui::CatalogoProvider>();
    ASSERT_TRUE(waitUntil([&] { return !catalogo->revalidando(); }, std::chrono::seconds(20)));
    QTest::mouseClick(pantalla->botonEdicionRapida(), Qt::LeftButton);
    ui::CatalogoProductoRow* fila = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (fila = lista->filaRapida(pastor)) != nullptr && fila->isVisible(); }));
    escribir(fila->campoBase(), u"24.50"_s);
    QTest::keyClick(fila->campoBase(), Qt::Key_Return);
    // An exact comparison works because 24.5 has an exact binary form; 25.10 and 23.01 have none
    // and are compared with a tolerance below. On a timeout the notices shown in the window are
    // printed.
    ASSERT_TRUE(
        waitUntil([&] { return producto(pastor)[0]["precio_base"].get<double>() == 24.5; }, std::chrono::seconds(20)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    EXPECT_NEAR(producto(pastor)[0]["en_stock"].get<double>(), 30, 1e-9);
    // The stored row is not enough: the program's own catalogue must hold the new price too, with
    // no refresh under way, before the form opens on this product and shows it.
    ASSERT_TRUE(waitUntil([&] {
        const auto* p = catalogo->productoPorId(pastor);
        return p != nullptr && p->precioBase == 24.5 && !catalogo->revalidando();
    }));
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(programa->window, u"catalogo_programa_edicion_rapida"_s);
    QTest::mouseClick(pantalla->botonEdicionRapida(), Qt::LeftButton);

    // The saved product opens in the product form; a new price is saved.
    ASSERT_TRUE(waitUntil([&] { return lista->rectDe(pastor).isValid() && !lista->modelo()->edicionRapida(); }));
    // The click goes to the viewport at the row's rectangle, as rows in this mode are reached by
    // position and not as widgets.
    QTest::mouseClick(lista->vista()->viewport(), Qt::LeftButton, {}, lista->rectDe(pastor).center());
    ui::ProductoFormScreen* form = formAbierto(*programa);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->titulo()->text(), u"Editar producto"_s);
    EXPECT_EQ(form->bloque()->precios()->campoPrecio(0)->linea()->text(), u"24.50"_s);
    escribir(form->bloque()->precios()->campoPrecio(0)->linea(), u"25.10"_s);
    guardar(form);
    // The form going away marks the end of the save. findChild returns null once the form is
    // destroyed, not merely hidden, and the stored price can then be read without another wait.
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::ProductoFormScreen*>() == nullptr; },
                          std::chrono::seconds(30)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    EXPECT_NEAR(producto(pastor)[0]["precio_base"].get<double>(), 25.10, 1e-9);

    // A new product from the list's button, in the chosen category.
    QTest::mouseClick(lista->botonNuevo(), Qt::LeftButton);
    form = formAbierto(*programa);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->form()->estado().idCategoria, tacos);
    escribir(form->bloque()->campoNombre()->linea(), u"Taco de bistec"_s);
    escribir(form->bloque()->precios()->campoPrecio(0)->linea(), u"23.01"_s);
    guardar(form);
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::ProductoFormScreen*>() == nullptr; },
                          std::chrono::seconds(30)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    // The program chose the new product's id, so the row is looked up by business and name.
    // Exactly one row also shows that the save did not store it twice.
    const Json nuevos = admin->from("productos")
                            .select("*")
                            .eq("id_negocio", negocio.toStdString())
                            .eq("nombre", "Taco de bistec")
                            .execute();
    ASSERT_EQ(nuevos.size(), 1U);
    EXPECT_EQ(nuevos[0]["id_categoria"], tacos.toStdString());
    EXPECT_NEAR(nuevos[0]["precio_base"].get<double>(), 23.01, 1e-9);
    // The id read from the stored row is then looked for in the list, which shows that the screen
    // picked up the new product without being reopened.
    ASSERT_TRUE(
        waitUntil([&] { return lista->rectDe(QString::fromStdString(nuevos[0]["id"].get<std::string>())).isValid(); },
                  std::chrono::seconds(20)));

    // The modifiers tab: one more option for "Salsa", saved from the editor pane.
    pantalla->pestanas()->setCurrentIndex(1);
    auto* tab = pantalla->modificadoresTab();
    ASSERT_NE(tab, nullptr);
    ASSERT_TRUE(waitUntil([&] { return tab->tarjeta(salsa) != nullptr; }, std::chrono::seconds(20)));
    QTest::mouseClick(tab->tarjeta(salsa), Qt::LeftButton);
    ASSERT_NE(tab->editor(), nullptr);
    auto* editor = tab->editor();
    QTest::mouseClick(editor->botonAgregar(), Qt::LeftButton);
    // Index 0 is the existing "Verde"; the option just added is index 1.
    QTest::keyClicks(editor->nombreOpcion(1), u"Roja"_s);
    QTest::keyClicks(editor->precioOpcion(1), u"3.50"_s);
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    saveScreenshot(programa->window, u"catalogo_programa_modificadores"_s);
    QTest::mouseClick(editor->botonGuardar(), Qt::LeftButton);
    // The save runs in the background, so the stored rows are polled until "Roja" is there exactly
    // once.
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("opciones_modificadores")
                       .select("*")
                       .eq("id_grupo", salsa.toStdString())
                       .eq("nombre", "Roja")
                       .execute()
                       .size() == 1;
        },
        std::chrono::seconds(20)));

    // Back at the counter the product's modifier dialog offers the new option.
    QTest::mouseClick(pantalla->botonInicio(), Qt::LeftButton);
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    // The dialog offers what the program's catalogue holds, so the tap has to wait until the
    // product's first group has both "Verde" and "Roja". Tapping sooner could open it with the old
    // single option.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto* p = catalogo->productoPorId(pastor);
            return p != nullptr && !p->gruposPersonalizacion.empty() &&
                   p->gruposPersonalizacion.front().opciones.size() == 2;
        },
        std::chrono::seconds(20)))
        << "the catalogue refreshed after the group save";
    // The grid is hidden while the catalogue screen is in front, so both its visibility and the
    // product's cell are waited for.
    ASSERT_TRUE(
        waitUntil([&] { return grid->isVisible() && grid->rectDe(pastor).isValid(); }, std::chrono::seconds(20)));
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(pastor).center());
    ui::ModificadoresVista* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = modificadoresAbiertos()) != nullptr; }));
    QStringList opciones;
    // The names come from the dialog's engine, going through the groups it treats as visible, and
    // not from the labels on screen.
    for (const auto* g : dialogo->engine().gruposVisibles()) {
        for (const auto& o : g->opciones) {
            opciones << o.nombre;
        }
    }
    EXPECT_TRUE(opciones.contains(u"Roja"_s)) << opciones.join(u", "_s).toStdString();
    QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
    // The picture is taken of the top-level window that holds the dialog.
    saveScreenshot(*dialogo->window(), u"catalogo_programa_dialogo_mostrador"_s);
    // Closes the dialog without confirming a choice.
    QTest::mouseClick(dialogo->botonCerrar(), Qt::LeftButton);
}

} // namespace
} // namespace korvel::test
