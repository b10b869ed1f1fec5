// A new business's first menu in the running program against the stand-in: its administrator signs in, meets
// the menu import, uploads the sample photo (read by the stand-in's OCR), corrects a price, confirms, and after
// the PIN sells the imported product. The skip path leaves an empty catalogue and the counter.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/auth/menu_onboarding_screen.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/edit_extracted_product_dialog.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_cards.h"
#include "app/presentation/screens/auth/widgets/menu_onboarding/menu_review_step.h"
#include "app/presentation/screens/cobro/widgets/dialog/cobro_dialog.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/menu_onboarding_fakes.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/test_paths.h"
#include "tools/menu_muestra/menu_muestra.h"

#include <QCursor>
#include <QLineEdit>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

// These tests take a business whose onboarding flag is off through the menu import, once to the
// end and once by skipping it. SetUp clears the flag in the backend and draws the menu photo from
// a demo text file, so the names and prices to be read are known beforehand. The screens are
// driven with clicks and keys, while the flag, products and sales are read back through admin.
// Both ways out must set the flag, and the difference between them lies in the catalogue.
class MenuOnboardingProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        // Cleared before the program is launched, since this is the state in which it leads to the
        // menu import instead of the PIN.
        admin->from("negocios").update({{"onboarding_completado", false}}).eq("id", negocio.toStdString()).execute();
        ASSERT_TRUE(_fotos.isValid());
        foto = _fotos.filePath(u"cafeteria_el_portal.png"_s);
        // The image is rendered from these lines on each run, so the expected "Café americano" at
        // 35.00 comes from the text file and changes with it.
        const QStringList lineas =
            tools::lineasDeMenu(sourceDir() + u"/localplatform/demo/menus/cafeteria_el_portal.txt"_s);
        ASSERT_TRUE(tools::imagenDeMenu(lineas).save(foto, "PNG"));
    }

    // Polls the gate on show until it is the menu import. The cast gives null while another screen
    // is there, and on a timeout null is returned with the failure recorded, so callers assert on
    // the result before using it.
    ui::MenuOnboardingScreen* pantallaMenu(Programa& programa) {
        ui::MenuOnboardingScreen* menu = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                menu = qobject_cast<ui::MenuOnboardingScreen*>(shown(programa.gates));
                return menu != nullptr;
            },
            20s));
        return menu;
    }

    // Reads the flag from the backend at each call. A missing row counts as false, so a true
    // result also proves that the business was found.
    bool flag() {
        const Json fila =
            admin->from("negocios").select("onboarding_completado").eq("id", negocio.toStdString()).execute();
        return fila.size() == 1 && fila[0]["onboarding_completado"] == true;
    }

    QString foto;

private:
    // Removes the folder and the photo when the fixture is destroyed, so the file stays available
    // for the whole test.
    QTemporaryDir _fotos;
};

