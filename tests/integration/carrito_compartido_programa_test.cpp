// Two copies of the program on two devices of one business share a cart: the first creates a code on
// "Escanear"'s pairing sheet, the second joins with it, and a product tapped on either grid reaches the other's
// ticket, as a waiter's tablet and the counter PC work together.

#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/teclear.h"

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/cart_sync_provider.h"
#include "app/presentation/screens/vinculaciones/vincular_dispositivo_sheet.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/product_grid.h"

#include <QCursor>
#include <QLineEdit>

namespace korvel::test {
namespace {

using namespace std::chrono_literals;

class CarritoCompartidoProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        for (const auto& [id, nombre, precio] :
             {std::tuple{taco, "Taco de suadero", 22.50}, std::tuple{agua, "Agua de jamaica", 18.00}}) {
            admin->from("productos")
                .insert({{"id", id.toStdString()},
                         {"id_negocio", negocio.toStdString()},
                         {"nombre", nombre},
                         {"precio_base", precio}})
                .execute();
        }
    }

    static ui::VincularDispositivoSheet* hojaVisible(QWidget& ventana) {
        for (auto* w : ventana.findChildren<ui::VincularDispositivoSheet*>()) {
            if (w->isVisible()) {
                return w;
            }
        }
        return nullptr;
    }

    // "Escanear" on the selling column: the pairing sheet.
    static ui::VincularDispositivoSheet* abrirHoja(QWidget& ventana) {
        auto* escanear = ventana.findChild<QPushButton*>(u"escanear"_s);
        EXPECT_NE(escanear, nullptr);
        if (escanear == nullptr) {
            return nullptr;
        }
        QTest::qWait(QApplication::doubleClickInterval() + 50); // the sheet's click guard
        QTest::mouseClick(escanear, Qt::LeftButton);
        ui::VincularDispositivoSheet* hoja = nullptr;
        EXPECT_TRUE(waitUntil([&] { return (hoja = hojaVisible(ventana)) != nullptr; }));
        return hoja;
    }

    static void cerrarHoja(QWidget& ventana, ui::VincularDispositivoSheet* hoja) {
        QTest::keyClick(hoja, Qt::Key_Escape);
        EXPECT_TRUE(waitUntil([&] { return hojaVisible(ventana) == nullptr; }));
    }

    static void tocar(ui::TabletLayout* shell, const QString& id) {
        auto* grid = shell->findChild<ui::ProductGrid*>();
        ASSERT_NE(grid, nullptr);
        ASSERT_TRUE(waitUntil([&] { return grid->rectDe(id).isValid(); }, 20s));
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(id).center());
        if (waitUntil([] { return modificadoresAbiertos() != nullptr; }, 1s)) {
            QTest::mouseClick(modificadoresAbiertos()->botonConfirmar(), Qt::LeftButton);
        }
    }

    const QString taco = nuevoId();
    const QString agua = nuevoId();
};

TEST_F(CarritoCompartidoProgramaTest, TwoProgramWindowsShareOneCartBothWays) {
    QCursor::setPos(4000, 4000);
    QTemporaryDir otroEquipo;
    ASSERT_TRUE(otroEquipo.isValid());
    const QString datosDelOtro = otroEquipo.filePath(u"datos"_s);
    prepararDispositivo(datosDelOtro);
    signDeviceIn();
    signDeviceIn({}, datosDelOtro);

    const auto mostrador = arrancar();
    ui::TabletLayout* shellMostrador = hastaElMostrador(*mostrador);
    ASSERT_NE(shellMostrador, nullptr);
    // The tablet is a cashier's, with a register of her own.
    crearEmpleado("Lupita", "cajero", "615243");
    const auto tableta = arrancar(datosDelOtro);
    ui::TabletLayout* shellTableta = hastaElMostrador(*tableta, "615243");
    ASSERT_NE(shellTableta, nullptr);
    auto cartMostrador = mostrador->startup->container()->get<ui::CartProvider>();
    auto cartTableta = tableta->startup->container()->get<ui::CartProvider>();
    ASSERT_NE(cartMostrador, cartTableta);

    // The counter creates the code on its pairing sheet.
    ui::VincularDispositivoSheet* hojaMostrador = abrirHoja(mostrador->window);
    ASSERT_NE(hojaMostrador, nullptr);
    QTest::mouseClick(hojaMostrador->botonCrear(), Qt::LeftButton);
    auto espejoMostrador = mostrador->startup->container()->get<ui::CartSyncProvider>();
    ASSERT_TRUE(waitUntil([&] { return espejoMostrador->code().has_value(); }, 15s));
    const QString codigo = *espejoMostrador->code();
    EXPECT_EQ(codigo.size(), 6);
    saveScreenshot(mostrador->window, u"carrito_compartido_codigo"_s);
    cerrarHoja(mostrador->window, hojaMostrador);

    // The tablet joins with the code typed on its own sheet.
    ui::VincularDispositivoSheet* hojaTableta = abrirHoja(tableta->window);
    ASSERT_NE(hojaTableta, nullptr);
    teclear(hojaTableta->campoCodigo(), codigo);
    QTest::mouseClick(hojaTableta->botonUnir(), Qt::LeftButton);
    auto espejoTableta = tableta->startup->container()->get<ui::CartSyncProvider>();
    ASSERT_TRUE(waitUntil([&] { return espejoTableta->code() == codigo; }, 15s));
    saveScreenshot(tableta->window, u"carrito_compartido_unido"_s);
    cerrarHoja(tableta->window, hojaTableta);

    // A taco tapped at the counter reaches the tablet's ticket; the tablet's water reaches the counter.
    ASSERT_NO_FATAL_FAILURE(tocar(shellMostrador, taco));
    ASSERT_TRUE(waitUntil([&] { return cartMostrador->state().qtyOf(taco) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return cartTableta->state().qtyOf(taco) == 1; }, 20s));
    ASSERT_NO_FATAL_FAILURE(tocar(shellTableta, agua));
    ASSERT_TRUE(waitUntil([&] { return cartTableta->state().qtyOf(agua) == 1; }));
    ASSERT_TRUE(waitUntil([&] { return cartMostrador->state().qtyOf(agua) == 1; }, 20s));
    EXPECT_EQ(cartMostrador->state().qtyOf(taco), 1);
    EXPECT_DOUBLE_EQ(cartMostrador->state().total(), 40.50);
    EXPECT_DOUBLE_EQ(cartTableta->state().total(), 40.50);
    // Both tickets show both lines.
    for (ui::TabletLayout* shell : {shellMostrador, shellTableta}) {
        auto* panel = shell->findChild<ui::TabletCartPanel*>();
        ASSERT_NE(panel, nullptr);
        EXPECT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 2; }));
    }
    saveScreenshot(mostrador->window, u"carrito_compartido_mostrador"_s);
}

} // namespace
} // namespace korvel::test
