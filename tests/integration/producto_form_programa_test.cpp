// The product form in the running program: the owner opens an empty category on the counter, presses "Añadir
// producto", creates a product with two prices, stock, a barcode and a picture chosen in the file dialog, and the
// grid shows it; then the same form edits it. Everything reaches the stand-in.

#include "app/platform/media/image_picker.h"
#include "app/presentation/providers/catalogo/producto_form_provider.h"
#include "app/presentation/providers/catalogo_provider.h"
#include "app/presentation/screens/catalogo/producto_form_screen.h"
#include "app/presentation/screens/catalogo/widgets/bloque_info_basica.h"
#include "app/presentation/screens/catalogo/widgets/campo_formulario.h"
#include "app/presentation/screens/catalogo/widgets/fila_interruptor.h"
#include "app/presentation/screens/catalogo/widgets/producto_codigo_barras_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_image_picker.h"
#include "app/presentation/screens/catalogo/widgets/producto_precios_section.h"
#include "app/presentation/screens/catalogo/widgets/producto_save_fab.h"
#include "app/presentation/screens/catalogo/widgets/producto_stock_section.h"
#include "app/presentation/startup/catalogo_wiring.h"
#include "app/presentation/tablet/widgets/tablet_pos_column.h"
#include "app/presentation/widgets/pos/category_chips.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "app/presentation/widgets/pos/product_grid_empty_state.h"
#include "app/presentation/widgets/toggle_switch.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"

#include <QImage>
#include <QLineEdit>

namespace korvel::test {
namespace {

// Answers the picture with one file, re-encoded as the desktop picker would.
class SelectorFoto : public platform::ImagePicker {
public:
    // Path of the file that stands for the user's choice; SetUp fills it in before the program
    // starts.
    QString archivo;
    // The parent widget and the image origin are ignored and no dialog opens. The request is still
    // passed on, so the form's own demands on the picture apply to this file.
    std::optional<QString> pickImage(QWidget*, platform::OrigenImagen, const platform::PedidoImagen& pedido) override {
        return prepararJpeg(archivo, pedido);
    }
};

// Prepares a business with the inventory and barcode modules on, one category with a product, one
// without, and a picture on disk. The helpers type, find buttons, save and read rows back, so the
// test can compare what the form shows with what the backend stored.
class ProductoFormProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        // Handed over before the base SetUp, so the fixture already holds the test's picker when
        // the program is started.
        selectorImagenes = selector;
        ProgramaTest::SetUp();
        // The stock and barcode sections of the form are expected to be visible only because these
        // two modules are on.
        admin->from("negocios")
            .update({{"configuracion_modulos", {{"control_inventario", true}, {"codigo_barras", true}}}})
            .eq("id", negocio.toStdString())
            .execute();
        for (const auto& [id, nombre] : {std::pair{tacos, "Tacos"}, std::pair{antojitos, "Antojitos"}}) {
            admin->from("categorias")
                .insert({{"id_categoria", id.toStdString()}, {"id_negocio", negocio.toStdString()}, {"nombre", nombre}})
                .execute();
        }
        // The product goes into Tacos alone. Antojitos has to stay empty, since the test begins
        // from the empty state of that category.
        admin->from("productos")
            .insert({{"id", nuevoId().toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"id_categoria", tacos.toStdString()},
                     {"nombre", "Taco de suadero"},
                     {"precio_base", 22}})
            .execute();
        // A real image is written, because the picker opens and re-encodes it. A fatal failure in
        // SetUp keeps gtest from running the test body.
        QImage imagen(300, 200, QImage::Format_RGB32);
        imagen.fill(QColor(200, 120, 40));
        ASSERT_TRUE(fotos.isValid());
        foto = fotos.filePath(u"quesadilla.png"_s);
        ASSERT_TRUE(imagen.save(foto, "PNG"));
        // The fixture holds the same shared object, so a path set now still reaches the picker it
        // was given earlier.
        selector->archivo = foto;
    }

    // Types as a user would, through key events. The old text is selected and deleted first, so an
    // edit replaces it: "45.50" becomes "0.01", not "45.500.01". In an empty field the Backspace
    // does nothing.
    static void escribir(QLineEdit* linea, const QString& texto) {
        linea->setFocus();
        linea->selectAll();
        QTest::keyClick(linea, Qt::Key_Backspace);
        QTest::keyClicks(linea, texto);
    }

    // Searches by object name through all top-level widgets, so a button in a separate popup is
    // found too. Hidden matches are passed over, and null means not there yet, which lets callers
    // poll.
    static QPushButton* visible(const QString& nombre) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            for (auto* b : w->findChildren<QPushButton*>(nombre)) {
                if (b->isVisible()) {
                    return b;
                }
            }
        }
        return nullptr;
    }

    // The form has two save buttons; this presses the desktop one if it is visible and the
    // floating one otherwise.
    static void guardar(ui::ProductoFormScreen* pantalla) {
        QPushButton* boton =
            pantalla->guardarEscritorio()->isVisible() ? pantalla->guardarEscritorio() : pantalla->fab();
        QTest::mouseClick(boton, Qt::LeftButton);
    }

    // Returns an array of all matching rows with their variants nested, so a product saved twice
    // would show up as a size of 2.
    Json productoGuardado(const QString& nombre) {
        return admin->from("productos")
            .select("*, producto_variantes(*)")
            .eq("id_negocio", negocio.toStdString())
            .eq("nombre", nombre.toStdString())
            .execute();
    }

    const QString tacos = nuevoId();
    const QString antojitos = nuevoId();
    QTemporaryDir fotos;
    QString foto;
    // Shared with the fixture's picker slot, so both sides refer to one object.
    std::shared_ptr<SelectorFoto> selector = std::make_shared<SelectorFoto>();
};