TEST_F(MenuOnboardingProgramaTest, TheAdministratorImportsThePhotoCorrectsAPriceAndSells) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    auto* menu = pantallaMenu(*programa);
    ASSERT_NE(menu, nullptr);
    // The fake picker answers with the photo's path in place of a file dialog. It has to be
    // installed before "cargarFotos" is clicked, because that click is what asks for files.
    auto picker = std::make_shared<PickerMenuGrabador>();
    picker->respuesta = {foto};
    menu->setPicker(picker);
    saveScreenshot(programa->window, u"menu_programa_bienvenida"_s);

    QTest::mouseClick(menu->findChild<QPushButton*>(u"comenzar"_s), Qt::LeftButton);
    QTest::mouseClick(menu->findChild<QPushButton*>(u"cargarFotos"_s), Qt::LeftButton);
    saveScreenshot(programa->window, u"menu_programa_carga"_s);
    QTest::mouseClick(menu->botonProcesar(), Qt::LeftButton);
    // Step 3 is the review. The limit is a full minute because the upload and the reading of the
    // photo both happen within this wait.
    ASSERT_TRUE(waitUntil([&] { return menu->step() == 3; }, 60s)) << "the stand-in read the photo";
    ui::MenuReviewStep* revision = menu->review();
    // Also guards the index 0 used below. Each of these cards groups product cards, and the first
    // product in the first group is the coffee.
    ASSERT_EQ(revision->tarjetas().size(), 3U);
    saveScreenshot(programa->window, u"menu_programa_revision"_s);

    // "Café americano" from 35.00 to 36.50.
    auto* cafe = revision->tarjetas()[0]->findChild<ui::MenuProductReviewCard*>();
    ASSERT_NE(cafe, nullptr);
    EXPECT_EQ(cafe->precio()->text(), u"$35.00"_s);
    QTest::mouseClick(cafe->botonEditar(), Qt::LeftButton);
    ui::EditExtractedProductDialog* dialogo = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (dialogo = programa->window.findChild<ui::EditExtractedProductDialog*>()); }));
    // The field opens with the old price, so it is selected whole and the typed 36.50 replaces it.
    dialogo->campoPrecio()->selectAll();
    QTest::keyClicks(dialogo->campoPrecio(), u"36.50"_s);
    saveScreenshot(*dialogo, u"menu_programa_editar_precio"_s);
    QTest::mouseClick(dialogo->botonGuardar(), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] {
        // The card is looked up again on each poll, starting from menu->review(), because the
        // cards may be rebuilt after the edit and cafe may then no longer point to a live widget.
        auto* tarjeta = menu->review()->tarjetas()[0]->findChild<ui::MenuProductReviewCard*>();
        return tarjeta != nullptr && tarjeta->precio()->text() == u"$36.50"_s;
    }));
    EXPECT_FALSE(flag()) << "nothing is written before confirm";
    QTest::mouseClick(menu->review()->botonConfirmar(), Qt::LeftButton);

    // The business is onboarded; the guard moves on to the PIN, and the counter sells the imported coffee.
    auto* shell = hastaElMostrador(*programa);
    ASSERT_NE(shell, nullptr);
    EXPECT_TRUE(flag());
    const Json productos = admin->from("productos")
                               .select("id,precio_base")
                               .eq("id_negocio", negocio.toStdString())
                               .eq("nombre", "Café americano")
                               .execute();
    // One row and no more: the product was imported, it was not duplicated, and index 0 can be
    // read.
    ASSERT_EQ(productos.size(), 1U);
    EXPECT_NEAR(productos[0]["precio_base"].get<double>(), 36.5, 1e-9);
    // The product was created by the import, so its id has to be fetched from the backend before
    // its tile can be found in the grid.
    const QString idCafe = QString::fromStdString(productos[0]["id"].get<std::string>());
    auto* grid = shell->findChild<ui::ProductGrid*>();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(idCafe).isValid(); }, 20s));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(idCafe).center());
    // The coffee may open the modifier dialog or go straight into the cart, and both are accepted
    // here.
    ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); }));
    if (auto* mods = modificadoresAbiertos()) {
        QTest::mouseClick(mods->botonConfirmar(), Qt::LeftButton);
    }
    auto* panel = shell->findChild<ui::TabletCartPanel*>();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
    // The modality is picked if the cart does not have one yet, so the order carries one before
    // checkout is opened.
    if (!cart->state().modality()) {
        QTest::mouseClick(panel->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }
    saveScreenshot(programa->window, u"menu_programa_venta"_s);
    ui::CobroDialog* cobro = abrirCobro(*programa, panel);
    ASSERT_NE(cobro, nullptr);
    // Exactly the corrected price is paid, 36.50, so the sale is settled without change.
    QTest::keyClicks(cobro, u"36.50"_s);
    QTest::keyClick(cobro, Qt::Key_Return);
    ASSERT_TRUE(waitUntil(
        [&] {
            const Json ventas =
                admin->from("ventas").select("total,estado_venta").eq("id_negocio", negocio.toStdString()).execute();
            // Waits for the paid state as well as the row, since a sale may be stored before its
            // payment is.
            return ventas.size() == 1 && ventas[0]["estado_venta"] == "Pagada";
        },
        30s));
    const Json ventas = admin->from("ventas").select("total").eq("id_negocio", negocio.toStdString()).execute();
    EXPECT_NEAR(ventas[0]["total"].get<double>(), 36.5, 1e-9);
}

TEST_F(MenuOnboardingProgramaTest, SkippingLeavesAnEmptyCatalogueAndTheCounter) {
    signDeviceIn();
    const auto programa = arrancar();
    auto* menu = pantallaMenu(*programa);
    ASSERT_NE(menu, nullptr);
    // "omitir" names two buttons, one on the menu screen and one in the confirmation. The second
    // is searched inside pregunta, so the click confirms the question instead of asking it again.
    QTest::mouseClick(menu->findChild<QPushButton*>(u"comenzar"_s), Qt::LeftButton);
    QTest::mouseClick(menu->findChild<QPushButton*>(u"omitir"_s), Qt::LeftButton);
    QDialog* pregunta = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (pregunta = menu->findChild<QDialog*>(u"dialogoOmitir"_s)) != nullptr; }));
    saveScreenshot(programa->window, u"menu_programa_omitir"_s);
    QTest::mouseClick(pregunta->findChild<QPushButton*>(u"omitir"_s), Qt::LeftButton);
    ASSERT_TRUE(waitUntil([&] { return showing(programa->gates, u"PinLoginScreen"_s); }, 20s));
    // Checked once the PIN is showing. A skipped import also counts as completed onboarding, so
    // the business is not sent back to this screen, although its product list stays empty.
    EXPECT_TRUE(flag());
    EXPECT_TRUE(admin->from("productos").select("id").eq("id_negocio", negocio.toStdString()).execute().empty());
}

} // namespace
} // namespace korvel::test
