// The phone's sale in the running program against the stand-in: in a phone-sized window, from the PIN and the
// cash opening to the phone's selling page, a product tapped in the grid, the cart bar, the cart sheet and
// "Crear pedido" with the summary's confirm: one stored order, the sheet closed and the cart empty.

#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/cobro/cobro_screen.h"
#include "app/presentation/screens/pos/pos_body.h"
#include "app/presentation/widgets/page_stack.h"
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

    // From the PIN and the cash opening to the phone's selling page in a phone-sized window; none (with the
    // failure recorded) when a step did not come.
    ui::PosBody* hastaElTelefono(Programa& programa) {
        programa.window.resize(420, 860);
        if (!abrirCajaDesdeElPin(programa)) {
            return nullptr;
        }
        ui::PosBody* body = nullptr;
        if (!waitUntil(
                [&] {
                    body = programa.window.findChild<ui::PosBody*>();
                    return body != nullptr && body->isVisible();
                },
                std::chrono::seconds(30))) {
            ADD_FAILURE() << "no phone selling page";
            return nullptr;
        }
        return body;
    }

    // The product tapped in the grid (its modifier sheet confirmed when one opens), then the bar: the open
    // cart sheet with take-away chosen, or none.
    ui::CartSheet* agregarYAbrirHoja(Programa& programa, ui::PosBody* body, ui::CartProvider& cart) {
        auto* grid = body->grid();
        if (grid == nullptr || !waitUntil([&] { return grid->rectDe(producto).isValid(); }, std::chrono::seconds(20))) {
            ADD_FAILURE() << "the product is not in the grid";
            return nullptr;
        }
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
        if (!waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart.state().isEmpty(); })) {
            ADD_FAILURE() << "the tap added nothing";
            return nullptr;
        }
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        if (!waitUntil([&] { return cart.state().count() == 1 && body->cartBar()->isVisible(); })) {
            ADD_FAILURE() << "no cart bar";
            return nullptr;
        }
        QTest::mouseClick(body->cartBar(), Qt::LeftButton);
        ui::CartSheet* hoja = nullptr;
        if (!waitUntil([&] { return (hoja = hojaAbierta(&programa.window)) != nullptr; })) {
            ADD_FAILURE() << "no cart sheet";
            return nullptr;
        }
        if (cart.state().modality() != domain::OrderModality::llevar) {
            QTest::mouseClick(hoja->findChild<QWidget*>(u"modalidad_llevar"_s), Qt::LeftButton);
        }
        return hoja;
    }

    const QString producto = nuevoId();
};

TEST_F(PosTelefonoProgramaTest, APhoneSendsTheCartFromItsSheetAndTheOrderIsStoredOnce) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PosBody* body = hastaElTelefono(*programa);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->acciones(), nullptr) << "the phone runs the program's order actions";
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    EXPECT_FALSE(body->cartBar()->isVisible());
    ASSERT_TRUE(waitUntil([&] { return body->grid()->rectDe(producto).isValid(); }, std::chrono::seconds(20)));
    saveScreenshot(programa->window, u"pos_telefono_programa_venta"_s);
    ui::CartSheet* hoja = agregarYAbrirHoja(*programa, body, *cart);
    ASSERT_NE(hoja, nullptr);
    EXPECT_EQ(body->cartBar()->resumen(), u"1 artículo · $78"_s);
    ASSERT_EQ(hoja->idsLineas().size(), 1);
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
    QTest::qWait(300);
    EXPECT_EQ(ventasDelNegocio().size(), 1u);
}

// "Cobrar pedido" in the sheet closes it and opens the checkout page over the selling screen, with the ticket still in
// the cart: the checkout owns the rest of the sale.
TEST_F(PosTelefonoProgramaTest, ChargingFromThePhonesSheetOpensTheCheckoutPage) {
    QCursor::setPos(4000, 4000);
    signDeviceIn();
    const auto programa = arrancar();
    ui::PosBody* body = hastaElTelefono(*programa);
    ASSERT_NE(body, nullptr);
    auto cart = programa->startup->container()->get<ui::CartProvider>();
    ui::CartSheet* hoja = agregarYAbrirHoja(*programa, body, *cart);
    ASSERT_NE(hoja, nullptr);
    QPushButton* cobrar = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (cobrar = botonVisible(hoja, u"Cobrar pedido"_s)) != nullptr; }));
    QTest::mouseClick(cobrar, Qt::LeftButton);
    QPushButton* confirmar = nullptr;
    if (waitUntil([&] { return (confirmar = botonVisible(&programa->window, u"Confirmar y cobrar"_s)); },
                  std::chrono::seconds(3))) {
        QTest::mouseClick(confirmar, Qt::LeftButton);
    }
    ui::CobroScreen* cobro = nullptr;
    ASSERT_TRUE(waitUntil(
        [&] {
            cobro = programa->window.findChild<ui::CobroScreen*>();
            return cobro != nullptr && cobro->isVisible();
        },
        std::chrono::seconds(10)));
    EXPECT_EQ(ui::PageStack::of(cobro), ui::PageStack::of(body)) << "the page goes on the home screen's stack";
    ASSERT_TRUE(waitUntil([&] { return hojaAbierta(&programa->window) == nullptr; }));
    EXPECT_EQ(cart->state().count(), 1);
    EXPECT_TRUE(ventasDelNegocio().empty()) << "nothing is stored before the charge is confirmed";
    saveScreenshot(programa->window, u"pos_telefono_programa_cobro"_s);
}

} // namespace
} // namespace korvel::test
