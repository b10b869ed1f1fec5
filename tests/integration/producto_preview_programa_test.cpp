// The product preview in the running program: the owner opens a product from "Catálogo", and beside the form (or
// from "Vista previa" on a narrow window) tries the customer's view, adds a modifier group in place and saves; the
// counter's modifier dialog then offers that group. Writes the screenshots preview_programa_*.png.

#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/catalogo_lista_screen.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/catalogo_productos_categoria_list.h"
#include "app/presentation/screens/catalogo/widgets/preview_cliente.h"
#include "app/presentation/screens/catalogo/widgets/preview_modificadores_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_preview_sheet.h"
#include "app/presentation/tablet/widgets/rail/tablet_rail.h"
#include "app/presentation/widgets/ghost_add_card.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace korvel::test {
namespace {

// On top of the ProgramaTest setup, the test starts with a business whose modifier module is on,
// one category and one product at 22.50. The product has a fresh id and no modifier group, so a
// group found on it later can only be the one made in the preview.
class PreviewProgramaTest : public ProgramaTest {
protected:
    // The base setup runs first because admin and negocio are used right after it. The category
    // goes in before the product, whose row refers to it through id_categoria.
    void SetUp() override {
        ProgramaTest::SetUp();
        admin->from("negocios")
            .update({{"configuracion_modulos", {{"modificadores", true}}}})
            .eq("id", negocio.toStdString())
            .execute();
        admin->from("categorias")
            .insert({{"id_categoria", tacos.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", "Tacos"}})
            .execute();
        admin->from("productos")
            .insert({{"id", pastor.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"id_categoria", tacos.toStdString()},
                     {"nombre", "Taco al pastor"},
                     {"precio_base", 22.5}})
            .execute();
    }
    // Select all plus Backspace empties the field first, so the text replaces the old value
    // instead of joining it. Real key events also emit QLineEdit's textEdited signal, which
    // setText does not.
    static void escribir(QLineEdit* linea, const QString& texto) {
        linea->setFocus();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, texto);
    }
    // A null widget is a fatal failure, but ASSERT returns only from this helper: the calling test
    // records it and runs on.
    static void clic(QWidget* w) {
        QCoreApplication::processEvents(); // widgets added to a shown layout show on the next turn
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

    const QString tacos = nuevoId();
    const QString pastor = nuevoId();
};

TEST_F(PreviewProgramaTest, TheOwnerAddsAGroupInThePreviewAndTheCounterOffersIt) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    // Two waits below read this provider: one for the end of the revalidation before the product
    // is clicked, one for the saved group before the counter is used.
    auto catalogo = programa->startup->container()->get<ui::CatalogoProvider>();

    QTest::mouseClick(shell->rail()->tile(u"catalog"_s), Qt::LeftButton);
    ui::CatalogoListaScreen* pantalla = nullptr;
    // The search is repeated inside the wait, because the screen may not exist yet when the click
    // returns.
    ASSERT_TRUE(waitUntil([&] {
        pantalla = programa->window.findChild<ui::CatalogoListaScreen*>();
        return pantalla != nullptr && pantalla->isVisible();
    }));
    auto* lista = pantalla->productos();
    // A valid rectangle means the list has a place for this product, so there is a point to click.
    ASSERT_TRUE(waitUntil([&] { return lista->rectDe(pastor).isValid(); }, std::chrono::seconds(20)));
    // A refresh still running could rearrange the rows between reading the rectangle and clicking,
    // so the click waits for it to end.
    ASSERT_TRUE(waitUntil([&] { return !catalogo->revalidando(); }, std::chrono::seconds(20)));
    // The event goes to the viewport rather than the view, since item rectangles are in viewport
    // coordinates. The rectangle is read again here, after the refresh.
    QTest::mouseClick(lista->vista()->viewport(), Qt::LeftButton, {}, lista->rectDe(pastor).center());
    ui::ProductoFormScreen* form = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        form = programa->window.findChild<ui::ProductoFormScreen*>();
        return form != nullptr && form->isVisible();
    }));

    // Beside the form on a wide window, else from "Vista previa".
    ui::ProductoPreviewSheet* hoja = form->vistaPreviaEmbebida();
    // Null means that the form embeds no preview. The branch then points hoja at the separate
    // sheet, so the steps below serve both layouts until the save.
    if (hoja == nullptr) {
        clic(form->findChild<QToolButton*>(u"vistaPrevia"_s));
        ASSERT_TRUE(waitUntil([&] {
            hoja = programa->window.findChild<ui::ProductoPreviewSheet*>();
            return hoja != nullptr && hoja->isVisible();
        }));
    }
    clic(hoja->pestanaCliente());
    EXPECT_EQ(hoja->nombreCliente()->text(), u"Taco al pastor"_s);
    // With no modifier group yet, the total is the base price alone: 22.5 shows with two decimals
    // as $22.50.
    EXPECT_EQ(hoja->botonPrincipal()->text(), u"Agregar · $22.50"_s);
    clic(hoja->pestanaEditar());

