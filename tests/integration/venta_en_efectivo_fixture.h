#pragma once

#include "app/presentation/tablet/tablet_layout.h"
#include "app/presentation/tablet/widgets/tablet_cart_panel.h"
#include "app/presentation/widgets/pos/product_grid.h"
#include "tests/integration/programa_demo_fixture.h"

namespace korvel::test {

// The demo program with one sale at the counter: a product clicked on the grid (its modifiers confirmed when it
// has some) and charged in cash with what the cashier types.
class VentaEnEfectivoDemoTest : public ProgramaDemoTest {
protected:
    // Fails the test (an assertion) when a step does not come; the checkout has closed when it returns.
    void venderEnEfectivo(Programa& programa, ui::TabletLayout* shell, const QString& producto,
                          const QString& efectivo) {
        ui::ProductGrid* grid = nullptr;
        ui::TabletCartPanel* panel = nullptr;
        ASSERT_TRUE(waitUntil(
            [&] {
                grid = shell->findChild<ui::ProductGrid*>();
                panel = shell->findChild<ui::TabletCartPanel*>();
                return grid != nullptr && panel != nullptr && grid->rectDe(producto).isValid();
            },
            std::chrono::seconds(20)));
        QTest::mouseClick(grid->vista()->viewport(), Qt::LeftButton, {}, grid->rectDe(producto).center());
        ASSERT_TRUE(waitUntil([&] { return modificadoresAbiertos() != nullptr || panel->idsLineas().size() == 1; }));
        if (auto* dialogo = modificadoresAbiertos()) {
            QTest::mouseClick(dialogo->botonConfirmar(), Qt::LeftButton);
        }
        ASSERT_TRUE(waitUntil([&] { return panel->idsLineas().size() == 1; }));
        ui::CobroDialog* cobro = abrirCobro(programa, panel);
        ASSERT_NE(cobro, nullptr);
        QTest::keyClicks(cobro, efectivo);
        QTest::keyClick(cobro, Qt::Key_Return);
        ASSERT_TRUE(
            waitUntil([&] { return ui::CobroDialog::abierto(&programa.window) == nullptr; }, std::chrono::seconds(30)));
    }
};

} // namespace korvel::test
