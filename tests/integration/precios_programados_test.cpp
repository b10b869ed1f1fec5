// A night tariff in the running program: with the clock at 21:30 a drink tapped in the grid enters the ticket
// at the rule's price; with the clock at noon at the catalogue's.

#include "app/core/utils/clock.h"
#include "app/presentation/providers/cart_provider.h"
#include "app/presentation/providers/precios_programados_provider.h"
#include "app/presentation/routing/root_view.h"
#include "app/presentation/screens/caja/apertura_caja_screen.h"
#include "app/presentation/screens/catalogo/widgets/modificadores/modificadores_vista.h"
#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_fixture.h"
#include "tests/support/apertura_caja.h"

#include <QCursor>
#include <QPushButton>

namespace korvel::test {
namespace {

// Seeds one category, one drink at 30 and one seven-day price rule, then lets precioAlTocar drive
// the program from sign-in to the ticket. Both tests share these rows and differ only in the hour
// they pass, so a change of price between them can come only from the clock.
class PreciosProgramadosProgramaTest : public ProgramaTest {
protected:
    void SetUp() override {
        ProgramaTest::SetUp();
        const std::string n = negocio.toStdString();
        admin->from("categorias")
            .insert({{"id_categoria", categoria.toStdString()}, {"id_negocio", n}, {"nombre", "Bebidas"}})
            .execute();
        admin->from("productos")
            .insert({{"id", producto.toStdString()},
                     {"id_negocio", n},
                     {"id_categoria", categoria.toStdString()},
                     {"nombre", "Agua de jamaica"},
                     {"precio_base", 30}})
            .execute();
        // The window starts later than it ends, so it crosses midnight: 21:30 falls inside, 12:00
        // outside. With seven weekdays listed, the day on which the test runs makes no difference.
        // Reading the row back gives the id that the link below needs.
        const Json regla = admin->from("reglas_precio_programado")
                               .insert({{"id_negocio", n},
                                        {"nombre", "Tarifa nocturna"},
                                        {"tipo_ajuste", "aumento"},
                                        {"unidad_calculo", "porcentaje"},
                                        {"valor", 15},
                                        {"dias_semana", Json::array({1, 2, 3, 4, 5, 6, 7})},
                                        {"hora_inicio", "20:00:00"},
                                        {"hora_fin", "06:00:00"},
                                        {"momento_aplicacion", "al_ordenar"}})
                               .select()
                               .single();
        // The rule is tied to the category, not to the drink; the drink is reached through its own
        // id_categoria.
        admin->from("regla_precio_categorias")
            .insert({{"id_regla", regla["id"]}, {"id_categoria", categoria.toStdString()}})
            .execute();
    }

    // Signs in, opens the register and taps the drink; the cart line's unit price. The hour is yesterday's: a
    // device clock ahead of the backend's would see each token it gets as already expired.
    double precioAlTocar(const QTime& hora) {
        // Declared before the program, so it is destroyed after it: sign-in, the tap and the
        // shutdown all run under the fixed hour.
        core::ScopedFixedClock reloj(QDateTime(QDate::currentDate().addDays(-1), hora));
        QCursor::setPos(4000, 4000);
        signDeviceIn();
        const auto programa = arrancar();
        auto* gates = programa->gates;
        // EXPECT rather than ASSERT, because gtest's fatal assertions need a function that returns
        // void. Execution goes on after a failed wait, hence the null checks below.
        EXPECT_TRUE(waitUntil([&] { return showing(gates, u"PinLoginScreen"_s); }, std::chrono::seconds(20)));
        typePin(qobject_cast<ui::PinLoginScreen*>(shown(gates)));
        ui::AperturaCajaScreen* apertura = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] {
                // Looked up again on each poll, since the screen may not exist yet; it must also
                // have stopped being busy before amounts are entered.
                apertura = programa->window.findChild<ui::AperturaCajaScreen*>();
                return apertura != nullptr && apertura->isVisible() && !apertura->ocupado();
            },
            std::chrono::seconds(20)));
        if (apertura == nullptr) {
            // No test expects -1, so an early exit also fails the price comparison.
            return -1;
        }
        abrirCajaConPrimerMonto(programa->window);
        ui::TabletLayout* shell = nullptr;
        EXPECT_TRUE(waitUntil(
            [&] { return (shell = programa->window.findChild<ui::TabletLayout*>()) != nullptr && shell->isVisible(); },
            std::chrono::seconds(20)));
        // A missing shell becomes a missing grid, and both end in the failure below.
        auto* grid = shell != nullptr ? shell->findChild<ui::ProductGrid*>() : nullptr;
        if (grid == nullptr) {
            ADD_FAILURE() << "no product grid";
            return -1;
        }
        auto precios = programa->startup->container()->get<ui::PreciosProgramadosProvider>();
        // The tap has to wait for the rules as well as for the drink's cell. A tap before the
        // rules had arrived could take the catalogue price at night, and at noon it would prove
        // nothing.
        EXPECT_TRUE(waitUntil([&] { return grid->rectDe(producto).isValid() && !precios->reglas().empty(); },
                              std::chrono::seconds(20)));
        auto cart = programa->startup->container()->get<ui::CartProvider>();
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
        // Either outcome of the tap is accepted: a modifiers dialog, confirmed below with its
        // initial choices, or a line that goes straight into the cart.
        EXPECT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || !cart->state().isEmpty(); }));
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        EXPECT_TRUE(waitUntil([&] { return !cart->state().isEmpty(); }));
        return cart->state().isEmpty() ? -1 : cart->state().items()[0].precioUnitario();
    }

    // gtest builds a new fixture object for each test, so each one works on ids of its own.
    const QString categoria = nuevoId();
    const QString producto = nuevoId();
};

// The rule adds 15 % of 30, which is 4.50.
TEST_F(PreciosProgramadosProgramaTest, ADrinkTappedAtNightCarriesTheNightPrice) {
    EXPECT_DOUBLE_EQ(precioAlTocar(QTime(21, 30)), 35); // 34.50 rounds to 35
}

// The rule has been loaded here too, so a price of 30 shows that the hour kept it out.
TEST_F(PreciosProgramadosProgramaTest, ADrinkTappedAtNoonCarriesTheCataloguePrice) {
    EXPECT_DOUBLE_EQ(precioAlTocar(QTime(12, 0)), 30);
}

} // namespace
} // namespace korvel::test