    clic(hoja->modificadores()->crearGrupo());
    // The product began without groups, so the last assigned id is the one just created. This id
    // finds the editable block on screen and later the stored row.
    const QString id = form->form()->estado().idGruposAsignados().back();
    ui::BloqueGrupoEditable* bloque = nullptr;
    // The block must also have its first option row, since the typing below uses filaEn(0) without
    // checking it.
    ASSERT_TRUE(waitUntil([&] {
        bloque = hoja->modificadores()->bloqueEditable(id);
        return bloque != nullptr && bloque->filaEn(0) != nullptr;
    }));
    QCoreApplication::processEvents();
    escribir(bloque->titulo(), u"Salsas de la casa"_s);
    escribir(bloque->filaEn(0)->nombre(), u"Habanero"_s);
    escribir(bloque->filaEn(0)->precio(), u"4.50"_s);
    QCoreApplication::processEvents();
    saveScreenshot(programa->window, u"preview_programa_grupo"_s);

    // Read before the click, because saving can close the sheet and hoja must not be used after
    // that.
    const bool embebida = hoja->embebida();
    QPushButton* guardar = embebida ? hoja->botonPrincipal() : hoja->guardarArriba();
    clic(guardar);
    // The wait looks at the stored link between this product and this group, not at the screen. If
    // it times out, the failure message carries the notices shown in the window.
    ASSERT_TRUE(waitUntil(
        [&] {
            return admin->from("producto_grupos_modificadores")
                       .select("*")
                       .eq("id_producto", pastor.toStdString())
                       .eq("id_grupo", id.toStdString())
                       .execute()
                       .size() == 1;
        },
        std::chrono::seconds(30)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    // Beside the form, "Guardar producto" closes it once the product is stored too (after the group).
    if (!embebida && programa->window.findChild<ui::ProductoFormScreen*>() != nullptr) {
        // The sheet closed over the form; the form is left with its back button.
        clic(programa->window.findChild<ui::ProductoFormScreen*>()->findChild<QToolButton*>(u"backButton"_s));
    }
    // The search must find no form at all; one that is merely hidden would still be found and keep
    // the wait going.
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::ProductoFormScreen*>() == nullptr; },
                          std::chrono::seconds(20)));

    // The counter's modifier dialog offers the new group with its option.
    QTest::mouseClick(pantalla->botonInicio(), Qt::LeftButton);
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    // The counter is clicked only once the catalogue's own copy of the product has a group. The
    // null check covers a moment when the product is not in the catalogue.
    ASSERT_TRUE(waitUntil(
        [&] {
            const auto* p = catalogo->productoPorId(pastor);
            return p != nullptr && !p->gruposPersonalizacion.empty();
        },
        std::chrono::seconds(20)))
        << "the catalogue refreshed after the save";
    ASSERT_TRUE(
        waitUntil([&] { return grid->isVisible() && grid->rectDe(pastor).isValid(); }, std::chrono::seconds(20)));
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(pastor).center());
    ui::ModificadoresVista* dialogo = nullptr;
    // The assignment inside the condition keeps the pointer that ended the wait, so the dialog is
    // not looked up a second time.
    ASSERT_TRUE(waitUntil([&] { return (dialogo = modificadoresAbiertos()) != nullptr; }));
    QStringList grupos;
    // The names are collected so that a failure can list what the dialog did offer. If the new
    // group is missing, the checks inside the loop never run, and the contains check after it is
    // what fails.
    for (const auto* g : dialogo->engine().gruposVisibles()) {
        grupos << g->nombre;
        if (g->nombre == u"Salsas de la casa"_s) {
            // The size check is fatal so that opciones[0] is not read from an empty list. The
            // typed "4.50" must come back as the number 4.5.
            ASSERT_EQ(g->opciones.size(), 1U);
            EXPECT_DOUBLE_EQ(g->opciones[0].precioAdicional, 4.5);
        }
    }
    EXPECT_TRUE(grupos.contains(u"Salsas de la casa"_s)) << grupos.join(u", "_s).toStdString();
    QCoreApplication::processEvents();
    saveScreenshot(*dialogo->window(), u"preview_programa_mostrador"_s);
    QTest::mouseClick(dialogo->botonCerrar(), Qt::LeftButton);
}

} // namespace
} // namespace korvel::test
