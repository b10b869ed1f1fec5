// The phone's sale in the running program against the stand-in: in a phone-sized window, from the PIN and the
// cash opening to the phone's selling page, a product tapped in the grid, the cart bar, the cart sheet and
// "Crear pedido" with the summary's confirm: one stored order, the sheet closed and the cart empty.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/pos/pos_body.h"
#include "app/presentation/widgets/pos/cart_bar.h"
#include "app/presentation/widgets/pos/cart_sheet.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/presentation/shell_screenshot.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>

namespace korvel::test {
namespace {

class PosTelefonoProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", negocio.toStdString()},
                     {"nombre", "Torta de milanesa"},
                     {"precio_base", 78}})
            .execute();
    }

    Json ventasDelNegocio() {
        return admin->from("ventas").select("*").eq("id_negocio", negocio.toStdString()).execute();
    }

    static ui::CartSheet* hojaAbierta(QWidget* ventana) {
        for (auto* h : ventana->findChildren<ui::CartSheet*>()) {
            if (h->isVisible()) {
                return h;
            }
        }
        return nullptr;
    }

    const QString producto = nuevoId();
};

TEST_F(PosTelefonoProgramaTest, APhoneSendsTheCartFromItsSheetAndTheOrderIsStoredOnce) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    programa->window.resize(420, 860);
    auto* gates = programa->gates;
    ASSERT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
    typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));
    ui::AperturaCajaScreen* apertura = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
            return showing(gates, u"HomeScreen"_s) && apertura != nullptr && apertura->isVisible() &&
                   !apertura->ocupado();
        },
        std::chrono::seconds(20)));
    abrirCajaConPrimerMonto(programa->window);
    ui::PosBody* body = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            body = programa->window.findChild<ui::PosBody*>();
            return body != nullptr && body->isVisible();
        },
        std::chrono::seconds(30)));
    ASSERT_NE(body->acciones(), nullptr) << "the phone runs the program's order actions";

    // The product from the stand-in's catalogue, tapped in the grid.
    auto* grid = body->grid();
    ASSERT_NE(grid, nullptr);
    ASSERT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    EXPECT_FALSE(body->cartBar()->isVisible());
    saveScreenshot(programa->window, u"pos_telefono_programa_venta"_s);
    QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
    ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); }));
    if (auto* dialogo = modificadoresAbiertos()) {
        QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
    }
    ASSERT_TRUE(waitUntil([&] { return cart->state().count() == 1 && body->cartBar()->isVisible(); }));
    EXPECT_EQ(body->cartBar()->resumen(), u"1 artículo · $78"_s);
    QTest::qWait(400);
    saveScreenshot(programa->window, u"pos_telefono_programa_barra"_s);

    // The bar opens the sheet; take-away, "Crear pedido" and the summary's confirm.
    QTest::mouseClick(body->cartBar(), Qt::LeftButton);
    ui::CartSheet* hoja = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (hoja = hojaAbierta(&programa->window)) != nullptr; }));
    ASSERT_EQ(hoja->idsLineas().size(), 1);
    if (cart->state().modality() != domain::OrderModality::llevar) {
        QTest::mouseClick(hoja->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
    }
    ASSERT_EQ(cart->state().modality(), domain::OrderModality::llevar);
    QTest::qWait(100);
    saveScreenshot(programa->window, u"pos_telefono_programa_hoja"_s);
    ASSERT_TRUE(enviarConResumen(*programa, hoja));

    ASSERT_TRUE(waitUntil([&] { return cart->state().isEmpty(); }, std::chrono::seconds(20)));
    ASSERT_TRUE(waitUntil([&] { return hojaAbierta(&programa->window) == nullptr; }));
    const Json ventas = ventasDelNegocio();
    ASSERT_EQ(ventas.size(), 1u);
    EXPECT_EQ(ventas[0]["origen_venta"], "pos");
    EXPECT_EQ(ventas[0]["tipo_entrega"], "llevar");
    const Json lineas =
        admin->from("detalles_venta").select("*").eq("id_venta", ventas[0]["id_venta"].get<std::string>()).execute();
    ASSERT_EQ(lineas.size(), 1u);
    EXPECT_EQ(lineas[0]["id_producto"].get<std::string>(), producto.toStdString());
    ASSERT_TRUE(waitUntil([&] { return !body->cartBar()->isVisible(); }));
    saveScreenshot(programa->window, u"pos_telefono_programa_enviado"_s);
}

} // namespace
} // namespace korvel::test