TEST_F(ProductoFormProgramaTest, TheOwnerCreatesAndEditsAProductFromTheEmptyCategory) {
    QCursor::setPos(4000, 4000); // keep the offscreen pointer off the rail
    signDeviceIn();
    const auto programa = arrancar();
    ui::TabletLayout* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);

    // The empty category's chip, then "Añadir producto".
    ui::TabletPosColumn* columna = nullptr;
    ui::CategoryChip* chip = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            columna = shell->findChild<ui::TabletPosColumn*>();
            // The chip can be missing while the column already exists, so both are looked up
            // afresh on each poll.
            return columna != nullptr && (chip = columna->chips()->chip(antojitos)) != nullptr;
        },
        std::chrono::seconds(20)));
    QTest::mouseClick(chip, Qt::LeftButton);
    ui::ProductGridEmptyState* vacio = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        vacio = shell->findChild<ui::ProductGridEmptyState*>();
        // The button's visibility is checked as well as the panel's, because the click below needs
        // it on screen.
        return vacio != nullptr && vacio->isVisible() && vacio->botonPrincipal()->isVisible();
    }));
    EXPECT_EQ(vacio->botonPrincipal()->text(), u"Añadir producto"_s);
    saveScreenshot(programa->window, u"producto_form_programa_categoria_vacia"_s);
    QTest::mouseClick(vacio->botonPrincipal(), Qt::LeftButton);

    ui::ProductoFormScreen* pantalla = nullptr;
    ASSERT_TRUE(waitUntil([&] {
        pantalla = programa->window.findChild<ui::ProductoFormScreen*>();
        return pantalla != nullptr && pantalla->isVisible();
    }));
    EXPECT_EQ(pantalla->form()->estado().idCategoria, antojitos) << "the chip's category comes preset";
    auto* bloque = pantalla->bloque();
    escribir(bloque->campoNombre()->linea(), u"Quesadilla"_s);
    escribir(bloque->precios()->campoPrecio(0)->linea(), u"45.50"_s);
    // Row 0 is the base price; this click creates row 1, whose name field is checked before it is
    // used.
    QTest::mouseClick(bloque->precios()->botonAgregar(), Qt::LeftButton);
    ASSERT_NE(bloque->precios()->campoNombre(1), nullptr);
    escribir(bloque->precios()->campoNombre(1)->linea(), u"Con flor de calabaza"_s);
    // An amount with an odd cent shows whether prices keep both decimals; it is compared again in
    // the stored row and in the reopened form.
    escribir(bloque->precios()->campoPrecio(1)->linea(), u"60.01"_s);
    ASSERT_TRUE(bloque->stock()->isVisible()) << "the inventory module is on";
    // Stock control is switched on before the quantities are typed. The stock rows follow the
    // price rows by index: 12 belongs to the base price, 3 to the second one.
    QTest::mouseClick(bloque->stock()->interruptor()->interruptor(), Qt::LeftButton);
    escribir(bloque->stock()->campoStock(0)->linea(), u"12"_s);
    escribir(bloque->stock()->campoStock(1)->linea(), u"3"_s);
    ASSERT_TRUE(bloque->codigos()->isVisible()) << "the barcode module is on";
    QTest::mouseClick(bloque->codigos()->interruptor()->interruptor(), Qt::LeftButton);
    // Entered in row 0, so it is expected as the sku of the base variant and of no other price.
    escribir(bloque->codigos()->campoCodigo(0)->linea(), u"7501234500011"_s);

    // The picture: the tile, "Elegir de la galería", the picker (the test's, in place of the desktop's dialog).
    QTest::mouseClick(bloque->imagen(), Qt::LeftButton);
    QPushButton* galeria = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (galeria = visible(u"elegirGaleria"_s)) != nullptr; }));
    QTest::mouseClick(galeria, Qt::LeftButton);
    // The picture arrives some time after the click. Saving before the form holds it could store
    // the product without an image.
    ASSERT_TRUE(
        waitUntil([&] { return pantalla->form()->imagenSeleccionada().has_value(); }, std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"producto_form_programa_nuevo"_s);
    guardar(pantalla);

    // The form closes and the grid shows the product in its category.
    ASSERT_TRUE(waitUntil([&] { return programa->window.findChild<ui::ProductoFormScreen*>() == nullptr; },
                          std::chrono::seconds(30)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    Json filas = productoGuardado(u"Quesadilla"_s);
    ASSERT_EQ(filas.size(), 1U);
    // The id is assigned during the save, so it is read back here; the grid and the edit below
    // find the product by it.
    const QString id = QString::fromStdString(filas[0]["id"].get<std::string>());
    EXPECT_EQ(filas[0]["id_categoria"], antojitos.toStdString());
    EXPECT_NEAR(filas[0]["precio_base"].get<double>(), 45.50, 1e-9);
    // The product's stock is the sum of its variants: 12 + 3 = 15.
    EXPECT_NEAR(filas[0]["en_stock"].get<double>(), 15, 1e-9);
    EXPECT_EQ(filas[0]["controlar_stock"], true);
    ASSERT_TRUE(filas[0]["imagen_url"].is_string());
    const std::string imagen = filas[0]["imagen_url"].get<std::string>();
    EXPECT_NE(imagen.find("/productos/"), std::string::npos);
    ASSERT_EQ(filas[0]["producto_variantes"].size(), 2U);
    // The query asks for no order, so the variants are told apart by name and not by position. The
    // first row was never given a name in the form and is stored as "Precio base".
    for (const auto& v : filas[0]["producto_variantes"]) {
        if (v["nombre_variante"] == "Precio base") {
            EXPECT_NEAR(v["precio"].get<double>(), 45.50, 1e-9);
            EXPECT_EQ(v["stock"], 12);
            EXPECT_EQ(v["sku"], "7501234500011");
        } else {
            EXPECT_EQ(v["nombre_variante"], "Con flor de calabaza");
            EXPECT_NEAR(v["precio"].get<double>(), 60.01, 1e-9);
            EXPECT_EQ(v["stock"], 3);
        }
    }
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->isVisible() && grid->rectDe(id).isValid(); }, std::chrono::seconds(20)));
    // Lets the event loop run briefly so that the screenshot shows a settled grid.
    QTest::qWait(200);
    saveScreenshot(programa->window, u"producto_form_programa_en_grid"_s);

    // The same form edits it (the opener the catalogue screen calls): one price more, the stock of one row.
    const domain::Producto* cargado = nullptr;
    // The catalogue may still hold the product without its variants. The wait asks for both, since
    // the form is filled from this copy and not from the backend.
    ASSERT_TRUE(waitUntil([&] {
        auto catalogo = programa->startup->container()->get<ui::CatalogoProvider>();
        cargado = catalogo->productoPorId(id);
        return cargado != nullptr && cargado->variantes.size() == 2;
    }));
    ui::ProductoFormArgs args;
    // Copied by value, so the form does not depend on the catalogue's pointer staying valid if the
    // catalogue reloads.
    args.producto = *cargado;
    // Three states: empty while the form is open, false when it closes without saving, true when
    // it has saved. The callback writes to this local by reference, so the test has to wait for
    // it.
    std::optional<bool> editado;
    ui::ProductoFormScreen::abrir(grid, ui::serviciosProductoForm(*programa->startup->container()), args,
                                  [&](bool guardado) { editado = guardado; });
    ASSERT_TRUE(waitUntil([&] {
        pantalla = programa->window.findChild<ui::ProductoFormScreen*>();
        return pantalla != nullptr && pantalla->isVisible();
    }));
    EXPECT_EQ(pantalla->titulo()->text(), u"Editar producto"_s);
    // The first form's widgets went away with it, so the block is taken again from the new screen.
    bloque = pantalla->bloque();
    EXPECT_EQ(bloque->precios()->campoPrecio(1)->linea()->text(), u"60.01"_s);
    EXPECT_TRUE(pantalla->form()->tieneImagen());
    // The smallest positive amount with two decimals, to show that it is not rounded down to zero.
    escribir(bloque->precios()->campoPrecio(0)->linea(), u"0.01"_s);
    // Only the second row changes; the first keeps its 12, so the total becomes 12 + 5 = 17.
    escribir(bloque->stock()->campoStock(1)->linea(), u"5"_s);
    QTest::qWait(300);
    saveScreenshot(programa->window, u"producto_form_programa_editar"_s);
    guardar(pantalla);
    // The callback reports the end of the edit, and only then are the rows read again.
    ASSERT_TRUE(waitUntil([&] { return editado.has_value(); }, std::chrono::seconds(30)))
        << avisos(&programa->window).join(u" | "_s).toStdString();
    EXPECT_TRUE(*editado);
    filas = productoGuardado(u"Quesadilla"_s);
    // Still one row: the edit has to update the product, not insert another with the same name.
    ASSERT_EQ(filas.size(), 1U);
    EXPECT_NEAR(filas[0]["precio_base"].get<double>(), 0.01, 1e-9);
    EXPECT_NEAR(filas[0]["en_stock"].get<double>(), 17, 1e-9);
    EXPECT_EQ(filas[0]["imagen_url"], imagen) << "the stored picture stays";
    ASSERT_TRUE(waitUntil([&] { return grid->isVisible() && grid->rectDe(id).isValid(); }, std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"producto_form_programa_editado"_s);
}

} // namespace
} // namespace korvel::test
